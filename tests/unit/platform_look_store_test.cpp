// The look's files on disk: the order the start look is read in, files
// that cannot be read, and the replacement of the user's file, which must
// never lose or truncate it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_support.h"
#include "platform/look_store.h"
#include "temp_folder.h"

namespace {

// Gives each test a fresh temporary folder. write and read move raw bytes in binary mode, entries
// shows what a replacement leaves behind, and startFrom runs the start's two parses with the file
// reading between them.
class LookStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.made()); }
  void TearDown() override { ASSERT_TRUE(folder.remove()); }
  void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    // -A lists hidden names as well, so a leftover temporary file counts even if its name starts
    // with a dot.
    const std::string command = "ls -A '" + folder + "'";
    FILE* ls = popen(command.c_str(), "r");
    char line[256];
    while (ls != nullptr && std::fgets(line, sizeof line, ls) != nullptr) names.push_back(line);
    if (ls != nullptr) pclose(ls);
    return names;
  }
  // The start look for the words, with XDG_CONFIG_HOME at dir.
  bool startFrom(const std::vector<std::string>& words, Look& look,
                 std::vector<std::string>& warnings, std::string& fatal) {
    // Both parses over one argv, as main's: the record points into it.
    std::vector<std::string> args = words;
    args.insert(args.begin(), "orvel");
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change from here on.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    CommandLine line;
    parseCommandLine(argc, argv.data(), line);
    Look base;
    std::string configPath;
    // The first parse has told which files to read; their settings go into base. The home folder
    // does not exist, so a real user's file cannot slip into the test. On false, look stays
    // untouched.
    if (!lookBeforeOptions(line, dir.c_str(), "/nonexistent-home", base, warnings, fatal,
                           configPath)) {
      return false;
    }
    // Parsing again on top of base is what lets an option win over a file, wherever it stands
    // among the words.
    parseCommandLine(argc, argv.data(), line, base);
    look = line.look;
    return true;
  }
  orveltest::TempFolder folder{"look-store"};
  // Bound to folder's own path, so folder must stay declared above it: members are initialised in
  // the order of declaration.
  const std::string& dir = folder.path();
};

