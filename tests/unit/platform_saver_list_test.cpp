// Orvel's entry in the programs list of ~/.xscreensaver: the pure edit of
// the file's text, case by case, and the command on real files in a
// folder of the test's own (the mode kept, nothing left beside the file, a
// file that cannot be understood left as it is).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/saver_list.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// kOrvelEntry ends in a backslash and the letter n, not in a line break. The real newline is added
// here, and the cases whose file lacks a final newline use kOrvelEntry bare.
const std::string kEntry = std::string(kOrvelEntry) + "\n";

// A file as the settings dialog writes it: other settings around the
// list, a disabled entry, a GL entry and a named one.
const std::string kDialogFile =
    "# XScreenSaver Preferences File\n"
    "mode:\t\tone\n"
    "selected:\t2\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t    \\n\\\n"
    "  \"Pac\"\t\t\t\tpacman --root\t\t\t    \\n\\\n"
    "\t\t\t\txlyap --root\t\t\t    \\n\n"
    "\n"
    "pointerHysteresis: 10\n";

// Builds the expected file by hand, without editProgramsList, so the two can be compared. The last
// entry's line gains a trailing backslash, which continues the list, and Orvel's line follows. The
// text passed in must contain that xlyap line exactly: otherwise find gives npos and replace
// throws.
std::string withOrvel(const std::string& file) {
  const std::string lastEntry = "\t\t\t\txlyap --root\t\t\t    \\n\n";
  std::string out = file;
  out.replace(out.find(lastEntry), lastEntry.size(),
              "\t\t\t\txlyap --root\t\t\t    \\n\\\n" + kEntry);
  return out;
}

TEST(SaverList, TheEntryIsLaidOutAsTheDaemonsOwn) {
  const std::string entry = kOrvelEntry;
  // Searching backwards from position 0 can match only there, so this is a prefix test.
  EXPECT_EQ(entry.rfind("  GL: \t", 0), 0u);
  EXPECT_NE(entry.find("\torvel --root\t"), std::string::npos);
  EXPECT_EQ(entry.substr(entry.size() - 2), "\\n");
}

