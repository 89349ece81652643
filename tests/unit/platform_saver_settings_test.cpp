// packaging/orvel.xml, the settings file of XScreenSaver's dialog, against
// the program: every command line the dialog can write parses, and every
// widget left at its default gives the program's default. The dialog's
// rules: a <number> at its default is left off the line; a <boolean> with
// arg-set starts unchecked and one with arg-unset checked, its argument
// written when it leaves that state; a <select> writes its option's
// arg-set, and the option without one is the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_line_support.h"
#include "platform/command_line.h"
#include "platform/saver_rules.h"
#include "settings/look.h"

namespace {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  int select = -1;  // for an <option>: the index of its <select> among the elements
};

// The start tags of an XML text with their attributes, in order; enough
// for a settings file (no entities in the attributes used here).
std::vector<Element> startTags(const std::string& text) {
  std::vector<Element> out;
  int openSelect = -1;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    std::string tag = text.substr(at + 1, end - at - 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      if (tag == "/select") openSelect = -1;
      continue;
    }
    if (tag.back() == '/') tag.pop_back();
    Element e;
    size_t i = tag.find_first_of(" \n\t");
    e.name = tag.substr(0, i);
    while (i != std::string::npos) {
      const size_t nameStart = tag.find_first_not_of(" \n\t", i);
      if (nameStart == std::string::npos) break;
      const size_t equals = tag.find('=', nameStart);
      const size_t open = tag.find('"', equals);
      const size_t close = tag.find('"', open + 1);
      if (equals == std::string::npos || open == std::string::npos || close == std::string::npos) {
        ADD_FAILURE() << "attribute without a quoted value in <" << tag << ">";
        break;
      }
      e.attributes[tag.substr(nameStart, equals - nameStart)] =
          tag.substr(open + 1, close - open - 1);
      i = close + 1;
    }
    if (e.name == "option") e.select = openSelect;
    if (e.name == "select") openSelect = static_cast<int>(out.size());
    out.push_back(e);
  }
  return out;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const LookOption* lookRow(const std::string& option) {
  for (const LookOption& row : kLookOptions) {
    if (option == row.option) return &row;
  }
  return nullptr;
}

const std::vector<Element>& entry() {
  static const std::vector<Element> tags =
      startTags(readFile(ORVEL_SOURCE_DIR "/packaging/orvel.xml"));
  return tags;
}

std::string commandArguments() {
  for (const Element& e : entry()) {
    if (e.name == "command") return e.attributes.at("arg");
  }
  return "";
}

// The dialog's line: the command's arguments and the widget's words.
CommandLine dialogLine(const std::string& widgetWords) {
  return parseWords(words(commandArguments() + " " + widgetWords));
}

// Every member a look option sets, compared as its row keeps it (a count
// as its factor).
bool sameLook(const Look& a, const Look& b) {
  for (const LookOption& row : kLookOptions) {
    if (row.decimal != nullptr ? a.*row.decimal != b.*row.decimal : a.*row.whole != b.*row.whole) {
      return false;
    }
  }
  return true;
}

// The line with the widget's argument changes something from the line
// without it: the look, the frame-rate line or the title.
bool changesTheStart(const CommandLine& with, const CommandLine& without) {
  return !sameLook(with.look, without.look) || with.start.fps != without.start.fps ||
         showsTitle(with.start) != showsTitle(without.start);
}

std::string replaceValue(std::string arg, const std::string& value) {
  const size_t at = arg.find('%');
  if (at != std::string::npos) arg.replace(at, 1, value);
  return arg;
}

std::string twoPlaces(const std::string& text) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::stod(text));
  return buffer;
}

// The dialog's widgets by the option each writes.
const std::set<std::string> kSliders = {"--delay", "--tessellation", "--petals", "--size",
                                        "--speed", "--rotate-speed", "--fov",    "--letterbox"};
const std::set<std::string> kBoxes = {"--fps", "--title", "--no-stars", "--no-textures",
                                      "--no-lighting"};
// By the first word of their entries' arguments.
const std::set<std::string> kMenus = {"--polygon-mode", "--trails", "--fog"};

TEST(SaverSettings, TheEntryOffersTheLooksItShould) {
  std::set<std::string> sliders, boxes, menus;
  for (const Element& e : entry()) {
    const auto arg = [&](const char* key) {
      const auto found = e.attributes.find(key);
      return found == e.attributes.end() ? std::string() : words(found->second).at(0);
    };
    if (e.name == "number") sliders.insert(arg("arg"));
    if (e.name == "boolean") boxes.insert(arg("arg-set") + arg("arg-unset"));
    if (e.name == "option" && e.attributes.count("arg-set") != 0) menus.insert(arg("arg-set"));
  }
  EXPECT_EQ(sliders, kSliders);
  EXPECT_EQ(boxes, kBoxes);
  EXPECT_EQ(menus, kMenus);
  EXPECT_EQ(commandArguments(), "--root");
  ASSERT_EQ(dialogLine("").action, CommandAction::Run);
}

