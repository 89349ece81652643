// Start-up of the real binary when things around it are wrong: a missing
// image file, damaged ones of a few representative kinds (the loader's
// every case is at the gl level), and no X display at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/scene_colours.h"

namespace {

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> headOf(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(n);
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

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
       std::remove((d + "/petal.bmp").c_str());
       mkfifo((d + "/petal.bmp").c_str(), 0644);
     }},
    {"RandomFontAndPetalLinkToAFolder",
     [](const std::string& d) {
       std::mt19937 rng(5);
       std::vector<char> noise(10u << 20);
       for (char& b : noise) b = static_cast<char>(rng());
       writeBytes(d + "/font1.bmp", noise);
       mkdir((d + "/folder").c_str(), 0755);
       std::remove((d + "/petal.bmp").c_str());
       symlink("folder", (d + "/petal.bmp").c_str());
     }},
    {"CutFontAndOneBytePetalBehindALink",
     [](const std::string& d) {
       writeBytes(d + "/font1.bmp", headOf(d + "/font1.bmp", 4096 * 5));
       writeBytes(d + "/one", {'B'});
       std::remove((d + "/petal.bmp").c_str());
       symlink("one", (d + "/petal.bmp").c_str());
     }},
};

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

TEST(ReliabilityStartup, WithoutADisplayEndsNonZeroWithGlutsMessageAndNoCore) {
  char errPath[] = "/tmp/orvel-nodisplay-XXXXXX";
  const int errFd = mkstemp(errPath);
  ASSERT_GE(errFd, 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    unsetenv("DISPLAY");
    dup2(errFd, 2);
    if (chdir(ORVEL_ASSETS_DIR) != 0) _exit(126);
    execl(ORVEL_BINARY, ORVEL_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errFd);
  int status = 0;
  const double end = e2e::now() + 20;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && e2e::now() < end) e2e::sleepMs(20);
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "Orvel without a display did not end";
  }
  std::ifstream in(errPath);
  const std::string err((std::istreambuf_iterator<char>(in)), {});
  std::remove(errPath);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status)
                                 << (WCOREDUMP(status) ? " with a core dump" : "");
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(err.find("failed to open display"), std::string::npos) << err;
  std::printf("[no display] status %d, stderr: %s", WEXITSTATUS(status), err.c_str());
}

}  // namespace