// The mark is the backslash before a line break that continues the list. Adding after a last entry
// puts a mark on that entry's line, and removing takes it off again. With an empty list the mark
// goes on the "programs:" line itself. Where a blank line ends the list, the last entry already
// has its mark, so Orvel's line goes in after it and carries a mark of its own, leaving the blank
// line to end the list as before.
TEST(SaverList, EditsOnlyOrvelsLineAndTheMarkBeforeIt) {
  const std::string programsOnly = "programs:\t\t\t\t\t\t\t\t      \\\n";
  // The NUL case gives its length, 14, because a string built from the bare literal would stop at
  // the NUL after 12 characters and never contain it.
  const struct {
    const char* what;
    std::string before;
    ListAction action;
    ListEdit edit;
    std::string after;  // for Changed
  } cases[] = {
      {"added at the end of the list", kDialogFile, ListAction::Add, ListEdit::Changed,
       withOrvel(kDialogFile)},
      {"a second add", withOrvel(kDialogFile), ListAction::Add, ListEdit::AlreadyThere, ""},
      {"removed: the original bytes", withOrvel(kDialogFile), ListAction::Remove, ListEdit::Changed,
       kDialogFile},
      {"remove when not listed", kDialogFile, ListAction::Remove, ListEdit::NotThere, ""},
      {"listed by a path, disabled", "programs: \\\n- GL: /usr/games/orvel --root \\n\n",
       ListAction::Add, ListEdit::AlreadyThere, ""},
      {"a path's entry removed", "programs: \\\n  a \\n\\\n- /usr/games/orvel --fog \\n\n",
       ListAction::Remove, ListEdit::Changed, "programs: \\\n  a \\n\n"},
      {"an entry in the middle removed", "programs: \\\n  orvel --root \\n\\\n  b \\n\n",
       ListAction::Remove, ListEdit::Changed, "programs: \\\n  b \\n\n"},
      {"a program merely named like it stays", "programs: \\\n  orvelish --root \\n\n",
       ListAction::Remove, ListEdit::NotThere, ""},
      {"a last line without a newline", "programs: \\\n  a \\n", ListAction::Add, ListEdit::Changed,
       "programs: \\\n  a \\n\\\n" + std::string(kOrvelEntry)},
      {"and back", "programs: \\\n  a \\n\\\n" + std::string(kOrvelEntry), ListAction::Remove,
       ListEdit::Changed, "programs: \\\n  a \\n"},
      {"no list: one of Orvel's alone", "mode: random\n", ListAction::Add, ListEdit::Changed,
       "mode: random\n" + programsOnly + kEntry},
      {"no list, no final newline", "mode: random", ListAction::Add, ListEdit::Changed,
       "mode: random\n" + programsOnly + kEntry},
      {"an empty file", "", ListAction::Add, ListEdit::Changed, programsOnly + kEntry},
      {"no list to remove from", "mode: random\n", ListAction::Remove, ListEdit::NotThere, ""},
      {"an empty list", "programs:\n", ListAction::Add, ListEdit::Changed,
       "programs:\\\n" + kEntry},
      {"a list ended by a blank line", "programs: \\\n  a \\n\\\n\n\nlock: False\n",
       ListAction::Add, ListEdit::Changed,
       "programs: \\\n  a \\n\\\n" + std::string(kOrvelEntry) + "\\\n\n\nlock: False\n"},
      {"and back from before the blank line",
       "programs: \\\n  a \\n\\\n" + std::string(kOrvelEntry) + "\\\n\n\nlock: False\n",
       ListAction::Remove, ListEdit::Changed, "programs: \\\n  a \\n\\\n\n\nlock: False\n"},
      {"a list that never ends", "programs: \\\n  a \\n\\\n", ListAction::Add, ListEdit::Unparsable,
       ""},
      {"two lists", "programs: a\nprograms: b\n", ListAction::Add, ListEdit::Unparsable, ""},
      {"a NUL byte", std::string("programs: a\n\0\n", 14), ListAction::Remove, ListEdit::Unparsable,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ListResult r = editProgramsList(c.before, c.action);
    // The text is compared only for Changed, so the outcome has to match first; a mismatch ends
    // the whole test and prints the reason.
    ASSERT_EQ(r.edit, c.edit) << r.reason;
    if (c.edit == ListEdit::Changed) {
      EXPECT_EQ(r.text, c.after);
    }
    if (c.edit == ListEdit::Unparsable) {
      EXPECT_STRNE(r.reason, "") << "one line says why";
    }
  }
}

// The samples cover a full dialog file, a list without a final newline, a file with no list, a
// short list, and one ended by a blank line, since each makes the add place its mark differently.
TEST(SaverList, AddThenRemoveGivesTheFileBackAndAddTwiceAddsOnce) {
  for (const std::string& file :
       {kDialogFile, std::string("programs: \\\n  a \\n"), std::string("x: 1\n"),
        std::string("programs:\t\\\n\t\tmaze --root\t\\n\n"),
        std::string("programs:\t\\\n\t\tmaze --root\t\\n\\\n\nlock: False\n")}) {
    SCOPED_TRACE(file);
    const ListResult added = editProgramsList(file, ListAction::Add);
    ASSERT_EQ(added.edit, ListEdit::Changed);
    // The second add runs on the output of the first, so the entry as written must also be
    // recognised when read back.
    EXPECT_EQ(editProgramsList(added.text, ListAction::Add).edit, ListEdit::AlreadyThere);
    const ListResult removed = editProgramsList(added.text, ListAction::Remove);
    ASSERT_EQ(removed.edit, ListEdit::Changed);
    // Where the file had a list, the very bytes come back; without one, the
    // empty list the add made stays.
    if (file.find("programs:") != std::string::npos) {
      EXPECT_EQ(removed.text, file);
    } else {
      EXPECT_EQ(editProgramsList(removed.text, ListAction::Remove).edit, ListEdit::NotThere);
    }
  }
}

TEST(SaverList, OnlyTheUsersOwnSettingsDialogBlocksTheEdit) {
  const struct {
    ProcessSeen process;
    bool blocks;
  } cases[] = {
      {{1000, "xscreensaver-settings"}, true},
      {{1000, "/usr/bin/xscreensaver-settings"}, true},
      {{1000, "xscreensaver-demo"}, true},
      {{1001, "xscreensaver-settings"}, false},
      {{1000, "xscreensaver"}, false},
      {{1000, "xscreensaver-settings-helper"}, false},
      {{1000, ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.process.program);
    // The single process is passed as an array of length 1, with 1000 as the user's own id. A
    // leading path is ignored but the rest must match whole, so the "-helper" name does not block.
    EXPECT_EQ(settingsDialogAmong(&c.process, 1, 1000), c.blocks);
  }
  // With a count of 0 the null pointer must not be read.
  EXPECT_FALSE(settingsDialogAmong(nullptr, 0, 1000));
}

class SaverListFile : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without its folder.
  void SetUp() override { ASSERT_TRUE(folder.made()); }
  // Binary mode keeps every byte for exact comparison. A file that cannot be opened reads as an
  // empty string.
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of its statement, so the text is on disk before chmod.
  // The mode is set explicitly because the umask would alter the one given at creation.
  void write(const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  mode_t modeOf() const {
    // Zeroed first, so a failed stat yields mode 0 and not a stray value.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }
  // Dot files are counted too, so a leftover temporary file raises the count above 1.
  size_t filesInDir() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
  // Whether the dialog runs is passed in, so the result does not depend on the processes of the
  // machine running the tests.
  int run(ListAction action, bool dialog = false) {
    return runListCommand(action, path, "~/.xscreensaver", dialog);
  }
  // Must stay declared before dir and path: members are initialised in declaration order, and both
  // are built from it.
  orveltest::TempFolder folder{"list"};
  const std::string& dir = folder.path();
  const std::string path = folder.file(".xscreensaver");
};

TEST_F(SaverListFile, ReplacesTheFileKeepingItsModeAndLeavesNothingBeside) {
  write(kDialogFile, 0600);
  EXPECT_EQ(run(ListAction::Add), 0);
  EXPECT_EQ(read(path), withOrvel(kDialogFile));
  // 0600 differs from the usual 0644 of a new file, so a replacement that forgot to copy the mode
  // would show here.
  EXPECT_EQ(modeOf(), 0600u);
  EXPECT_EQ(filesInDir(), 1u);
  EXPECT_EQ(run(ListAction::Add), 0);
  EXPECT_EQ(read(path), withOrvel(kDialogFile));
  EXPECT_EQ(run(ListAction::Remove), 0);
  EXPECT_EQ(read(path), kDialogFile);
  EXPECT_EQ(run(ListAction::Remove), 0) << "not listed is no failure";
  EXPECT_EQ(read(path), kDialogFile);
  EXPECT_EQ(modeOf(), 0600u);
  EXPECT_EQ(filesInDir(), 1u);
}

// Remove comes first, while the file is still missing: it has to succeed without creating one.
TEST_F(SaverListFile, AMissingFileIsMadeForAddAndLeftMissingForRemove) {
  EXPECT_EQ(run(ListAction::Remove), 0);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(run(ListAction::Add), 0);
  EXPECT_EQ(read(path), newProgramsFile());
}

TEST_F(SaverListFile, WhatCannotBeUnderstoodOrDoneLeavesTheFileAsItIs) {
  // The last line ends in a continuation mark with nothing after it, so the end of the list cannot
  // be found.
  const std::string broken = "programs: \\\n  a \\n\\\n";
  write(broken, 0644);
  EXPECT_EQ(run(ListAction::Add), 1);
  EXPECT_EQ(read(path), broken);
  write(kDialogFile, 0644);
  EXPECT_EQ(run(ListAction::Add, true), 1) << "the dialog runs";
  EXPECT_EQ(read(path), kDialogFile);
  // A folder the user cannot write in: the temporary file cannot be made.
  if (geteuid() != 0) {
    // 0500 still lets the file be read but allows no new name in the folder. Root ignores these
    // bits, hence the check on the user id.
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    EXPECT_EQ(run(ListAction::Add), 1);
    EXPECT_EQ(read(path), kDialogFile);
    // Write permission must come back before the steps below remove the file and create a
    // directory in its place.
    chmod(dir.c_str(), 0700);
  }
  EXPECT_EQ(filesInDir(), 1u);
  // One that cannot be read at all.
  fs::remove(path);
  // A directory under the file's name cannot be read as a file even by root, so this case needs no
  // check on the user id.
  fs::create_directory(path);
  EXPECT_EQ(run(ListAction::Add), 1);
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
