#pragma once
// A capped run's pacing as the run itself decided it, read from the record
// that support/pacing_record.c, preloaded, writes: every sleep the main
// thread asks for, beside the clock read last before it (the decision's
// own "now") and the last swap. A sleep asked for while behind the
// schedule ends past the frame's due time, one period after the frame's
// start, which comes before the frame's swap: that holds at any load, as
// the machine's load moves when a call runs, not what the run asked for.
#include <string>
#include <vector>

namespace e2e {

struct PacingRecord {
  std::string path;  // a fresh file in /tmp, removed by read()
  // The variables that make a run keep the record (LaunchOptions).
  std::vector<std::string> environment() const;
  // Reads and removes the record once the run has ended.
  void read(long long periodUs);
  int sleeps = 0;
  std::vector<std::string> behind;  // the lines of sleeps asked for while behind
  // Every sleep, as recorded.
  struct Sleep {
    long long readUs, askedUs, swapUs;
  };
  std::vector<Sleep> all;
};
// e2e::now() on the record's clock (both are CLOCK_MONOTONIC).
long long recordClockUs(double nowSeconds);
PacingRecord newPacingRecord();
// The shortest time between frame starts for a cap of maxFps.
long long capPeriodUs(int maxFps);

}  // namespace e2e
