/*
 * Runs argument lists through the command line parser and compares the action, the start options,
 * the words kept for GLUT and the error text with tables of expected results. The parse helper
 * builds a main-style argv, checks the argv meant for glutInit, and copies out the strings that
 * would otherwise die with the arguments. The error tests hold messages to one line that starts
 * with the program's name, quotes the bad value escaped and points to --help. The rest cover the
 * check of a parsed window geometry and the help and version texts, with the help compared both
 * ways against the parser's own option table.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "command_line_support.h"
#include "platform/command_line.h"
#include "settings/look.h"

namespace {

// Once parse has returned, the argument strings are gone, so pointers into them held by line must
// not be followed. Read glut and display instead.
struct Parsed {
  CommandLine line;
  std::vector<std::string> glut;  // what glutInit gets after argv[0]
  // displayName, copied while the arguments it points into still live.
  bool displayNamed = false;
  // Empty when displayNamed is false; the flag keeps "not named" apart from an empty name.
  std::string display;
};

// Takes the list by value, because the program name is inserted in front and the parser gets
// writable char pointers.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "orvel");
  std::vector<char*> argv;
  // The pointers are taken after the insert above; taken before it, they could be left dangling
  // when the vector moves its strings.
  for (std::string& a : args) argv.push_back(a.data());
  // Ends argv in a null as main's does. The count passed below leaves it out.
  argv.push_back(nullptr);
  Parsed p;
  parseCommandLine(static_cast<int>(args.size()), argv.data(), p.line);
  EXPECT_EQ(p.line.glutArgv[p.line.glutArgc], nullptr) << "glutInit's argv ends in a null";
  EXPECT_EQ(p.line.glutArgv[0], argv[0]);
  // Starts at 1, as argv[0] was compared above and the tables list only GLUT's own options.
  for (int i = 1; i < p.line.glutArgc; ++i) p.glut.emplace_back(p.line.glutArgv[i]);
  p.displayNamed = p.line.displayName != nullptr;
  // Building a string from a null pointer is undefined, hence the test of the flag first.
  if (p.displayNamed) p.display = p.line.displayName;
  return p;
}

struct RunCase {
  std::vector<std::string> args;
  bool window, fps;
  // 0 when the option was not given; the smallest value accepted is 1.
  int maxFps;
  bool geometry;
  std::vector<std::string> glut;
};

// A repeated option takes its last value, so 5 and then 9 gives 9, and leading zeros are plain
// decimal, so "007" is 7. The GLUT options keep their order and their values, and the program's
// own are taken out from between them.
TEST(CommandLine, RunsWithTheStartOptionsAndHandsGlutItsOwn) {
  const RunCase cases[] = {
      {{}, false, false, 0, false, {}},
      {{"--window"}, true, false, 0, false, {}},
      {{"--fps"}, false, true, 0, false, {}},
      {{"--max-fps", "20"}, false, false, 20, false, {}},
      {{"--max-fps=60"}, false, false, 60, false, {}},
      {{"--max-fps", "1"}, false, false, 1, false, {}},
      {{"--max-fps", "1000"}, false, false, 1000, false, {}},
      {{"--max-fps", "007"}, false, false, 7, false, {}},
      {{"--max-fps", "5", "--max-fps", "9"}, false, false, 9, false, {}},
      {{"-display", ":3", "--window", "-geometry", "400x300+5+6"},
       true,
       false,
       0,
       true,
       {"-display", ":3", "-geometry", "400x300+5+6"}},
      // A GLUT value that looks like an option is still GLUT's value.
      {{"-display", "--window"}, false, false, 0, false, {"-display", "--window"}},
      {{"-iconic", "-direct", "-indirect", "-gldebug", "-sync", "--fps"},
       false,
       true,
       0,
       false,
       {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"}},
      {{"--fps", "--window", "--max-fps=30"}, true, true, 30, false, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    // Stops at the first case that does not run and shows the parser's message, since the start
    // options below mean little after an error.
    ASSERT_EQ(p.line.action, CommandAction::Run) << p.line.error;
    EXPECT_EQ(p.line.start.window, c.window);
    EXPECT_EQ(p.line.start.fps, c.fps);
    EXPECT_EQ(p.line.start.maxFps, c.maxFps);
    EXPECT_EQ(p.line.geometryGiven, c.geometry);
    EXPECT_EQ(p.glut, c.glut);
  }
}

// The parser keeps reading after a help or version option. That is why the first of the two
// decides the action, and why a wrong option later in the list can still turn it into a usage
// error.
TEST(CommandLine, HelpAndVersionWinOverEverythingButAnEarlierOne) {
  const struct {
    std::vector<std::string> args;
    CommandAction action;
  } cases[] = {
      {{"--help"}, CommandAction::Help},
      {{"-h"}, CommandAction::Help},
      {{"--version"}, CommandAction::Version},
      {{"--window", "--help", "--max-fps", "3"}, CommandAction::Help},
      {{"--version", "--help"}, CommandAction::Version},
      {{"-h", "--version"}, CommandAction::Help},
      // A usage error after --help still stops the run with its message.
      {{"--help", "--bogus"}, CommandAction::UsageError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(parse(c.args).line.action, c.action);
  }
}

// The stock screensaver hacks' options, as a daemon's programs line or a
// settings file writes them, in one dash or two.
TEST(CommandLine, TakesTheStockHacksOptions) {
  const struct {
    std::vector<std::string> args;
    // In microseconds, with -1 for "not given", because 0 is a value that can be asked for.
    int delayUs;
    // The last of the fps and no-fps options decides, so the order of the two matters in the rows
    // below.
    bool fps;
  } cases[] = {
      {{}, -1, false},
      {{"-delay", "20000"}, 20000, false},
      {{"--delay", "30000"}, 30000, false},
      {{"--delay=0"}, 0, false},
      {{"-delay", "10000000"}, 10000000, false},
      {{"-delay", "5", "-delay", "7"}, 7, false},
      {{"-delay", "100.0"}, 100, false},
      {{"-install", "-noinstall", "-mono", "--install", "--noinstall", "--mono"}, -1, false},
      {{"-visual", "default"}, -1, false},
      {{"-visual", "Best"}, -1, false},
      {{"--visual", "TRUECOLOR"}, -1, false},
      {{"--visual=gl"}, -1, false},
      {{"--fps", "-no-fps"}, -1, false},
      {{"-no-fps", "--fps"}, -1, true},
      {{"--fps", "--no-fps"}, -1, false},
      {{"--root", "-delay", "20000", "-install", "-noinstall", "-visual", "default", "-mono",
        "-no-fps"},
       20000,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.line.action, CommandAction::Run) << p.line.error;
    EXPECT_EQ(p.line.start.delayUs, c.delayUs);
    EXPECT_EQ(p.line.start.fps, c.fps);
    EXPECT_TRUE(p.glut.empty()) << "none of them is GLUT's";
  }
}

// The title is a start choice of the command line, the window's kind its
// default: a screensaver restarts often, a window of Orvel's own once.
TEST(CommandLine, TheTitleFliesInAWindowOfItsOwnAndInAGivenOneOnlyWhenAsked) {
  const struct {
    std::vector<std::string> args;
    // What showsTitle makes of the parsed options: an explicit choice counts first, the last one
    // if there are several. Without one, the title shows in an own window and not in a given one.
    bool shown;
  } cases[] = {
      {{}, true},
      {{"--window"}, true},
      {{"--no-title"}, false},
      {{"-no-title", "--window"}, false},
      {{"--root"}, false},
      {{"--window-id", "5"}, false},
      {{"--root", "--window-id", "5"}, false},
      {{"--root", "--title"}, true},
      {{"-title", "--window-id", "5"}, true},
      {{"--root", "--title", "--no-title"}, false},
      {{"--no-title", "--title"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.line.action, CommandAction::Run) << p.line.error;
    EXPECT_EQ(showsTitle(p.line.start), c.shown);
    EXPECT_TRUE(p.glut.empty());
  }
  // Not a look option: a kept look or a reset knows nothing of it.
  EXPECT_EQ(parse({"--title=1"}).line.action, CommandAction::UsageError);
}

TEST(CommandLine, ScaleTakesOneToFourAndIsAutomaticWithoutIt) {
  const struct {
    std::vector<std::string> args;
    // 0 stands for automatic, which cannot be mistaken for a choice because the option itself
    // refuses 0.
    int scale;
  } cases[] = {
      {{}, 0},
      {{"--scale", "1"}, 1},
      {{"--scale=2"}, 2},
      {{"--scale", "4"}, 4},
      {{"--scale", "3", "--window"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.line.action, CommandAction::Run) << p.line.error;
    EXPECT_EQ(p.line.start.scale, c.scale);
  }
}

// Ids are decimal, or hexadecimal after 0x or 0X. A leading zero does not mean octal: "0012" is
// 12, not 10. The largest id is 4294967295, the top of 32 bits, and 0 is refused.
TEST(CommandLine, WindowIdAndRootNameTheWindowToDrawIn) {
  const struct {
    std::vector<std::string> args;
    // An id wins over the root window wherever it stands, so the last option does not decide here
    // as it does for repeated ids.
    GivenWindow given;
    unsigned long id;
    const char* display;  // nullptr: none named
  } cases[] = {
      {{}, GivenWindow::Own, 0, nullptr},
      {{"--window-id", "123"}, GivenWindow::Id, 123, nullptr},
      {{"-window-id", "0x60000C"}, GivenWindow::Id, 0x60000C, nullptr},
      {{"--window-id=0X1a"}, GivenWindow::Id, 0x1a, nullptr},
      {{"--window-id", "4294967295"}, GivenWindow::Id, 0xFFFFFFFFul, nullptr},
      {{"--window-id", "0xffffffff"}, GivenWindow::Id, 0xFFFFFFFFul, nullptr},
      {{"--window-id", "0012"}, GivenWindow::Id, 12, nullptr},
      {{"--window-id", "5", "--window-id", "7"}, GivenWindow::Id, 7, nullptr},
      {{"--root"}, GivenWindow::Root, 0, nullptr},
      {{"-root", "--max-fps", "30"}, GivenWindow::Root, 0, nullptr},
      {{"-display", ":4", "-root"}, GivenWindow::Root, 0, ":4"},
      // A settings dialog's preview gives both, in either order: the id names the window.
      {{"--root", "--window-id", "0x600DA1"}, GivenWindow::Id, 0x600DA1, nullptr},
      {{"-window-id", "5", "-root"}, GivenWindow::Id, 5, nullptr},
      {{"-root", "--window-id=7", "--root"}, GivenWindow::Id, 7, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.line.action, CommandAction::Run) << p.line.error;
    EXPECT_EQ(p.line.start.given, c.given);
    EXPECT_EQ(p.line.start.windowId, c.id);
    EXPECT_EQ(p.displayNamed, c.display != nullptr);
    // Guards the comparison, since a string cannot be compared with a null pointer.
    if (c.display != nullptr) {
      EXPECT_EQ(p.display, c.display);
    }
  }
}

// The edges are tried from outside: 0 and 1001 for the frame limit, 0 and 5 for the scale,
// 10000001 for the delay, and one above 32 bits for the window id. Numbers far too long for any
// integer type must fail as well, not wrap round to something valid.
TEST(CommandLine, UsageErrorsNameTheOptionOnOneLineAndPointToHelp) {
  const struct {
    std::vector<std::string> args;
    // For a bad value this is the value in quotes; for a missing or unwanted one it is the option.
    // The option may be named in its long form although the short one was typed, as "-visual" is
    // reported as "--visual".
    const char* named;  // must appear in the message
  } cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"-x"}, "'-x'"},
      {{"stray"}, "'stray'"},
      {{"--Window"}, "'--Window'"},
      {{"--help=yes"}, "--help"},
      {{"--window=1"}, "--window"},
      {{"--fps="}, "--fps"},
      {{"--max-fps"}, "--max-fps"},
      {{"--max-fps", "abc"}, "'abc'"},
      {{"--max-fps", "-5"}, "'-5'"},
      {{"--max-fps", "0"}, "'0'"},
      {{"--max-fps", "1001"}, "'1001'"},
      {{"--max-fps", "1e9"}, "'1e9'"},
      {{"--max-fps", "20.5"}, "'20.5'"},
      {{"--max-fps", "+20"}, "'+20'"},
      {{"--max-fps", " 20"}, "' 20'"},
      {{"--max-fps", "99999999999999999999"}, "'99999999999999999999'"},
      {{"--max-fps="}, "''"},
      {{"--max-fps=20x"}, "'20x'"},
      {{"--scale"}, "--scale"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "5"}, "'5'"},
      {{"--scale", "1.5"}, "'1.5'"},
      {{"--scale=two"}, "'two'"},
      {{"-display"}, "-display"},
      {{"-geometry"}, "-geometry"},
      // GLUT reads its options only as separate words.
      {{"-display=:1"}, "'-display=:1'"},
      {{"--display", ":1"}, "'--display'"},
      {{"--window-id"}, "--window-id"},
      {{"--window-id", "12ab"}, "'12ab'"},
      {{"-window-id", "0x"}, "'0x'"},
      {{"--window-id", "0"}, "'0'"},
      {{"--window-id", "0x0"}, "'0x0'"},
      {{"--window-id", "-5"}, "'-5'"},
      {{"--window-id", "0x1g"}, "'0x1g'"},
      {{"--window-id", "4294967296"}, "'4294967296'"},
      {{"--window-id", "0x100000000"}, "'0x100000000'"},
      {{"--window-id", "99999999999999999999999"}, "'99999999999999999999999'"},
      {{"--window-id", " 5"}, "' 5'"},
      {{"--window-id="}, "''"},
      {{"--root=1"}, "--root"},
      {{"--root", "--window-id", "5x"}, "'5x'"},
      {{"-delay"}, "-delay"},
      {{"-delay", "-1"}, "'-1'"},
      {{"-delay", "10000001"}, "'10000001'"},
      {{"--delay", "2.5"}, "'2.5'"},
      {{"--delay=fast"}, "'fast'"},
      {{"-visual"}, "--visual"},
      {{"-visual", "0x21"}, "'0x21'"},
      {{"-visual", "pseudocolor"}, "'pseudocolor'"},
      {{"--visual="}, "''"},
      {{"-visual", "gl\x1b]0;t"}, "gl\\x1b]0;t"},
      {{"-install=1"}, "--install"},
      {{"-no-fps=yes"}, "--no-fps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.line.action, CommandAction::UsageError);
    const std::string error = p.line.error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    // rfind from position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(error.rfind("orvel: ", 0), 0u) << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
    // The message has no newline of its own, so whoever prints it has to add one.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The text must be shorter than its buffer, which leaves room for the null, and the cut falls on
// the quoted argument so that the hint at the end survives.
TEST(CommandLine, AnArgumentTooLongForTheMessageIsCutNotOverrun) {
  const std::string huge(5000, 'z');
  const Parsed p = parse({"--" + huge});
  ASSERT_EQ(p.line.action, CommandAction::UsageError);
  EXPECT_LT(std::string(p.line.error).size(), sizeof p.line.error);
  EXPECT_NE(std::string(p.line.error).find("--help"), std::string::npos);
}

// Every message that quotes a value shows it escaped: one line of visible
// text, whichever option or look option the value came with.
TEST(CommandLine, AQuotedValueReachesTheMessageEscaped) {
  // A newline, escape sequences and a bell: printed raw, they would break the line or drive the
  // terminal.
  const std::string hostile = "5\n\x1b[2J\x1b]0;owned\a";
  // The newline becomes a backslash and an n, the other control bytes a backslash, an x and two
  // hex digits, so the bell is \x07.
  const std::string escaped = "'5\\n\\x1b[2J\\x1b]0;owned\\x07'";
  const struct {
    std::vector<std::string> args;
    // An unknown option is quoted whole, so in the last row the two dashes go inside the quotes;
    // substr(1) drops the opening quote to make room for them.
    std::string quoted;
  } cases[] = {
      {{"--petals", hostile}, escaped},
      {{"--spread", hostile}, escaped},
      {{"--polygon-mode", hostile}, escaped},
      {{"--max-fps", hostile}, escaped},
      {{"--scale=" + hostile}, escaped},
      {{"--window-id", hostile}, escaped},
      {{hostile}, escaped},
      {{"--" + hostile}, "'--" + escaped.substr(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_EQ(p.line.action, CommandAction::UsageError);
    const std::string error = p.line.error;
    for (const char ch : error) {
      // char may be signed, and a byte above 0x7f would then compare as negative; the cast
      // prevents that.
      EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) << error;
    }
    EXPECT_NE(error.find(c.quoted), std::string::npos) << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
  }
}

TEST(CommandLine, ALongValueIsQuotedToItsCutWithTheHelpHintKept) {
  // Escapes take four bytes each: the longest quote still leaves the hint.
  const std::string controls(5000, '\x01');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--petals", controls}, {"--window-id", controls}, {controls}}) {
    const Parsed p = parse(args);
    ASSERT_EQ(p.line.action, CommandAction::UsageError);
    const std::string error = p.line.error;
    std::string quote;
    // The quote is cut after 64 bytes of the value, counted before escaping. Each byte here takes
    // four characters, so the quote comes to 256 characters and the dots.
    for (int i = 0; i < 64; ++i) quote += "\\x01";
    EXPECT_NE(error.find("'" + quote + "...'"), std::string::npos) << error;
    EXPECT_NE(error.find("(see orvel --help)"), std::string::npos) << error;
  }
}

// The inputs are what a geometry parser would have found in value. The test supplies them itself,
// so it needs no X display.
struct GeometryCase {
  const char* value;
  int mask;  // as XParseGeometry reports it
  unsigned width, height;
  bool usable;
};

// A width or height is checked only when its mask bit is set. So "640", which has no height,
// passes with height 0, while "0x10" fails on a width of 0 that was really given. A mask of 0
// means nothing was understood, and that is refused too.
TEST(CommandLine, GeometryNeedsASizeFromOneTo65535OrAPositionAlone) {
  constexpr int kX = 0x1, kY = 0x2;  // Xlib's XValue, YValue
  constexpr int kSize = kGeometryWidth | kGeometryHeight;
  const GeometryCase cases[] = {
      {"400x300+5+6", kSize | kX | kY, 400, 300, true},
      {"1x1", kSize, 1, 1, true},
      {"65535x65535", kSize, 65535, 65535, true},
      {"+10+10", kX | kY, 0, 0, true},
      {"640", kGeometryWidth, 640, 0, true},
      {"x480", kGeometryHeight, 0, 480, true},
      {"0x0", kSize, 0, 0, false},
      {"0x10", kSize, 0, 10, false},
      {"10x0", kSize, 10, 0, false},
      {"65536x10", kSize, 65536, 10, false},
      {"10x65536", kSize, 10, 65536, false},
      {"4294967295x4294967295", kSize, 4294967295u, 4294967295u, false},
      {"garbage", 0, 0, 0, false},
      {"", 0, 0, 0, false},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.value);
    char error[kCommandErrorSize] = "untouched";
    EXPECT_EQ(geometryUsable(c.value, c.mask, c.width, c.height, error, sizeof error), c.usable);
    // For a usable geometry only the result is checked, not what is in the error buffer.
    if (c.usable) continue;
    const std::string line = error;
    EXPECT_EQ(line.rfind("orvel: -geometry ", 0), 0u) << line;
    EXPECT_NE(line.find(std::string("'") + c.value + "'"), std::string::npos) << line;
    EXPECT_NE(line.find("1 to 65535"), std::string::npos) << line;
    EXPECT_NE(line.find("--help"), std::string::npos) << line;
  }
  char error[kCommandErrorSize];
  // The geometry message escapes the value it quotes as well, here the escape byte at its start.
  ASSERT_FALSE(geometryUsable("\x1b[2Jx", 0, 0, 0, error, sizeof error));
  EXPECT_NE(std::string(error).find("'\\x1b[2Jx'"), std::string::npos) << error;
}

// The limit counts argv[0]. With kMaxGlutArgs options there is one word too many, and with one
// option fewer the list just fits.
TEST(CommandLine, MoreGlutOptionsThanRoomIsAUsageErrorNotAnOverrun) {
  std::vector<std::string> args;
  for (int i = 0; i < kMaxGlutArgs; ++i) args.push_back("-sync");
  const Parsed p = parse(args);
  EXPECT_EQ(p.line.action, CommandAction::UsageError);
  args.pop_back();
  EXPECT_EQ(parse(args).line.action, CommandAction::Run) << "argv[0] and 31 options fit";
}

// Every option the parser takes is in the help, with its value's name, and
// every option line of the help is one the parser takes.
TEST(CommandLine, HelpListsEveryOptionAndOnlyThose) {
  const std::string help = helpText();
  EXPECT_EQ(help.back(), '\n');
  EXPECT_EQ(help.rfind("Usage: orvel", 0), 0u);
  for (const OwnOption& o : kOwnOptions) {
    for (const char* f : {o.shortName, o.name}) {
      // Not all options have a short form; those without one hold a null here.
      if (f == nullptr) continue;
      SCOPED_TRACE(f);
      // An option with a value is looked up by its long name followed by the value's name. Its
      // short form goes on to the plain search below.
      if (o.valueName != nullptr && f == o.name) {
        EXPECT_NE(help.find(std::string(f) + " " + o.valueName), std::string::npos);
        continue;
      }
      // The space in front and the space or comma behind make it a whole word, so an option that
      // is merely the start of a longer one does not count as listed.
      const bool listed = help.find(std::string(" ") + f + " ") != std::string::npos ||
                          help.find(std::string(" ") + f + ",") != std::string::npos;
      EXPECT_TRUE(listed);
      if (o.valueName == nullptr) {
        // Flags are also run on their own. Options with a value are left out, since they would
        // fail without one.
        EXPECT_NE(parse({f}).line.action, CommandAction::UsageError);
      }
    }
  }
  // Each option line's first word parses (with a value where it names one).
  size_t lines = 0;
  // Option lines are found by a newline and two spaces. The step of one at the end moves past the
  // match, or the search would find the same line for ever.
  for (size_t at = 0; (at = help.find("\n  ", at)) != std::string::npos; ++at) {
    const size_t start = help.find('-', at);
    // The name ends at a comma, a space or the end of the line, so for a line with two forms the
    // first one is tried.
    const size_t end = help.find_first_of(", \n", start);
    const std::string name = help.substr(start, end - start);
    ++lines;
    // The names column ends in a value's name when the option takes one
    // ("--fov N", "-window-id, --window-id ID").
    const std::string column = help.substr(start, help.find("  ", start) - start);
    // Looks at the first character of the column's last word: N in "--fov N" means a value, a dash
    // means none. With a single word rfind finds no space and returns npos, and npos + 1 wraps to
    // 0, so the word's own dash is read.
    const bool takesValue = column[column.rfind(' ') + 1] != '-';
    bool parsed = false;
    std::string errors;
    // Some value from among these fits every valued option's range or words.
    for (const char* value : {"1", "5", "fill", "default"}) {
      const Parsed p = takesValue ? parse({name, value}) : parse({name});
      // One accepted value is enough. The messages of all the tries are gathered so that a failure
      // shows why each was refused.
      parsed = parsed || p.line.action != CommandAction::UsageError;
      errors += std::string(p.line.error) + "; ";
    }
    EXPECT_TRUE(parsed) << name << ": " << errors;
  }
  // One line for each option of the program's and GLUT's, and one for each
  // look option, its "--no-" form beside it.
  EXPECT_EQ(lines, std::size(kOwnOptions) + static_cast<size_t>(kLookOptionCount));
}

// The version comes from a macro set for the build, so the test needs no change when the number
// does. The line ends in its own newline, unlike the error messages.
TEST(CommandLine, VersionLineCarriesTheBuildsVersion) {
  EXPECT_EQ(std::string(versionText()), std::string("orvel ") + ORVEL_VERSION + "\n");
}

}  // namespace
