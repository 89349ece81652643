// The real binary left running at its start-up settings keeps its resident
// memory flat: after a warm-up, the last samples stay within 1 % of the
// first, or the growth is one step that does not go on. (Single samples
// swing by about 1 % as the driver's threads take and give back memory; a
// leak is growth that stays and goes on.) Our frame path allocates nothing,
// so growth that goes on is a leak (ours or a library's that we feed).
//
// A step: the driver still meets a state of the random scene now and then
// after the warm-up and takes about 1 MB for it, once (seen in 3 of some 30
// runs on a loaded machine, +1.04 to +1.06 %). A leak grows in both halves
// of the watch; a step, wherever it falls, leaves at least one half flat.
// So the bound fails the run only when each half grows by a quarter of it
// too: a steady leak that makes 1 % still does (about half of it in each).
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

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"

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
  const long first = e2e::residentKb(orvel.pid());
  ASSERT_GT(first, 0);
  std::vector<long> samples;
  while (e2e::now() < start + warmUp + watched) {
    e2e::sleepMs(1000);
    ASSERT_TRUE(orvel.alive());
    samples.push_back(e2e::residentKb(orvel.pid()));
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
  // Growth within samples [from, to): the median of its last three over the
  // median of its first three, so a single sample's swing counts for nothing.
  auto growthWithin = [&](size_t from, size_t to) {
    auto medianOf3 = [&](size_t at) {
      std::vector<long> three(samples.begin() + at, samples.begin() + at + 3);
      std::sort(three.begin(), three.end());
      return three[1];
    };
    const long a = medianOf3(from), b = medianOf3(to - 3);
    return 100.0 * static_cast<double>(b - a) / static_cast<double>(a);
  };
  const size_t half = samples.size() / 2;
  const bool halvesMeasured = half >= 3;
  const double firstHalf = halvesMeasured ? growthWithin(0, half) : growth;
  const double secondHalf = halvesMeasured ? growthWithin(half, samples.size()) : growth;
  std::printf(
      "[memory] resident %ld kB after %.0f s; over the next %.0f s (%zu samples) %ld to "
      "%ld kB (peak %+.2f %%), last %ld kB, median of the last five %ld kB: %+.2f %%\n",
      first, warmUp, watched, samples.size(), *lowest, *highest, percent(*highest), samples.back(),
      settled, growth);
  std::printf("[memory] growth within the first half %+.2f %%, within the second %+.2f %%\n",
              firstHalf, secondHalf);
  const bool goesOn = firstHalf >= 0.25 && secondHalf >= 0.25;
  EXPECT_TRUE(growth < 1.0 || !goesOn)
      << "resident memory grew " << growth << " % and went on growing in both halves";
  orvel.key(27);
  EXPECT_EQ(orvel.waitExit(15), 0);
}

}  // namespace
