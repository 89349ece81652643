// Start-up of the real binary when things around it are wrong: a missing
// image file, damaged ones of a few representative kinds (the loader's
// every case is at the gl level), and no X display at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"

namespace {

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads at most n bytes: the buffer starts at full size and is cut to what the read delivered, so
// a shorter file gives fewer bytes and one that can't be opened gives none.
std::vector<char> headOf(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(n);
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// One way to spoil the image folder before launch. The name also becomes the test's suffix and
// part of the screenshot's name, so it must be unique and purely alphanumeric, as GoogleTest
// demands.
struct Damage {
  const char* name;
  std::function<void(const std::string& dir)> apply;
};

const Damage kDamages[] = {
    {"MissingFont", [](const std::string& d) { std::remove((d + "/font1.bmp").c_str()); }},
    {"MissingPetal", [](const std::string& d) { std::remove((d + "/petal.bmp").c_str()); }},
    {"EmptyFontAndPetalFifo",
     [](const std::string& d) {
       writeBytes(d + "/font1.bmp", {});
       // mkfifo fails on a name that already exists, so the image has to go first.
       std::remove((d + "/petal.bmp").c_str());
       // Opening a FIFO for plain reading blocks until a writer comes, and none does here; a
       // loader that just opened it would hang and miss the window wait.
       mkfifo((d + "/petal.bmp").c_str(), 0644);
     }},
    {"RandomFontAndPetalLinkToAFolder",
     [](const std::string& d) {
       // The fixed seed makes the 10 MiB of noise the same in every run.
       std::mt19937 rng(5);
       std::vector<char> noise(10u << 20);
       for (char& b : noise) b = static_cast<char>(rng());
       writeBytes(d + "/font1.bmp", noise);
       mkdir((d + "/folder").c_str(), 0755);
       std::remove((d + "/petal.bmp").c_str());
       // The target is relative to the link's own folder, so it means d/folder. A failed ASSERT
       // here leaves only this lambda, not the test body.
       ASSERT_EQ(symlink("folder", (d + "/petal.bmp").c_str()), 0);
     }},
    {"CutFontAndOneBytePetalBehindALink",
     [](const std::string& d) {
       // The head, 20480 bytes at most, is read before writeBytes opens the same path and
       // truncates it.
       writeBytes(d + "/font1.bmp", headOf(d + "/font1.bmp", 4096 * 5));
       writeBytes(d + "/one", {'B'});
       std::remove((d + "/petal.bmp").c_str());
       ASSERT_EQ(symlink("one", (d + "/petal.bmp").c_str()), 0);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class ReliabilityStartupWith : public ::testing::TestWithParam<Damage> {};

TEST_P(ReliabilityStartupWith, StartsDrawsAndEndsWithStatusZero) {
  e2e::Orvel orvel;
  e2e::LaunchOptions options;
  options.prepare = GetParam().apply;
  const double started = e2e::now();
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow(10)) << "start-up hung or failed";
  const double up = e2e::now() - started;
  e2e::FlowerCensus census;
  const e2e::Image shot = e2e::screenshotUntilFlower(orvel, 60, census);
  shot.save(e2e::shotPath(std::string("reliability-startup-") + GetParam().name));
  EXPECT_TRUE(orvel.alive());
  EXPECT_TRUE(e2e::showsFlower(census))
      << "the flower is drawn: " << e2e::describe(census) << " (see e2e-shots/reliability-startup-"
      << GetParam().name << ")";
  orvel.key(27);
  EXPECT_EQ(orvel.waitExit(15), 0) << "signal " << orvel.termSignal();
  std::printf("[startup] %s: window after %.2f s\n", GetParam().name, up);
}

INSTANTIATE_TEST_SUITE_P(Damaged, ReliabilityStartupWith, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReliabilityStartup, WithoutADisplayEndsNonZeroWithItsMessageAndNoCore) {
  const e2e::RunResult r = e2e::runWithoutDisplay({}, 20, ORVEL_ASSETS_DIR);
  ASSERT_FALSE(r.timedOut) << "Orvel without a display did not end";
  ASSERT_EQ(r.termSignal, 0) << "ended by signal " << r.termSignal
                             << (r.coreDumped ? " with a core dump" : "");
  // A negative status would also pass the non-zero check below, so it is ruled out first.
  ASSERT_GE(r.status, 0) << "not started";
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("cannot open display"), std::string::npos) << r.err;
  std::printf("[no display] status %d, stderr: %s", r.status, r.err.c_str());
}

}  // namespace
