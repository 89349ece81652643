// The user's orvel.conf as text: read over a look, rewritten with a look
// kept in it, and the look as a command line.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "command_line_support.h"
#include "platform/look_file.h"
#include "settings/look.h"

namespace {

// Every member, compared exactly: a look kept must come back as it was.
void expectSameLook(const Look& a, const Look& b) {
  // Going by the program's own table means a new option is compared here without a change, but a
  // Look member with no row is not compared at all.
  for (const LookOption& row : kLookOptions) {
    // A row points at either an int member or a float one, and a null whole pointer means the
    // decimal one is set. Dereferencing the wrong one would be undefined.
    if (row.whole != nullptr) {
      EXPECT_EQ(a.*row.whole, b.*row.whole) << row.option;
    } else {
      // EXPECT_EQ on floats allows no tolerance, so a value that loses its last bit in writing or
      // reading fails.
      EXPECT_EQ(a.*row.decimal, b.*row.decimal) << row.option;
    }
  }
}

// One text read over a default Look. The text may hold several lines, and the line numbers in the
// expected warnings count from 1 within it.
struct ReadCase {
  const char* name;
  std::string text;
  std::function<void(Look&)> expected;  // the defaults changed as the text should
  std::vector<std::string> warnings;    // each one's text after "orvel: "
};

// The texts are given the file name F by the test, which is why the warnings begin with F and a
// line number.
const ReadCase kReadCases[] = {
    {"empty", "", [](Look&) {}, {}},
    {"comments and blanks", "# my look\n\n   \n\t# indented\n", [](Look&) {}, {}},
    {"spaces around =",
     "petals = 7\nletterbox=4\n  fov   =  60  \n",
     [](Look& l) {
       // The petal count is kept as a factor of 20 petals, so 7 becomes 0.35. Writing the same
       // float division here keeps the exact comparison fair.
       l.petalFactor = 7 / 20.0f;
       l.letterbox = 4;
       l.fovDegrees = 60;
     },
     {}},
    {"both switch forms",
     "no-stars\ntrails\nfog\nno-lighting\n",
     [](Look& l) {
       l.starsOn = 0;
       // Trails run the other way round from the other switches: trails on means blanking is 0.
       l.blanking = 0;
       l.fogOn = 1;
       l.lightingOn = 0;
     },
     {}},
    {"a word and decimals",
     "polygon-mode = lines\nfade = 0.25\ncamera-z = -1.5\n",
     [](Look& l) {
       l.polygonMode = 1;
       l.blankingPercentage = 0.25f;
       l.cameraZ = -1.5f;
     },
     {}},
    {"a comment after a setting",
     "letterbox = 3 # bars\nno-stars# none\n",
     [](Look& l) {
       l.letterbox = 3;
       // The hash ends the setting even with no space before it, as in the second line of this
       // text.
       l.starsOn = 0;
     },
     {}},
    {"CRLF endings",
     "petals = 7\r\nno-stars\r\n\r\n",
     [](Look& l) {
       l.petalFactor = 7 / 20.0f;
       l.starsOn = 0;
     },
     {}},
    {"no final newline", "letterbox = 2", [](Look& l) { l.letterbox = 2; }, {}},
    {"the last wins",
     "letterbox = 2\nstars\nletterbox = 5\nno-stars\n",
     [](Look& l) {
       l.letterbox = 5;
       l.starsOn = 0;
     },
     {}},
    {"bad lines warn, the rest applies",
     "petals = 500\nletterbox = 4\nbogus = 1\nno-stars\nfade = abc\ntrails = 1\nfov\n"
     "window\n--petals = 3\npolygon-mode = round\n",
     [](Look& l) {
       // Of the ten lines only the second and fourth are good. The other eight each give a warning
       // and leave their member at its default, and reading goes on after each.
       l.letterbox = 4;
       l.starsOn = 0;
     },
     {"F:1: petals needs a whole number from 1 to 100, not '500'", "F:3: unknown setting 'bogus'",
      "F:5: fade needs a number from 0.01 to 1, not 'abc'", "F:6: trails takes no value",
      "F:7: fov needs a value: a whole number from 5 to 178", "F:8: unknown setting 'window'",
      "F:9: unknown setting '--petals'",
      "F:10: polygon-mode needs fill, lines or points, not 'round'"}},
    {"a bad value stays out of the look",
     "letterbox = 4\nletterbox = 9\n",
     [](Look& l) { l.letterbox = 4; },
     {"F:2: letterbox needs a whole number from 0 to 6, not '9'"}},
    {"control bytes in a value are escaped",
     "petals = \x1b[2J\n",
     [](Look&) {},
     {"F:1: petals needs a whole number from 1 to 100, not '\\x1b[2J'"}},
};

TEST(LookFile, ReadsEachFileOverTheLook) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    Look read;
    // readLookText changes the look in place and returns its complaints, so a bad line is never a
    // reason to stop.
    const std::vector<std::string> warnings = readLookText(c.text, "F", read);
    Look expected;
    c.expected(expected);
    expectSameLook(read, expected);
    // The sizes must match before the loop indexes both vectors, so this is an ASSERT and not an
    // EXPECT.
    ASSERT_EQ(warnings.size(), c.warnings.size());
    for (size_t i = 0; i < warnings.size(); ++i) EXPECT_EQ(warnings[i], "orvel: " + c.warnings[i]);
  }
}