TEST_F(LookStore, TheCommandLineWinsOverTheFilesWhereverItStands) {
  ASSERT_EQ(mkdir((dir + "/orvel").c_str(), 0755), 0);
  write(dir + "/orvel/orvel.conf", "petals = 9\nletterbox = 4\nno-stars\nfog\n");
  write(dir + "/kept.conf", "letterbox = 2\nno-fog\n");
  struct Case {
    std::vector<std::string> words;
    int petals, letterbox, stars, fog;
  };
  // --look lays kept.conf over the default file, so petals stay 9 and stars off while letterbox
  // becomes 2 and fog 0. --config reads kept.conf in its place, so petals and stars are back at
  // the built-in 20 and 1. --no-config drops the default file but not one named by --config, as
  // the last row shows.
  const Case kCases[] = {
      {{}, 9, 4, 0, 1},
      {{"--petals", "3"}, 3, 4, 0, 1},
      {{"--petals", "3", "--no-config"}, 3, 0, 1, 0},
      {{"--look", dir + "/kept.conf"}, 9, 2, 0, 0},
      {{"--letterbox", "6", "--look", dir + "/kept.conf"}, 9, 6, 0, 0},
      {{"--config", dir + "/kept.conf"}, 20, 2, 1, 0},
      {{"--stars", "--config", dir + "/kept.conf", "--no-config"}, 20, 2, 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    Look look;
    std::vector<std::string> warnings;
    std::string fatal;
    ASSERT_TRUE(startFrom(c.words, look, warnings, fatal)) << fatal;
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    // petalFactor is the count divided by 20, so 9 petals are about 0.45. Adding 0.5 before the
    // cast rounds to the nearest whole number: a product just under 9 still gives 9, not 8.
    EXPECT_EQ(static_cast<int>(look.petalFactor * 20 + 0.5f), c.petals);
    EXPECT_EQ(look.letterbox, c.letterbox);
    EXPECT_EQ(look.starsOn, c.stars);
    EXPECT_EQ(look.fogOn, c.fog);
  }
}

TEST_F(LookStore, FilesThatCannotBeReadWarnOrRefuse) {
  ASSERT_EQ(mkdir((dir + "/orvel").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir + "/orvel/orvel.conf").c_str(), 0755), 0);  // a folder in its place
  write(dir + "/bad.conf", "petals = 500\nletterbox = 3\n");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> words;
    bool starts;
    std::string says;  // part of the one warning, or of the fatal line
  };
  // The same bad file only warns under --config but refuses the start under --look. --config also
  // keeps the folder at the default path unread, so those rows expect one warning and not two.
  const Case kCases[] = {
      {{}, true, "cannot read '" + dir + "/orvel/orvel.conf': it is a folder"},
      {{"--config", dir + "/missing.conf"}, true, "missing.conf"},
      {{"--config", dir + "/bad.conf"}, true, "bad.conf:1: petals needs a whole number"},
      {{"--no-config", "--look", dir + "/missing.conf"}, false, "--look cannot read"},
      {{"--no-config", "--look", dir + "/bad.conf"}, false, "bad.conf:1: petals"},
      // Neither holds the start: a device without end, a FIFO with no writer.
      {{"--config", "/dev/zero"}, true, "'/dev/zero': it is not a file"},
      {{"--no-config", "--look", dir + "/fifo"}, false, "fifo': it is not a file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    Look look;
    std::vector<std::string> warnings;
    std::string fatal;
    EXPECT_EQ(startFrom(c.words, look, warnings, fatal), c.starts);
    // A start with no warning or with several leaves said empty, and both checks below then fail.
    const std::string said = c.starts ? (warnings.size() == 1 ? warnings[0] : "") : fatal;
    EXPECT_NE(said.find(c.says), std::string::npos) << said << ::testing::PrintToString(warnings);
    EXPECT_EQ(said.rfind("orvel: ", 0), 0u) << said;
  }
  // A file without read permission (root reads it anyway): one warning,
  // and the start goes on from the defaults.
  if (geteuid() != 0) {
    write(dir + "/locked.conf", "letterbox = 3\n");
    ASSERT_EQ(chmod((dir + "/locked.conf").c_str(), 0), 0);
    Look locked;
    std::vector<std::string> said;
    std::string fatal;
    ASSERT_TRUE(startFrom({"--config", dir + "/locked.conf"}, locked, said, fatal));
    EXPECT_EQ(said, std::vector<std::string>{"orvel: cannot read '" + dir +
                                             "/locked.conf': Permission denied"});
    EXPECT_EQ(locked.letterbox, 0);
  }
  // A missing default file is silence.
  ASSERT_EQ(rmdir((dir + "/orvel/orvel.conf").c_str()), 0);
  Look look;
  std::vector<std::string> warnings;
  std::string fatal;
  ASSERT_TRUE(startFrom({}, look, warnings, fatal));
  EXPECT_TRUE(warnings.empty());
}

// Both values differ from the defaults, letterbox 0 and stars on, so a new file needs exactly two
// lines for this look.
Look barsWithoutStars() {
  Look look;
  look.letterbox = 4;
  look.starsOn = 0;
  return look;
}

TEST_F(LookStore, KeepsTheLookAndTheUsersLinesInAFolderItMakes) {
  const std::string path = dir + "/made/orvel/orvel.conf";
  EXPECT_EQ(keepLookInFile(path, barsWithoutStars()), "");
  EXPECT_EQ(read(path), "letterbox = 4\nno-stars\n");
  write(path, "# mine\nletterbox = 1\n");
  // Not the mode a new file gets under the usual umask, so the check below shows that the old mode
  // is carried over.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(keepLookInFile(path, barsWithoutStars()), "");
  EXPECT_EQ(read(path), "# mine\nletterbox = 4\nno-stars\n");
  struct stat kept {};
  ASSERT_EQ(stat(path.c_str(), &kept), 0);
  EXPECT_EQ(kept.st_mode & 07777, 0600u);
  EXPECT_EQ(entries(dir + "/made/orvel").size(), 1u) << "a temporary file was left";
}