TEST(SaverSettings, EverySliderParsesAtItsEndsAndItsDefaultIsTheProgramsDefault) {
  const CommandLine plain = dialogLine("");
  int sliders = 0;
  for (const Element& e : entry()) {
    if (e.name != "number") continue;
    ++sliders;
    const std::string arg = e.attributes.at("arg");
    SCOPED_TRACE(arg);
    ASSERT_NE(arg.find('%'), std::string::npos);
    const std::string low = e.attributes.at("low"), high = e.attributes.at("high"),
                      fallback = e.attributes.at("default");
    EXPECT_LE(std::stod(low), std::stod(fallback));
    EXPECT_LE(std::stod(fallback), std::stod(high));
    // As written in the file, and with two decimals as a dialog may print them.
    for (const std::string& value : {low, fallback, high, twoPlaces(low), twoPlaces(high)}) {
      const CommandLine line = dialogLine(replaceValue(arg, value));
      EXPECT_EQ(line.action, CommandAction::Run) << value << ": " << line.error;
    }
    // Left off the line at its default, so the default must be the
    // program's own.
    const CommandLine atDefault = dialogLine(replaceValue(arg, fallback));
    const LookOption* row = lookRow(words(arg)[0]);
    if (row != nullptr) {
      // Over the option's whole range, and in decimal steps where the
      // option takes decimals: the dialog makes a slider of whole steps
      // unless one of its three numbers is written with a point.
      const bool decimal = row->kind == LookKind::Decimal;
      // Read as the program reads a bound, in a float.
      EXPECT_EQ(std::stof(low), decimal ? row->lowest : static_cast<float>(row->wholeLowest));
      EXPECT_EQ(std::stof(high), decimal ? row->highest : static_cast<float>(row->wholeHighest));
      const bool pointed = (low + high + fallback).find('.') != std::string::npos;
      EXPECT_EQ(pointed, decimal) << "decimal steps for a decimal option only";
    }
    if (words(arg)[0] == "--delay") {
      EXPECT_EQ(framePeriodFor(atDefault.start), kGivenWindowDelayUs);
      EXPECT_NE(framePeriodFor(dialogLine(replaceValue(arg, low)).start), kGivenWindowDelayUs)
          << "the slider moves nothing";
    } else {
      EXPECT_TRUE(sameLook(atDefault.look, plain.look)) << "default " << fallback;
      EXPECT_FALSE(
          sameLook(dialogLine(replaceValue(arg, fallback == low ? high : low)).look, plain.look))
          << "the slider moves nothing";
    }
  }
  EXPECT_EQ(static_cast<size_t>(sliders), kSliders.size()) << "one slider an option";
}

// What the dialog shows of the entry: its title from the credits line, the
// OpenGL mark and the updater the stock GL hacks carry.
TEST(SaverSettings, TheEntryIsMarkedAsTheStockGlHacksAre) {
  const std::string text = readFile(ORVEL_SOURCE_DIR "/packaging/orvel.xml");
  const Element& top = entry().at(0);
  ASSERT_EQ(top.name, "screensaver");
  EXPECT_EQ(top.attributes.at("name"), "orvel");
  EXPECT_EQ(top.attributes.at("gl"), "yes");
  int updaters = 0;
  for (const Element& e : entry()) updaters += e.name == "xscreensaver-updater" ? 1 : 0;
  EXPECT_EQ(updaters, 1);
  // The description's last line: "Written by NAMES; YEAR."
  const size_t end = text.find("</_description>");
  ASSERT_NE(end, std::string::npos);
  const size_t lineEnd = text.find_last_not_of(" \n", end - 1);
  const size_t lineStart = text.rfind('\n', lineEnd) + 1;
  const std::string credits = text.substr(lineStart, lineEnd + 1 - lineStart);
  SCOPED_TRACE(credits);
  ASSERT_EQ(credits.rfind("Written by ", 0), 0u);
  const size_t semicolon = credits.rfind("; ");
  ASSERT_NE(semicolon, std::string::npos);
  const std::string year = credits.substr(semicolon + 2);
  ASSERT_EQ(year.size(), 5u);
  EXPECT_EQ(year.back(), '.');
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(year[i] >= '0' && year[i] <= '9');
  EXPECT_GE(std::stoi(year), 2026);
}