// Reading starts from the look it is given, not from the defaults: fog stays on because the text
// does not mention it.
TEST(LookFile, ReadsOverWhatCameBefore) {
  Look base;
  base.letterbox = 3;
  base.fogOn = 1;
  readLookText("letterbox = 1\n", "F", base);
  EXPECT_EQ(base.letterbox, 1);
  EXPECT_EQ(base.fogOn, 1);
}

TEST(LookFile, NamesTheFileEscaped) {
  Look read;
  // A line break in the file's name must come out as a backslash and an n, or one warning would
  // spread over two lines.
  const std::vector<std::string> warnings = readLookText("bogus\n", "~/a\nb.conf", read);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "orvel: ~/a\\nb.conf:1: unknown setting 'bogus'");
}

// The change is made to a default Look, and writing that look over oldText must give newText byte
// for byte.
struct WriteCase {
  const char* name;
  std::string oldText;
  std::function<void(Look&)> change;
  std::string newText;
};

const WriteCase kWriteCases[] = {
    {"a new file holds only what differs", "",
     [](Look& l) {
       // Letterbox is 0 and stars are on by default, so both differ and get a line. A switch is
       // written by its name alone, with no equals sign.
       l.letterbox = 4;
       l.starsOn = 0;
     },
     "letterbox = 4\nno-stars\n"},
    {"the defaults leave an empty file", "", [](Look&) {}, ""},
    {"the user's lines stay, the settings are rewritten where they stand",
     "# my look\n\nletterbox = 2   # bars\nmystery = 3\nstars\n# end\n",
     [](Look& l) {
       // A rewritten line is replaced whole, so the remark after letterbox goes with it, while the
       // unknown setting and the comment lines stay as they were.
       l.letterbox = 4;
       l.starsOn = 0;
     },
     "# my look\n\nletterbox = 4\nmystery = 3\nno-stars\n# end\n"},
    {"a setting back at its default goes", "# top\nletterbox = 2\nfog\n",
     [](Look& l) { l.fogOn = 1; }, "# top\nfog\n"},
    {"missing settings are added at the end, after a last line with no end", "# mine",
     [](Look& l) { l.petalFactor = 7 / 20.0f; }, "# mine\npetals = 7\n"},
    {"CRLF lines keep their ends, added ones take the file's", "# mine\r\nletterbox = 1\r\n",
     [](Look& l) {
       l.letterbox = 2;
       l.fogOn = 1;
     },
     "# mine\r\nletterbox = 2\r\nfog\r\n"},
    {"a repeated setting is written once, where it first stands",
     "letterbox = 1\n# between\nletterbox = 3\n", [](Look& l) { l.letterbox = 5; },
     "letterbox = 5\n# between\n"},
    {"a bad line of a setting is a setting's line", "petals = 500\nbogus = 500\n",
     [](Look& l) { l.petalFactor = 9 / 20.0f; }, "petals = 9\nbogus = 500\n"},
    {"the no- form is rewritten to the form that holds", "no-trails\n",
     [](Look& l) { l.blanking = 0; }, "trails\n"},
    {"a decimal as few digits as read back", "",
     [](Look& l) {
       // The nearest float to 1.3 is really about 1.29999995, yet 1.3 reads back as that same
       // float, so no more digits are written.
       l.objectSize = 1.3f;
       l.fogDistance = 0.01f;
       l.polygonMode = 2;
     },
     "size = 1.3\nfog-distance = 0.01\npolygon-mode = points\n"},
};

TEST(LookFile, WritesTheLookKeepingTheUsersLines) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.name);
    Look look;
    c.change(look);
    EXPECT_EQ(writeLookText(c.oldText, look), c.newText);
  }
}

// A look within every row's range, as a person could make it.
Look randomLook(std::mt19937& random) {
  Look look;
  for (const LookOption& row : kLookOptions) {
    // The kind tells which member pointer and which pair of bounds in the row apply.
    switch (row.kind) {
      case LookKind::Whole:
      case LookKind::Word:
      case LookKind::Switch:
        // uniform_int_distribution includes both ends, so the highest value of a range can come up
        // too.
        look.*row.whole =
            std::uniform_int_distribution<int>(row.wholeLowest, row.wholeHighest)(random);
        break;
      case LookKind::Count:
        // A count has to be drawn as a whole number and then divided. The file holds only the
        // whole number, so a factor between two counts, such as 0.36 with 20 to the unit, could
        // not come back exactly.
        look.*row.decimal = static_cast<float>(std::uniform_int_distribution<int>(
                                row.wholeLowest, row.wholeHighest)(random)) /
                            row.perUnit;
        break;
      case LookKind::Decimal:
        look.*row.decimal = std::uniform_real_distribution<float>(row.lowest, row.highest)(random);
        break;
    }
  }
  return look;
}

