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
#include "e2e/support/windows.h"
#include "temp_folder.h"

namespace {

class LooksKeptE2e : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.made()); }
  void TearDown() override { EXPECT_TRUE(folder.remove()); }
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
  orveltest::TempFolder folder{"kept"};
  const std::string& config = folder.path();
  const std::string conf = folder.file("orvel/orvel.conf");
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

// A screensaver run reads the user's file too, and the dialog's options
// (its command line) win over it: the file's bars of 6 give way to the
// dialog's 4, the file's starless sky stays.
TEST_F(LooksKeptE2e, AScreensaverRunStartsFromTheFileUnderTheDialogsOptions) {
  write("letterbox = 6\nno-stars\n");
  e2e::Orvel orvel;
  ASSERT_NE(orvel.display(), nullptr);
  e2e::LaunchOptions options;
  options.args = {"--root", "--letterbox", "4"};
  options.environment = environment();
  options.environment.push_back("XSCREENSAVER_WINDOW=");
  ASSERT_TRUE(orvel.start(options));
  orvel.watchWindow(e2e::rootWindow(orvel.display()));
  ASSERT_TRUE(orvel.waitFrames(2));
  // Every shot for 3 seconds at least: bars of 4 black, no star. The scene
  // reaching a bar of 4's edge in one of them tells 4 from the file's 6,
  // whose bars would cover those rows.
  e2e::BarsOfFourSeen seen;
  const double first = e2e::now();
  while (e2e::now() - first < 60 && (e2e::now() - first < 3 || !seen.edgeSeen)) {
    seen.see(orvel.screenshot());
    e2e::sleepMs(200);
  }
  seen.last.save(e2e::shotPath("looks_kept_saver"));
  EXPECT_TRUE(seen.barsAlways);
  EXPECT_LE(seen.stars, 3u);
  EXPECT_TRUE(seen.edgeSeen) << "the scene never reached the edge of a bar of 4";
  EXPECT_TRUE(orvel.alive());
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

// The size a PNG's header gives, as a viewer reads it: big-endian width and
// height after the signature and the IHDR chunk's length and type.
bool pngSize(const std::string& bytes, unsigned& width, unsigned& height) {
  if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return false;
  const auto word = [&](size_t at) {
    unsigned n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    return n;
  };
  width = word(16);
  height = word(20);
  return true;
}

// The bytes with the first chunk of the type taken out whole (length,
// type, data, CRC): still a well-formed PNG.
std::string withoutChunk(const std::string& bytes, const std::string& type) {
  for (size_t at = 8; at + 12 <= bytes.size();) {
    unsigned length = 0;
    for (size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
    const size_t whole = 12 + length;
    if (bytes.compare(at + 4, 4, type) == 0) return bytes.substr(0, at) + bytes.substr(at + whole);
    at += whole;
  }
  return bytes;
}

TEST_F(LooksKeptE2e, GTakesAPictureThatCarriesItsLook) {
  e2e::Orvel orvel;
  start(orvel, {"--letterbox", "4", "--no-stars"});
  const e2e::Geometry window = orvel.geometry();
  // Two pictures, a frame apart: often in the same second, each with a name
  // of its own either way.
  orvel.key('g');
  ASSERT_TRUE(orvel.waitFrames(2));
  orvel.key('G');
  const std::string shelf = config + "/Pictures";
  std::vector<std::string> pictures;
  // Written on a thread into a file named at once: a picture counts once
  // --look reads its look from it (an empty file, just named, reads as a
  // kept look with nothing in it; a PNG cut short as damaged).
  for (int i = 0; i < 100 && pictures.size() < 2; ++i) {
    e2e::sleepMs(100);
    pictures.clear();
    FILE* ls = popen(("ls '" + shelf + "' 2>/dev/null").c_str(), "r");
    char name[256];
    while (ls != nullptr && std::fgets(name, sizeof name, ls) != nullptr) {
      std::string n = name;
      n.pop_back();
      const e2e::RunResult look = e2e::runWithoutDisplay(
          {"--no-config", "--look", shelf + "/" + n, "--print-look"}, 10, "", environment());
      if (look.status == 0 && look.out == "orvel --letterbox 4 --no-stars\n") {
        pictures.push_back(shelf + "/" + n);
      }
    }
    if (ls != nullptr) pclose(ls);
  }
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_TRUE(orvel.alive());
  for (const std::string& picture : pictures) {
    SCOPED_TRACE(picture);
    const std::string name = picture.substr(shelf.size() + 1);
    EXPECT_EQ(name.rfind("orvel-", 0), 0u);
    EXPECT_EQ(name.size() >= 25 && name.substr(name.size() - 4) == ".png", true) << name;
    const std::string bytes = read(picture);
    unsigned width = 0, height = 0;
    ASSERT_TRUE(pngSize(bytes, width, height));
    EXPECT_EQ(static_cast<int>(width), window.width);
    EXPECT_EQ(static_cast<int>(height), window.height);
    const e2e::RunResult r = e2e::runWithoutDisplay(
        {"--no-config", "--look", picture, "--print-look"}, 10, "", environment());
    EXPECT_EQ(r.out, "orvel --letterbox 4 --no-stars\n");
    // The command line after it still wins.
    EXPECT_EQ(e2e::runWithoutDisplay({"--look", picture, "--stars", "--print-look"}, 10, "",
                                     environment())
                  .out,
              "orvel --letterbox 4\n");
  }
  // Pictures that are not Orvel's: one line, status 2, no crash.
  const std::string bytes = read(pictures[0]);
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } kBad[] = {
      {"no-look.png", withoutChunk(bytes, "tEXt"), "holds no Orvel look"},
      {"cut.png", bytes.substr(0, bytes.size() / 2), "damaged"},
      {"header.png", bytes.substr(0, 8), "damaged"},
  };
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.name);
    const std::string path = config + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    const e2e::RunResult r =
        e2e::runWithoutDisplay({"--look", path, "--print-look"}, 10, "", environment());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
