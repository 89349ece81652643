/*
 * Times tests on steady_clock, so setting the system's date cannot stretch or cut a wait, and fits
 * lines to the samples taken.
 */
#include "e2e/support/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace e2e {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Line fitLine(const std::vector<double>& x, const std::vector<double>& y) {
  Line line;
  const size_t n = std::min(x.size(), y.size());
  if (n < 2) return line;
  double mx = 0, my = 0;
  for (size_t i = 0; i < n; ++i) mx += x[i], my += y[i];
  mx /= n, my /= n;
  double sxy = 0, sxx = 0;
  // Working from the means keeps precision when clock readings are large but the samples span only
  // seconds.
  for (size_t i = 0; i < n; ++i) sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx);
  if (sxx <= 0) return line;
  line.slope = sxy / sxx;
  line.intercept = my - line.slope * mx;
  line.valid = true;
  return line;
}

}  // namespace e2e
