// --help, the manual page's OPTIONS and the README's Options list the same
// options: a new option without its lines in the documents fails here, and
// so does a documented option the program has lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>

#include "command_line_support.h"
#include "platform/command_line.h"
#include "settings/look.h"

namespace {

using Names = std::set<std::string>;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of text between the line starting with `from` and the next
// line starting with `until` (that one left out).
std::string section(const std::string& text, const std::string& from, const std::string& until) {
  std::istringstream in(text);
  std::string line, out;
  bool on = false;
  while (std::getline(in, line)) {
    if (on && line.rfind(until, 0) == 0) break;
    if (line.rfind(from, 0) == 0) on = true;
    if (on) out += line + "\n";
  }
  return out;
}

// Option lines of --help: "  -h, --help   text" and "      --max-fps N   text".
Names helpNames(const std::string& help) {
  Names names;
  std::istringstream in(help);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("  ", 0) != 0) continue;
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-') continue;
    std::istringstream column(line.substr(start, line.find("  ", start) - start));
    std::string word;
    while (column >> word) {
      if (word.back() == ',') word.pop_back();
      if (word[0] == '-') names.insert(word);
    }
  }
  return names;
}

// Item lines of the page's OPTIONS list: ".It Fl h , Fl -help", ".It Fl -max-fps Ar N".
Names manNames(const std::string& page) {
  Names names;
  std::istringstream in(section(page, ".Sh OPTIONS", ".Sh "));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(".It ", 0) != 0) continue;
    std::istringstream words(line);
    std::string word, previous;
    while (words >> word) {
      if (previous == "Fl") names.insert("-" + word);
      previous = word;
    }
  }
  return names;
}

// First cells of the README's Options table: "| `--max-fps N` |", "| `-direct`, `-indirect` |".
Names readmeNames(const std::string& readme) {
  Names names;
  std::istringstream in(section(readme, "## Options", "## "));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
      const size_t end = cell.find('`', at + 1);
      if (end == std::string::npos) break;
      const std::string code = cell.substr(at + 1, end - at - 1);
      if (!code.empty() && code[0] == '-') names.insert(code.substr(0, code.find(' ')));
      at = end;
    }
  }
  return names;
}

TEST(OptionDocuments, HelpManualPageAndReadmeListTheSameOptions) {
  const Names help = helpNames(helpText());
  const Names man = manNames(readFile(ORVEL_SOURCE_DIR "/packaging/orvel.6"));
  const Names readme = readmeNames(readFile(ORVEL_SOURCE_DIR "/README.md"));
  // Every name of the program's and GLUT's options, every look option and
  // every "--no-" form.
  Names expected;
  for (const OwnOption& o : kOwnOptions) {
    for (const char* name : {o.shortName, o.name}) {
      if (name != nullptr) expected.insert(name);
    }
  }
  for (const LookOption& row : kLookOptions) {
    for (const char* name : {row.option, row.offOption}) {
      if (name != nullptr) expected.insert(name);
    }
  }
  EXPECT_EQ(help, expected) << "the readers above lost their way in --help";
  EXPECT_EQ(man, help) << "OPTIONS of packaging/orvel.6";
  EXPECT_EQ(readme, help) << "## Options of README.md";
}

// The text of the page's item whose .It line names `option`, up to the next
// item, with the markup that the checks below step over taken out: ".Fl"
// becomes a dash, ".Cm" goes, "\-" is a minus, lines are joined by spaces.
std::string manItem(const std::string& page, const std::string& option) {
  std::istringstream in(section(page, ".Sh OPTIONS", ".Sh "));
  std::string line, out;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.rfind(".It ", 0) == 0) {
      if (on) break;
      on = line.rfind(".It Fl " + option.substr(1) + " ", 0) == 0 ||
           line == ".It Fl " + option.substr(1);
      continue;
    }
    if (!on) continue;
    if (line.rfind(".Fl ", 0) == 0) line = "-" + line.substr(4);
    if (line.rfind(".Cm ", 0) == 0) line = line.substr(4);
    for (size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
    out += line + " ";
  }
  return out;
}

// The README's row for `option`, backquotes taken out.
std::string readmeRow(const std::string& readme, const std::string& option) {
  std::istringstream in(section(readme, "## Options", "## "));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| `" + option + " ", 0) == 0 || line.rfind("| `" + option + "`", 0) == 0) {
      std::string out;
      for (char c : line) {
        if (c != '`') out += c;
      }
      return out;
    }
  }
  return "";
}

