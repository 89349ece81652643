// The look kept by the real binary: keys change it, k writes it to the
// user's orvel.conf beside the user's own lines, the next run starts with
// it; --print-look prints what the file and the command line give.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"

namespace {

class LooksKeptE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvel-kept-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    config = pattern;
    conf = config + "/orvel/orvel.conf";
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + config + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::vector<std::string> environment() const {
    return {"XDG_CONFIG_HOME=" + config, "HOME=" + config};
  }
  void start(e2e::Orvel& orvel, const std::vector<std::string>& args = {}) {
    e2e::LaunchOptions options;
    options.args = args;
    options.environment = environment();
    ASSERT_TRUE(orvel.start(options));
    ASSERT_TRUE(orvel.waitForWindow());
    ASSERT_TRUE(orvel.waitPastFadeIn());
  }
  std::string read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& text) {
    ASSERT_EQ(mkdir((config + "/orvel").c_str(), 0755), 0);
    std::ofstream(conf, std::ios::binary) << text;
  }
  // Waits until the file holds text (k is carried out between frames).
  bool fileHolds(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (read(conf).find(text) != std::string::npos) return true;
      e2e::sleepMs(50);
    }
    return false;
  }
  std::string config, conf;
};

TEST_F(LooksKeptE2e, KeysThenKKeepTheLookAndTheNextRunStartsWithIt) {
  write("# my own look, by hand\nmystery = 3\n");
  {
    e2e::Orvel orvel;
    start(orvel);
    orvel.type("llllu");
    orvel.key('k');
    ASSERT_TRUE(orvel.waitFrames(2));
    EXPECT_TRUE(fileHolds("no-stars"));
    EXPECT_EQ(read(conf), "# my own look, by hand\nmystery = 3\nletterbox = 4\nno-stars\n");
    EXPECT_TRUE(orvel.alive());
  }
  e2e::Orvel second;
  start(second);
  const e2e::Image shot = second.screenshotUntil(
      [](const e2e::Image& i) { return e2e::letterboxFourBarsBlack(i); }, 15);
  shot.save(e2e::shotPath("looks_kept_second_run"));
  EXPECT_TRUE(e2e::letterboxFourBarsBlack(shot));
  size_t stars = e2e::paleStars(shot);
  for (int i = 0; i < 4; ++i) {
    e2e::sleepMs(250);
    stars = std::max(stars, e2e::paleStars(second.screenshot()));
  }
  EXPECT_LE(stars, 3u);
}

TEST_F(LooksKeptE2e, KWhereAFolderStandsSaysSoAndGoesOn) {
  ASSERT_EQ(mkdir((config + "/orvel").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(conf.c_str(), 0755), 0);
  e2e::Orvel orvel;
  e2e::LaunchOptions options;
  options.environment = environment();
  options.captureOutput = true;
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitPastFadeIn());
  orvel.key('l');
  orvel.key('K');
  ASSERT_TRUE(orvel.waitFrames(4));
  EXPECT_TRUE(orvel.alive());
  struct stat still {};
  ASSERT_EQ(stat(conf.c_str(), &still), 0);
  EXPECT_TRUE(S_ISDIR(still.st_mode));
  // The folder was one warning at the start.
  EXPECT_NE(orvel.output().find("orvel.conf': it is a folder"), std::string::npos)
      << orvel.output();
}

TEST_F(LooksKeptE2e, PrintLookShowsTheFileAndTheCommandLineOverIt) {
  write("petals = 9\nletterbox = 4\nno-stars\n");
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case kCases[] = {
      {{"--print-look"}, "orvel --petals 9 --letterbox 4 --no-stars\n"},
      {{"--petals", "3", "--print-look"}, "orvel --petals 3 --letterbox 4 --no-stars\n"},
      {{"--print-look", "--no-config", "--petals", "7", "--letterbox", "2"},
       "orvel --petals 7 --letterbox 2\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const e2e::RunResult r = e2e::runWithoutDisplay(c.args, 10, "", environment());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.line);
    EXPECT_EQ(r.err, "");
    // Fed back, the same line.
    std::vector<std::string> again = {"--print-look", "--no-config"};
    std::istringstream words(c.line.substr(std::string("orvel ").size()));
    for (std::string w; words >> w;) again.push_back(w);
    EXPECT_EQ(e2e::runWithoutDisplay(again, 10, "", environment()).out, c.line);
  }
  // A bad line warns with its place, and the rest applies.
  std::ofstream(conf, std::ios::binary) << "petals = 500\nletterbox = 4\n";
  const e2e::RunResult r = e2e::runWithoutDisplay({"--print-look"}, 10, "", environment());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "orvel --letterbox 4\n");
  EXPECT_EQ(r.err,
            "orvel: ~/orvel/orvel.conf:1: petals needs a whole number from 1 to 100, not '500'\n");
}

}  // namespace
