// The real binary left running at its start-up settings keeps its resident
// memory flat: after a warm-up, the last samples stay within 1 % of the
// first. (Single samples swing by about 1 % as the driver's threads take and
// give back memory; a leak is growth that stays.) Our frame path allocates
// nothing, so any growth is a leak (ours or a library's that we feed).
//
// ORVEL_RSS_SECONDS sets how long it is watched after the warm-up (20 s by
// default) and ORVEL_RSS_WARMUP_SECONDS the warm-up (30 s: in the first
// half minute the driver still grows by about 1 % as it meets the scene's
// states, and is flat after that); the measured
// run watches for ten minutes after one minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "e2e/harness.h"
#include "e2e/reliability_x.h"

namespace {

double envSeconds(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtod(text, nullptr) : fallback;
}

TEST(ReliabilityMemory, ResidentMemoryStaysFlatAtStartUpSettings) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's quarantine holds freed memory; measured in the plain build";
#endif
  const double warmUp = envSeconds("ORVEL_RSS_WARMUP_SECONDS", 30);
  const double watched = envSeconds("ORVEL_RSS_SECONDS", 20);
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  const double start = e2e::now();
  while (e2e::now() < start + warmUp) e2e::sleepMs(100);
  const long first = relx::residentKb(orvel.pid());
  ASSERT_GT(first, 0);
  std::vector<long> samples;
  while (e2e::now() < start + warmUp + watched) {
    e2e::sleepMs(1000);
    ASSERT_TRUE(orvel.alive());
    samples.push_back(relx::residentKb(orvel.pid()));
  }
  ASSERT_FALSE(samples.empty());
  const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
  std::vector<long> tail(samples.end() - std::min<size_t>(5, samples.size()), samples.end());
  std::sort(tail.begin(), tail.end());
  const long settled = tail[tail.size() / 2];
  auto percent = [first](long kb) {
    return 100.0 * static_cast<double>(kb - first) / static_cast<double>(first);
  };
  const double growth = percent(settled);
  std::printf(
      "[memory] resident %ld kB after %.0f s; over the next %.0f s (%zu samples) %ld to "
      "%ld kB (peak %+.2f %%), last %ld kB, median of the last five %ld kB: %+.2f %%\n",
      first, warmUp, watched, samples.size(), *lowest, *highest, percent(*highest), samples.back(),
      settled, growth);
  EXPECT_LT(growth, 1.0);
  orvel.key(27);
  EXPECT_EQ(orvel.waitExit(15), 0);
}

}  // namespace