// Each look option's range and default, as the table holds them, are in
// its manual item and its README row.
TEST(OptionDocuments, ManualPageAndReadmeGiveEachLookOptionsRangeAndDefault) {
  const std::string page = readFile(ORVEL_SOURCE_DIR "/packaging/orvel.6");
  const std::string readme = readFile(ORVEL_SOURCE_DIR "/README.md");
  for (const LookOption& row : kLookOptions) {
    SCOPED_TRACE(row.option);
    char range[64] = {};
    if (row.kind == LookKind::Whole || row.kind == LookKind::Count) {
      std::snprintf(range, sizeof range, "from %d to %d", row.wholeLowest, row.wholeHighest);
    } else if (row.kind == LookKind::Decimal) {
      std::snprintf(range, sizeof range, "from %g to %g", static_cast<double>(row.lowest),
                    static_cast<double>(row.highest));
    }
    char fallback[32];
    describeDefault(row, fallback, sizeof fallback);
    const std::string defaultText = std::string("default ") + fallback;
    const std::string item = manItem(page, row.option);
    const std::string line = readmeRow(readme, row.option);
    ASSERT_FALSE(item.empty());
    ASSERT_FALSE(line.empty());
    EXPECT_NE(item.find(range), std::string::npos) << item;
    EXPECT_NE(line.find(range), std::string::npos) << line;
    EXPECT_NE(item.find(defaultText), std::string::npos) << item;
    EXPECT_NE(line.find(defaultText), std::string::npos) << line;
    for (int i = 0; row.kind == LookKind::Word && row.words[i] != nullptr; ++i) {
      EXPECT_NE(item.find(row.words[i]), std::string::npos) << item;
      EXPECT_NE(line.find(row.words[i]), std::string::npos) << line;
    }
  }
}

// The same, with the values written out rather than taken from the table
// under test: a range or default changed in the table and in the
// documents alike still fails here. Beside the manual and the README,
// --help's own line says it as "(3 to 100, default 10)".
TEST(OptionDocuments, SomeLookOptionsRangesAndDefaultsAreTheseInEveryDocument) {
  const std::string page = readFile(ORVEL_SOURCE_DIR "/packaging/orvel.6");
  const std::string readme = readFile(ORVEL_SOURCE_DIR "/README.md");
  const std::string help = helpText();
  const struct {
    const char* option;
    const char* range;
    const char* fallback;
    const char* helpLine;
  } cases[] = {
      {"--tessellation", "from 3 to 100", "default 10", "(3 to 100, default 10)"},
      {"--petals", "from 1 to 100", "default 20", "(1 to 100, default 20)"},
      {"--fov", "from 5 to 178", "default 90", "(5 to 178, default 90)"},
      {"--fade", "from 0.01 to 1", "default 0.5", "(0.01 to 1, default 0.5)"},
      {"--letterbox", "from 0 to 6", "default 0", "(0 to 6, default 0)"},
      {"--shininess", "from 0 to 128", "default 50", "(0 to 128, default 50)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string item = manItem(page, c.option);
    const std::string line = readmeRow(readme, c.option);
    ASSERT_FALSE(item.empty());
    ASSERT_FALSE(line.empty());
    EXPECT_NE(item.find(c.range), std::string::npos) << item;
    EXPECT_NE(item.find(c.fallback), std::string::npos) << item;
    EXPECT_NE(line.find(c.range), std::string::npos) << line;
    EXPECT_NE(line.find(c.fallback), std::string::npos) << line;
    const size_t at = help.find(std::string("  ") + c.option + " ");
    ASSERT_NE(at, std::string::npos);
    const std::string helpRow = help.substr(at, help.find('\n', at) - at);
    EXPECT_NE(helpRow.find(c.helpLine), std::string::npos) << helpRow;
  }
}

// The readers themselves, on small documents: each finds exactly what is
// listed, so the comparison above cannot pass on three empty sets.
TEST(OptionDocuments, ReadersFindTheOptionsOfEachFormat) {
  EXPECT_EQ(helpNames("Usage: x\n  -h, --help    text\n      --max-fps N   at most -5\n"
                      "prose with --ignored\n"),
            (Names{"-h", "--help", "--max-fps"}));
  EXPECT_EQ(manNames(".Sh DESCRIPTION\n.It Fl nope\n.Sh OPTIONS\n.It Fl h , Fl -help\n"
                     "Text with\n.Fl -prose\n.It Fl -max-fps Ar N\n.Sh KEYS\n.It Fl later\n"),
            (Names{"-h", "--help", "--max-fps"}));
  EXPECT_EQ(readmeNames("## Install\n| `-x` | no |\n## Options\n| option | does |\n"
                        "| `-direct`, `-indirect` | both |\n| `--max-fps N` | `-not` |\n"
                        "## Controls\n| `-y` | no |\n"),
            (Names{"-direct", "-indirect", "--max-fps"}));
}

}  // namespace