// A value that does nothing without its switch comes with it: no widget
// can show a fade without trails, or a fog distance without fog.
TEST(SaverSettings, NoWidgetSetsAValueItsSwitchLeavesUnused) {
  const struct {
    const char* value;
    const char* needs;
  } pairs[] = {{"--fade", "--trails"}, {"--fog-distance", "--fog"}};
  int seen = 0;
  for (const Element& e : entry()) {
    for (const char* key : {"arg", "arg-set", "arg-unset"}) {
      const auto found = e.attributes.find(key);
      if (found == e.attributes.end()) continue;
      const std::vector<std::string> w = words(found->second);
      for (const auto& p : pairs) {
        if (std::find(w.begin(), w.end(), p.value) == w.end()) continue;
        ++seen;
        EXPECT_NE(std::find(w.begin(), w.end(), p.needs), w.end()) << found->second;
      }
    }
  }
  EXPECT_GE(seen, 2) << "the fade and the fog distance each have a widget";
}

TEST(SaverSettings, EveryCheckBoxSetAndUnsetParsesAndStartsAtTheDefault) {
  const CommandLine plain = dialogLine("");
  int boxes = 0;
  for (const Element& e : entry()) {
    if (e.name != "boolean") continue;
    ++boxes;
    const bool startsUnchecked = e.attributes.count("arg-set") != 0;
    ASSERT_NE(startsUnchecked, e.attributes.count("arg-unset") != 0)
        << e.attributes.at("id") << ": arg-set or arg-unset, one of them";
    const std::string arg = e.attributes.at(startsUnchecked ? "arg-set" : "arg-unset");
    SCOPED_TRACE(arg);
    // Its state at the start writes nothing; the other state writes arg,
    // which must change the start: else the box would show the wrong state.
    const CommandLine moved = dialogLine(arg);
    ASSERT_EQ(moved.action, CommandAction::Run) << moved.error;
    EXPECT_TRUE(changesTheStart(moved, plain));
  }
  EXPECT_EQ(static_cast<size_t>(boxes), kBoxes.size()) << "one box an option";
}

TEST(SaverSettings, EveryMenuEntryParsesAndTheOneWithoutArgumentsIsTheDefault) {
  const CommandLine plain = dialogLine("");
  std::map<int, int> defaults;  // select -> entries without arg-set
  std::vector<Look> looks;
  for (const Element& e : entry()) {
    if (e.name != "option") continue;
    ASSERT_GE(e.select, 0) << "an <option> outside a <select>";
    if (defaults.count(e.select) == 0) defaults[e.select] = 0;
    const auto set = e.attributes.find("arg-set");
    if (set == e.attributes.end()) {
      ++defaults[e.select];
      continue;
    }
    SCOPED_TRACE(set->second);
    const CommandLine line = dialogLine(set->second);
    ASSERT_EQ(line.action, CommandAction::Run) << line.error;
    EXPECT_TRUE(changesTheStart(line, plain));
    for (const Look& other : looks) EXPECT_FALSE(sameLook(line.look, other));
    looks.push_back(line.look);
  }
  ASSERT_EQ(defaults.size(), kMenus.size());
  for (const auto& d : defaults) EXPECT_EQ(d.second, 1) << "one default entry per menu";
  // An entry for every word of a word option's menu but its default; a
  // menu of a switch and its value offers at least two choices beside off.
  size_t entries = 0;
  for (const LookOption& row : kLookOptions) {
    if (row.kind != LookKind::Word || kMenus.count(row.option) == 0) continue;
    for (int i = 0; row.words[i] != nullptr; ++i) ++entries;
    --entries;
  }
  const size_t switchMenus = kMenus.size() - 1;
  EXPECT_GE(looks.size(), entries + 2 * switchMenus);
}

// Labels are plain words; the help screen keeps its own spellings.
TEST(SaverSettings, LabelsArePlainWords) {
  int labels = 0;
  for (const Element& e : entry()) {
    for (const char* key : {"_label", "_low-label", "_high-label"}) {
      const auto found = e.attributes.find(key);
      if (found == e.attributes.end()) continue;
      ++labels;
      const std::string& label = found->second;
      EXPECT_FALSE(label.empty());
      for (char c : label) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
        EXPECT_TRUE(plain) << "'" << label << "'";
      }
    }
  }
  EXPECT_GE(labels, 8 * 3 + 6 + 3);
}

}  // namespace
