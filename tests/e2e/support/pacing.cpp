/*
 * Names a file in which a preloaded library records a run's sleeps, then reads it back and picks
 * out the late ones; read() has to wait until the run has finished writing, because it deletes the
 * file.
 */
#include "e2e/support/pacing.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace e2e {

PacingRecord newPacingRecord() {
  static int made = 0;
  PacingRecord r;
  r.path = "/tmp/orvel-pacing-" + std::to_string(getpid()) + "-" + std::to_string(++made) + ".txt";
  std::remove(r.path.c_str());
  return r;
}

std::vector<std::string> PacingRecord::environment() const {
  // The sanitizer runtime wants to come first; the record comes before it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "";
  return {std::string("LD_PRELOAD=") + ORVEL_PACING_RECORD, "ORVEL_PACING_RECORD=" + path,
          "ASAN_OPTIONS=" + asanOptions + "verify_asan_link_order=0"};
}

void PacingRecord::read(long long periodUs) {
  std::ifstream in(path);
  long long readUs = 0, askedUs = 0, swapUs = 0;
  while (in >> readUs >> askedUs >> swapUs) {
    ++sleeps;
    all.push_back({readUs, askedUs, swapUs});
    // With a period of 16667, a sleep of 10000 asked for at 8000 after a swap at 0 would end at
    // 18000, so it is behind.
    if (readUs + askedUs > swapUs + periodUs) {
      behind.push_back(std::to_string(askedUs) + " us asked for at " + std::to_string(readUs) +
                       ", the last swap at " + std::to_string(swapUs));
    }
  }
  std::remove(path.c_str());
}

long long recordClockUs(double nowSeconds) {
  return static_cast<long long>(nowSeconds * 1e6);
}

long long capPeriodUs(int maxFps) {
  // Rounds up: 60 gives 16667, not 16666. maxFps must not be zero.
  return (1000000LL + maxFps - 1) / maxFps;
}

}  // namespace e2e