TEST(LookFile, RandomLooksComeBackWhole) {
  // The fixed seed gives the same looks on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(20261231);
  const std::string userText = "# kept by hand\nmystery = 1\n\n";
  for (int i = 0; i < 2000; ++i) {
    const Look look = randomLook(random);
    // The trace is the look's command line, which shows the failing look in a form that can be
    // run.
    SCOPED_TRACE(lookCommandLine(look));
    // Through the file, twice: the second write finds the first's lines.
    const std::string once = writeLookText(userText, look);
    Look read;
    // A second warning would mean that a line just written cannot be read back.
    ASSERT_EQ(readLookText(once, "F", read).size(), 1u);  // mystery only
    expectSameLook(read, look);
    // Writing the same look again must change nothing, or the file would shift with each save.
    EXPECT_EQ(writeLookText(once, look), once);
    // Finding the text at position 0 means the user's lines still stand first and unchanged, with
    // the settings added after them.
    EXPECT_EQ(once.rfind(userText, 0), 0u);
    // Through the command line, as --print-look prints it.
    Look fromLine;
    std::string error;
    ASSERT_TRUE(readLookCommandLine(lookCommandLine(look), fromLine, error)) << error;
    expectSameLook(fromLine, look);
  }
}

// Only members that differ from the defaults are printed, in the table's order. The stored values
// turn back into options: a petal factor of 0.35 prints as 7, and blanking 0 as --trails.
TEST(LookFile, CommandLineHoldsWhatDiffers) {
  Look look;
  EXPECT_EQ(lookCommandLine(look), "orvel");
  look.petalFactor = 7 / 20.0f;
  look.letterbox = 4;
  look.starsOn = 0;
  look.blanking = 0;
  look.polygonMode = 1;
  EXPECT_EQ(lookCommandLine(look),
            "orvel --petals 7 --trails --letterbox 4 --no-stars --polygon-mode lines");
}

// The line printed, given back as the arguments, reads as the same look.
TEST(LookFile, CommandLineReadsBackAsArguments) {
  Look look;
  look.arrowY = 0.1f;
  look.cameraZ = -4.75f;
  look.shininess = 127.5f;
  look.fogOn = 1;
  const std::string line = lookCommandLine(look);
  std::vector<std::string> words;
  // Splits at single spaces, which is enough because no option or value printed here holds one. At
  // the last word space becomes line.size(), so the next start lies past the end and the loop
  // stops.
  for (size_t start = 0, space = 0; start <= line.size(); start = space + 1) {
    space = line.find(' ', start);
    if (space == std::string::npos) space = line.size();
    words.push_back(line.substr(start, space - start));
  }
  words.erase(words.begin());  // parseWords puts "orvel" back
  const CommandLine parsed = parseWords(words);
  ASSERT_EQ(parsed.action, CommandAction::Run) << parsed.error;
  expectSameLook(parsed.look, look);
}

TEST(LookFile, RefusesALineThatIsNotALook) {
  // Each line fails in its own way: nothing at all, another program name, an option that is not
  // part of the look, a value out of range, a missing value, and a value given to a switch.
  const char* const kBad[] = {"",
                              "xorvel --petals 3",
                              "orvel --window",
                              "orvel --petals 500",
                              "orvel --petals",
                              "orvel --stars=1"};
  for (const char* line : kBad) {
    SCOPED_TRACE(line);
    Look look;
    std::string error;
    EXPECT_FALSE(readLookCommandLine(line, look, error));
    EXPECT_FALSE(error.empty());
    // The message must stay on one line, as the warnings do.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

struct PathCase {
  const char *xdg, *home, *path;
};

// An empty variable counts as unset, so the home directory is used in both cases. With neither to
// go by, the path is empty.
TEST(LookFile, ConfigPathFollowsTheBaseDirectoryRules) {
  const PathCase kCases[] = {
      {"/x/conf", "/home/a", "/x/conf/orvel/orvel.conf"},
      {nullptr, "/home/a", "/home/a/.config/orvel/orvel.conf"},
      {"", "/home/a", "/home/a/.config/orvel/orvel.conf"},
      {nullptr, nullptr, ""},
      {"", "", ""},
  };
  for (const PathCase& c : kCases) {
    EXPECT_EQ(defaultConfigPath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(LookFile, ShownPathWritesHomeAsTilde) {
  EXPECT_EQ(shownPath("/home/a/.config/orvel/orvel.conf", "/home/a"), "~/.config/orvel/orvel.conf");
  EXPECT_EQ(shownPath("/home/a/.config/orvel/orvel.conf", "/home/a/"),
            "~/.config/orvel/orvel.conf");
  // The home directory has to match up to a slash: /home/ab merely begins with the same letters as
  // /home/a and is left alone.
  EXPECT_EQ(shownPath("/home/ab/orvel.conf", "/home/a"), "/home/ab/orvel.conf");
  // With no home directory known, the path comes back unchanged.
  EXPECT_EQ(shownPath("/tmp/orvel.conf", nullptr), "/tmp/orvel.conf");
}

}  // namespace
