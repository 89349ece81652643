// The look options on the command line. The bounds and defaults here are
// written out as the options are documented, not read from the program's
// table, so a row of the table that drifts from them fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "command_line_support.h"
#include "platform/command_line.h"
#include "settings/look.h"

namespace {

CommandLine parseLook(const std::vector<std::string>& args) {
  return parseWords(args);
}

// A refused command line: one line, naming the option and its range.
void expectRefused(const std::vector<std::string>& args, const std::string& option,
                   const std::string& range) {
  SCOPED_TRACE(::testing::PrintToString(args));
  const CommandLine line = parseLook(args);
  // A failed ASSERT leaves only this helper, so a caller's loop still goes through its remaining
  // values.
  ASSERT_EQ(line.action, CommandAction::UsageError);
  const std::string error = line.error;
  // Found at position 0, this must be how the message begins. The space after the option keeps
  // --fog from passing for --fog-distance.
  EXPECT_EQ(error.rfind("orvel: " + option + " ", 0), 0u) << error;
  EXPECT_NE(error.find(range), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_NE(error.find("--help"), std::string::npos) << error;
}

// One option that is kept as the whole number it is given. Both bounds are allowed values, and
// fallback is the default.
struct WholeRow {
  const char* option;
  int Look::*member;
  // The bounds are held as numbers, since the tests need the values one below and one above as
  // well.
  int lowest, highest, fallback;
};

// The whole-number rows: range and default.
const WholeRow kWholeRows[] = {
    {"--tessellation", &Look::tessellation, 3, 100, 10},
    {"--fov", &Look::fovDegrees, 5, 178, 90},
    {"--letterbox", &Look::letterbox, 0, 6, 0},
    {"--blend-src", &Look::blendSrcIndex, 0, 8, 7},
    {"--blend-dst", &Look::blendDstIndex, 0, 7, 6},
    {"--petal-texture", &Look::petalTextureIndex, 0, 8, 4},
};

// The rows that take a whole number N and keep N / perUnit, as the petal
// count is kept as a factor of 20 petals.
struct CountRow {
  // Range and default are in the units the user types, not in the stored factor: 1 to 100 petals,
  // default 20.
  const char* option;
  float Look::*member;
  int lowest, highest, fallback;
  float perUnit;
  // The value the member should hold: 7 petals give 0.35, and the default 20 gives 1.0. The
  // results are compared exactly, so the division is done in float.
  float kept(int n) const { return static_cast<float>(n) / perUnit; }
};

const CountRow kCountRows[] = {
    {"--petals", &Look::petalFactor, 1, 100, 20, 20.0f},
};

// The bounds appear twice because they are used in two ways: the texts go onto the command line
// and are looked for in messages, while the floats are compared with what was read.
struct DecimalRow {
  const char* option;
  float Look::*member;
  // The bounds as written, as read, one step of the fourth decimal outside
  // each, and the default.
  const char *lowText, *highText;
  float lowest, highest;
  // For --spread, 0.0999 and 3.0001 must both be refused, so a bound that has been rounded or
  // loosened a little is noticed.
  const char *below, *above;
  float fallback;
};

const DecimalRow kDecimalRows[] = {
    {"--spread", &Look::arrowY, "0.1", "3", 0.1f, 3.0f, "0.0999", "3.0001", 1.0f},
    {"--size", &Look::objectSize, "0.1", "5", 0.1f, 5.0f, "0.0999", "5.0001", 1.0f},
    {"--speed", &Look::mainSpeed, "0.1", "4", 0.1f, 4.0f, "0.0999", "4.0001", 1.0f},
    {"--rotate-speed", &Look::universeRotateSpeed, "0", "20", 0.0f, 20.0f, "-0.0001", "20.0001",
     1.0f},
    {"--move-speed", &Look::universeMoveSpeed, "0", "20", 0.0f, 20.0f, "-0.0001", "20.0001", 1.0f},
    {"--camera-z", &Look::cameraZ, "-5", "5", -5.0f, 5.0f, "-5.0001", "5.0001", 0.5f},
    {"--fade", &Look::blankingPercentage, "0.01", "1", 0.01f, 1.0f, "0.0099", "1.0001", 0.5f},
    {"--fog-distance", &Look::fogDistance, "0.01", "4", 0.01f, 4.0f, "0.0099", "4.0001", 2.0f},
    {"--ambient", &Look::ambientLevel, "0", "1", 0.0f, 1.0f, "-0.0001", "1.0001", 0.2f},
    {"--diffuse", &Look::diffuseLevel, "0", "1", 0.0f, 1.0f, "-0.0001", "1.0001", 0.5f},
    {"--specular", &Look::specularLevel, "0", "1", 0.0f, 1.0f, "-0.0001", "1.0001", 0.99f},
    {"--reflective", &Look::reflectiveLevel, "0", "1", 0.0f, 1.0f, "-0.0001", "1.0001", 0.5f},
    {"--shininess", &Look::shininess, "0", "128", 0.0f, 128.0f, "-0.0001", "128.0001", 50.0f},
};

// onValue is what the member holds when the option is given, and fallback is the member's default,
// not whether the feature is on. Trails have onValue 0 and fallback 1, so they are off by default,
// while stars have 1 and 1 and are on.
struct SwitchRow {
  const char *on, *off;
  int Look::*member;
  int onValue, fallback;
};

const SwitchRow kSwitchRows[] = {
    {"--trails", "--no-trails", &Look::blanking, 0, 1},
    {"--fog", "--no-fog", &Look::fogOn, 1, 0},
    {"--stars", "--no-stars", &Look::starsOn, 1, 1},
    {"--textures", "--no-textures", &Look::texturesOn, 1, 1},
    {"--lighting", "--no-lighting", &Look::lightingOn, 1, 1},
};

// An empty command line must run, and each member must hold its default exactly. The polygon mode
// has no table here, so it is checked by itself.
TEST(LookOptions, WithoutThemTheLookIsTheDefaults) {
  const CommandLine line = parseLook({});
  ASSERT_EQ(line.action, CommandAction::Run);
  for (const WholeRow& r : kWholeRows) EXPECT_EQ(line.look.*r.member, r.fallback) << r.option;
  for (const DecimalRow& r : kDecimalRows) EXPECT_EQ(line.look.*r.member, r.fallback) << r.option;
  for (const SwitchRow& r : kSwitchRows) EXPECT_EQ(line.look.*r.member, r.fallback) << r.on;
  for (const CountRow& r : kCountRows) {
    EXPECT_EQ(line.look.*r.member, r.kept(r.fallback)) << r.option;
  }
  EXPECT_EQ(line.look.polygonMode, 0);
}

// Which of the tables above names an option of the program's table, with
// the kind it is read as there; the polygon mode is the one word option.
bool namedAs(const LookOption& row) {
  // Held as a std::string so that the comparisons below look at the characters and not at the
  // addresses of two literals.
  const std::string option = row.option;
  // The row's kind picks the one table to search. An option that changes kind in the program is
  // then not found, and the test fails even if its name stayed the same.
  switch (row.kind) {
    case LookKind::Whole:
      for (const WholeRow& r : kWholeRows) {
        // Once the name matches, the answer rests on the member, so an option wired to the wrong
        // part of the look is caught.
        if (option == r.option) return row.whole == r.member;
      }
      return false;
    case LookKind::Count:
      for (const CountRow& r : kCountRows) {
        // The divisor counts too: with another perUnit the same petal number would be kept as a
        // different factor.
        if (option == r.option) return row.decimal == r.member && row.perUnit == r.perUnit;
      }
      return false;
    case LookKind::Decimal:
      for (const DecimalRow& r : kDecimalRows) {
        if (option == r.option) return row.decimal == r.member;
      }
      return false;
    case LookKind::Switch:
      for (const SwitchRow& r : kSwitchRows) {
        // A switch has two spellings in one row, and both must match the pair given here.
        if (option == r.on) return row.whole == r.member && std::string(row.offOption) == r.off;
      }
      return false;
    case LookKind::Word:
      return option == "--polygon-mode" && row.whole == &Look::polygonMode;
  }
  // Reached only if kind holds none of the values above, in which case the row counts as unknown.
  return false;
}

TEST(LookOptions, EveryOptionOfTheTableIsCheckedHereAsItsKind) {
  // This direction finds options added to the program without a row here.
  for (const LookOption& row : kLookOptions) EXPECT_TRUE(namedAs(row)) << row.option;
  // And nothing is checked here that the table lacks.
  const size_t checked = std::size(kWholeRows) + std::size(kCountRows) + std::size(kDecimalRows) +
                         std::size(kSwitchRows) + 1;
  // The tables hold 6 whole, 1 count, 13 decimal and 5 switch rows, and the 1 is for
  // --polygon-mode, 26 in all. A new option needs its row here, or both checks fail.
  EXPECT_EQ(static_cast<size_t>(kLookOptionCount), checked);
}

// The help line of an option: from its name to the end of its line.
std::string helpLine(const std::string& option) {
  const std::string help = helpText();
  // The line break and two spaces tie the match to the start of a help line, so an option
  // mentioned inside another's description is passed over. The space after the name keeps --fog
  // from finding --fog-distance.
  size_t at = help.find("\n  " + option + " ");
  // Switches are listed with both forms, as in --fog, --no-fog, so a comma follows the first name
  // instead of a space.
  if (at == std::string::npos) at = help.find("\n  " + option + ",");
  if (at == std::string::npos) return "";
  // The match begins at the line break before the line, so one is added to skip it. With breaks at
  // 10 and 50 this takes 39 characters from 11. If no break follows, the length is huge and substr
  // stops at the end of the text.
  return help.substr(at + 1, help.find('\n', at + 1) - at - 1);
}

std::string decimalText(float value) {
  char text[32];
  // %g gives six significant digits and drops trailing zeros, so the float nearest 0.99 prints as
  // 0.99 and 1.0 prints as 1, the way a person would write them in the help.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// --help gives every valued option its range and every option its default,
// as the dialog and the documents do.
TEST(LookOptions, HelpGivesEachOptionItsRangeAndDefault) {
  // A failed ASSERT returns from the lambda alone, so the options after it are still checked.
  auto expectLine = [](const std::string& option, const std::string& tail) {
    const std::string line = helpLine(option);
    ASSERT_FALSE(line.empty()) << option << " has no line in --help";
    EXPECT_NE(line.find(tail), std::string::npos) << line;
  };
  for (const WholeRow& r : kWholeRows) {
    expectLine(r.option, "(" + std::to_string(r.lowest) + " to " + std::to_string(r.highest) +
                             ", default " + std::to_string(r.fallback) + ")");
  }
  for (const CountRow& r : kCountRows) {
    expectLine(r.option, "(" + std::to_string(r.lowest) + " to " + std::to_string(r.highest) +
                             ", default " + std::to_string(r.fallback) + ")");
  }
  for (const DecimalRow& r : kDecimalRows) {
    expectLine(r.option, std::string("(") + r.lowText + " to " + r.highText + ", default " +
                             decimalText(r.fallback) + ")");
  }
  for (const SwitchRow& r : kSwitchRows) {
    expectLine(r.on, std::string(r.on) + ", " + r.off);
    // The help names the default by its spelling. Trails have fallback 1 and onValue 0, so the
    // line must say --no-trails, while for stars the two are equal and it must say --stars.
    expectLine(r.on, std::string("(default ") + (r.fallback == r.onValue ? r.on : r.off) + ")");
  }
  expectLine("--polygon-mode", "(fill, lines or points, default fill)");
}

TEST(LookOptions, WholeNumbersTakeBothBoundsAndRefuseOneBeyond) {
  for (const WholeRow& r : kWholeRows) {
    SCOPED_TRACE(r.option);
    // The same wording of the range is expected in both refusals, below the lowest and above the
    // highest.
    const std::string range = std::to_string(r.lowest) + " to " + std::to_string(r.highest);
    for (int value : {r.lowest, r.highest}) {
      const CommandLine line = parseLook({r.option, std::to_string(value)});
      ASSERT_EQ(line.action, CommandAction::Run) << line.error;
      EXPECT_EQ(line.look.*r.member, value);
    }
    // For a range that starts at 0 this passes -1 as a word of its own, which must be refused as a
    // value out of range and not taken for an unknown option.
    expectRefused({r.option, std::to_string(r.lowest - 1)}, r.option, range);
    expectRefused({r.option, std::to_string(r.highest + 1)}, r.option, range);
  }
}

TEST(LookOptions, CountsTakeBothBoundsAsTheirFactorAndRefuseOneBeyond) {
  for (const CountRow& r : kCountRows) {
    SCOPED_TRACE(r.option);
    const std::string range = std::to_string(r.lowest) + " to " + std::to_string(r.highest);
    for (int value : {r.lowest, r.highest}) {
      const CommandLine line = parseLook({r.option, std::to_string(value)});
      ASSERT_EQ(line.action, CommandAction::Run) << line.error;
      // The bounds are typed as counts but checked as factors: 1 petal gives 0.05 and 100 give
      // 5.0.
      EXPECT_EQ(line.look.*r.member, r.kept(value));
    }
    expectRefused({r.option, std::to_string(r.lowest - 1)}, r.option, range);
    expectRefused({r.option, std::to_string(r.highest + 1)}, r.option, range);
  }
}

TEST(LookOptions, DecimalsTakeBothBoundsExactlyAndRefuseOneStepBeyond) {
  for (const DecimalRow& r : kDecimalRows) {
    SCOPED_TRACE(r.option);
    const std::string range = std::string(r.lowText) + " to " + r.highText;
    // The lower bound goes in as a separate word and the upper one after an equals sign, so both
    // ways of giving a value are covered. For --camera-z the separate word is -5, which must be
    // read as its value despite the dash.
    const CommandLine low = parseLook({r.option, r.lowText});
    ASSERT_EQ(low.action, CommandAction::Run) << low.error;
    // Compared without tolerance: the text 0.1 must be read as the very float that 0.1f is in the
    // code.
    EXPECT_EQ(low.look.*r.member, r.lowest);
    const CommandLine high = parseLook({std::string(r.option) + "=" + r.highText});
    ASSERT_EQ(high.action, CommandAction::Run) << high.error;
    EXPECT_EQ(high.look.*r.member, r.highest);
    expectRefused({r.option, r.below}, r.option, range);
    expectRefused({r.option, r.above}, r.option, range);
  }
}

// Spellings that are unusual but valid: a point with no digits after it or none before it, leading
// zeros, a minus zero, and whole numbers with nothing but zeros after the point.
TEST(LookOptions, ValuesAsADialogWritesThem) {
  const struct {
    std::vector<std::string> args;
    // Each case sets one of the two member pointers and leaves the other null, which tells the
    // loop below what to compare.
    float Look::*decimal;
    int Look::*whole;
    float expected;
  } cases[] = {
      {{"--fade", "0.5"}, &Look::blankingPercentage, nullptr, 0.5f},
      {{"--speed", "1.25"}, &Look::mainSpeed, nullptr, 1.25f},
      {{"--camera-z", "-3"}, &Look::cameraZ, nullptr, -3.0f},
      {{"--size", "2."}, &Look::objectSize, nullptr, 2.0f},
      {{"--size", ".5"}, &Look::objectSize, nullptr, 0.5f},
      {{"--fade", "0.05"}, &Look::blankingPercentage, nullptr, 0.05f},
      {{"--tessellation", "4"}, nullptr, &Look::tessellation, 4},
      {{"--tessellation", "4.0"}, nullptr, &Look::tessellation, 4},
      {{"--tessellation", "40.000"}, nullptr, &Look::tessellation, 40},
      {{"--letterbox", "-0"}, nullptr, &Look::letterbox, 0},
      {{"--petals=007"}, &Look::petalFactor, nullptr, 7 / 20.0f},
      {{"--petals", "12.00"}, &Look::petalFactor, nullptr, 12 / 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = parseLook(c.args);
    ASSERT_EQ(line.action, CommandAction::Run) << line.error;
    if (c.decimal != nullptr) {
      EXPECT_EQ(line.look.*c.decimal, c.expected);
    } else {
      // expected is a float for both kinds, so it is cast back here; the small whole numbers in
      // the cases survive that exactly.
      EXPECT_EQ(line.look.*c.whole, static_cast<int>(c.expected));
    }
  }
}

TEST(LookOptions, MalformedValuesOfEachKindAreRefusedNamingTheRange) {
  // 4.5 and 4.01 are refused although 4.0 is accepted, because a fraction other than zero would be
  // lost. Exponents, hex, a plus sign and spaces around the number are refused as well, and
  // 9999999999999 does not fit a 32-bit int.
  const char* wholeBad[] = {"4.5", "4.01", "abc", "1e", "1e2", "",  "nan",           "inf", "0x4",
                            " 4",  "4 ",   "4,0", "+",  "-",   ".", "9999999999999", "+4"};
  for (const char* bad : wholeBad) {
    expectRefused({"--tessellation", bad}, "--tessellation", "3 to 100");
  }
  // Several of these, such as inf, nan, 0x1, 1e2, +1 and a leading space, would be read by the C
  // library's strtof. The options take a narrower form: digits, at most one point and at most one
  // minus sign.
  const char* decimalBad[] = {"abc",  "1e",       "1e2", "",    "nan", "NaN", "inf",
                              "-inf", "infinity", "0x1", "1,5", ".",   "-",   "1.2.3",
                              " 1",   "1 ",       "--1", "1f",  "+1"};
  for (const char* bad : decimalBad) {
    expectRefused({"--size", bad}, "--size", "0.1 to 5");
  }
  // A number too long for a float is out of range, not a crash.
  expectRefused({"--size", std::string(60, '9')}, "--size", "0.1 to 5");
  // The words must match exactly, including case and spaces, and the stored numbers 0 and 2 are
  // not accepted in their place.
  const char* wordBad[] = {"Fill", "", "0", "2", "point", "fill ", "lines,points"};
  for (const char* bad : wordBad) {
    expectRefused({"--polygon-mode", bad}, "--polygon-mode", "fill, lines or points");
  }
  // A missing value, last on the line, also names the range.
  expectRefused({"--petals"}, "--petals", "1 to 100");
  expectRefused({"--fade"}, "--fade", "0.01 to 1");
  expectRefused({"--polygon-mode"}, "--polygon-mode", "fill, lines or points");
}

// The order of the words in the help is also the order of their numbers, starting from 0.
TEST(LookOptions, PolygonModeWords) {
  const struct {
    const char* word;
    int mode;
  } cases[] = {{"fill", 0}, {"lines", 1}, {"points", 2}};
  for (const auto& c : cases) {
    const CommandLine line = parseLook({"--polygon-mode", c.word});
    ASSERT_EQ(line.action, CommandAction::Run) << line.error;
    EXPECT_EQ(line.look.polygonMode, c.mode) << c.word;
  }
}

TEST(LookOptions, SwitchesAndTheirNoFormsTakeNoValue) {
  for (const SwitchRow& r : kSwitchRows) {
    SCOPED_TRACE(r.on);
    EXPECT_EQ(parseLook({r.on}).look.*r.member, r.onValue);
    // The switch members are 0 or 1, so the no- form must store the opposite of onValue: 1 for
    // --no-trails and 0 for --no-stars.
    EXPECT_EQ(parseLook({r.off}).look.*r.member, !r.onValue);
    // Adding 1 to the pointer skips the first dash, so --trails is tried as -trails.
    EXPECT_EQ(parseLook({std::string(r.on + 1)}).look.*r.member, r.onValue);
    EXPECT_EQ(parseLook({std::string(r.off + 1)}).look.*r.member, !r.onValue);
    // The second form ends in an equals sign with nothing after it, which must be refused like any
    // other value.
    for (const std::string& bad : {std::string(r.on) + "=1", std::string(r.off) + "="}) {
      const CommandLine line = parseLook({bad});
      EXPECT_EQ(line.action, CommandAction::UsageError) << bad;
      EXPECT_NE(std::string(line.error).find("takes no value"), std::string::npos) << line.error;
    }
  }
  // No "--no-" form of the valued options, and no other number of dashes.
  for (const char* bad : {"--no-fade", "--no-petals", "---trails", "--notrails", "--no-max-fps"}) {
    EXPECT_EQ(parseLook({bad}).action, CommandAction::UsageError) << bad;
  }
}

TEST(LookOptions, OneDashFormsAsDaemonsWriteThem) {
  // Look options are mixed with options for the window and the frame rate, which end up in
  // line.start and not in line.look. An option that took one word too many or too few would upset
  // all those after it.
  const CommandLine line =
      parseLook({"-root", "-tessellation", "40", "-fade=0.05", "-no-stars", "-polygon-mode",
                 "points", "-fps", "-max-fps", "30", "-letterbox", "4.0"});
  ASSERT_EQ(line.action, CommandAction::Run) << line.error;
  EXPECT_EQ(line.look.tessellation, 40);
  // Checked after the equals form with one dash, where the value is part of the same word.
  EXPECT_EQ(line.look.blankingPercentage, 0.05f);
  EXPECT_EQ(line.look.starsOn, 0);
  EXPECT_EQ(line.look.polygonMode, 2);
  EXPECT_EQ(line.look.letterbox, 4);
  EXPECT_TRUE(line.start.fps);
  EXPECT_EQ(line.start.maxFps, 30);
  EXPECT_EQ(line.start.given, GivenWindow::Root);
  // A refusal names the option as the table spells it.
  expectRefused({"-tessellation", "2"}, "--tessellation", "3 to 100");
  // GLUT's options keep their one dash only.
  EXPECT_EQ(parseLook({"--sync"}).action, CommandAction::UsageError);
}

// Each option is given twice in different forms, since all the forms set the same member: 7 petals
// are replaced by 9, giving 0.45, and --no-trails after --trails puts blanking back to 1.
TEST(LookOptions, TheLastOfTwoWins) {
  const CommandLine line = parseLook({"--petals", "7", "--no-stars", "--fade", "0.2", "--petals=9",
                                      "--stars", "-fade", "0.3", "--trails", "--no-trails",
                                      "--polygon-mode", "lines", "--polygon-mode", "fill"});
  ASSERT_EQ(line.action, CommandAction::Run) << line.error;
  EXPECT_EQ(line.look.petalFactor, 9 / 20.0f);
  EXPECT_EQ(line.look.starsOn, 1);
  EXPECT_EQ(line.look.blankingPercentage, 0.3f);
  EXPECT_EQ(line.look.blanking, 1);
  EXPECT_EQ(line.look.polygonMode, 0);
}

// The strength and the distance are values only: trails and fog stay as
// their own switches leave them.
TEST(LookOptions, FadeAndFogDistanceTurnNothingOn) {
  const CommandLine line = parseLook({"--fade", "0.05", "--fog-distance", "1"});
  ASSERT_EQ(line.action, CommandAction::Run) << line.error;
  // Blanking 1 is trails off and fogOn 0 is fog off, the defaults of both, while the two values
  // given are still kept for when the switches are turned on.
  EXPECT_EQ(line.look.blanking, 1);
  EXPECT_EQ(line.look.fogOn, 0);
  EXPECT_EQ(line.look.blankingPercentage, 0.05f);
  EXPECT_EQ(line.look.fogDistance, 1.0f);
}

}  // namespace
