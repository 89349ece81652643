#pragma once
// Time for the e2e tests: a monotonic clock, sleeps, and a line fitted
// over timed samples (a fade's pace, the title's speed).
#include <vector>

namespace e2e {

// Seconds since an arbitrary start, monotonic.
double now();
void sleepMs(int ms);

// Least-squares line y = slope x + intercept; invalid with fewer than two
// points or all x equal. A screenshot shows a frame drawn up to a frame
// earlier, a lag that shifts a fitted line but hardly tilts it: rates fitted
// over many shots hold on a slow machine where single shots do not.
struct Line {
  double slope = 0, intercept = 0;
  bool valid = false;
};
Line fitLine(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace e2e