TEST_F(LookStore, ALinkInTheFilesPlaceStaysALinkToTheKeptFile) {
  const std::string target = dir + "/dotfiles/orvel.conf";
  ASSERT_EQ(mkdir((dir + "/dotfiles").c_str(), 0755), 0);
  write(target, "# mine\nletterbox = 1\n");
  ASSERT_EQ(mkdir((dir + "/orvel").c_str(), 0755), 0);
  const std::string path = dir + "/orvel/orvel.conf";
  // A relative target is resolved from the link's own folder, so this leads from orvel to
  // dotfiles/orvel.conf under dir.
  ASSERT_EQ(symlink("../dotfiles/orvel.conf", path.c_str()), 0);
  EXPECT_EQ(keepLookInFile(path, barsWithoutStars()), "");
  struct stat still {};
  // lstat describes the link itself; stat would follow it and S_ISLNK could not hold. A rename
  // onto path itself would have turned the link into a plain file.
  ASSERT_EQ(lstat(path.c_str(), &still), 0);
  EXPECT_TRUE(S_ISLNK(still.st_mode));
  EXPECT_EQ(read(target), "# mine\nletterbox = 4\nno-stars\n");
  EXPECT_EQ(entries(dir + "/dotfiles").size(), 1u) << "a temporary file was left";
  // A link to nowhere is a reason, and stays as it was.
  const std::string dangling = dir + "/orvel/dangling.conf";
  ASSERT_EQ(symlink("../nowhere/orvel.conf", dangling.c_str()), 0);
  EXPECT_EQ(keepLookInFile(dangling, barsWithoutStars()),
            "cannot follow its link: No such file or directory");
  ASSERT_EQ(lstat(dangling.c_str(), &still), 0);
  EXPECT_TRUE(S_ISLNK(still.st_mode));
}

// Takes the place of rename in keepLookInFile: moves nothing and reports failure as rename does,
// with -1 and errno set.
int failingRename(const char*, const char*) {
  errno = EIO;
  return -1;
}

TEST_F(LookStore, AFailureLeavesTheOldFileWhole) {
  const std::string path = dir + "/orvel.conf";
  const std::string old = "# mine\nletterbox = 1\nmystery\n";
  write(path, old);
  // Interrupted before the rename.
  EXPECT_NE(keepLookInFile(path, barsWithoutStars(), failingRename), "");
  EXPECT_EQ(read(path), old);
  EXPECT_EQ(entries(dir).size(), 1u) << "a temporary file was left";
  // A folder where the file goes.
  const std::string folder = dir + "/folder.conf";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(keepLookInFile(folder, barsWithoutStars()), "it is a folder");
  struct stat still {};
  ASSERT_EQ(stat(folder.c_str(), &still), 0);
  EXPECT_TRUE(S_ISDIR(still.st_mode));
  // A folder that cannot be written in (root may write anywhere).
  if (geteuid() != 0) {
    const std::string locked = dir + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    write(locked + "/orvel.conf", old);
    // Without write permission on the folder no temporary file can be made or renamed there,
    // although orvel.conf itself stays writable. The call has to give a reason rather than write
    // into the file in place.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_NE(keepLookInFile(locked + "/orvel.conf", barsWithoutStars()), "");
    EXPECT_EQ(read(locked + "/orvel.conf"), old);
    // Restored for TearDown, which could not delete the file inside otherwise. The two checks
    // above are EXPECTs, so this line is reached even when they fail.
    ASSERT_EQ(chmod(locked.c_str(), 0755), 0);
  }
}

}  // namespace
