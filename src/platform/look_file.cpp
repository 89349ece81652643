// The look kept as text. One table (settings/look.h) names every setting,
// so the file, the command line and --print-look can never disagree about
// a name, a range or a default.
#include "platform/look_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/terminal_text.h"
#include "platform/look_options.h"

namespace {

const char* settingName(const char* option) {
  return option + 2;  // every look option is spelt with two dashes
}

// A decimal with as few digits after the point as read back to the very
// same float, in fixed notation: the reader takes no exponent.
std::string decimalText(float value) {
  char buffer[64];
  for (int digits = 0; digits <= 40; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

bool atDefault(const LookOption& row, const Look& look) {
  static const Look defaults;
  switch (row.kind) {
    case LookKind::Count:
      return lookCount(row, look) == lookCount(row, defaults);
    case LookKind::Decimal:
      return look.*row.decimal == defaults.*row.decimal;
    case LookKind::Whole:
    case LookKind::Switch:
    case LookKind::Word:
      return look.*row.whole == defaults.*row.whole;
  }
  return true;
}

// The value's words: "7", "0.5", "lines"; a switch's is empty.
std::string valueText(const LookOption& row, const Look& look) {
  switch (row.kind) {
    case LookKind::Whole:
      return std::to_string(look.*row.whole);
    case LookKind::Count:
      return std::to_string(lookCount(row, look));
    case LookKind::Decimal:
      return decimalText(look.*row.decimal);
    case LookKind::Word: {
      const int i = look.*row.whole;
      return i >= 0 && i <= row.wholeHighest ? row.words[i] : row.words[0];
    }
    case LookKind::Switch:
      return "";
  }
  return "";
}

// The option that sets a switch as look holds it: "--stars" or "--no-stars".
const char* switchOption(const LookOption& row, const Look& look) {
  return look.*row.whole == row.onValue ? row.option : row.offOption;
}

// The setting as one line of the file, no line end.
std::string settingLine(const LookOption& row, const Look& look) {
  if (row.kind == LookKind::Switch) return settingName(switchOption(row, look));
  return std::string(settingName(row.option)) + " = " + valueText(row, look);
}

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// A line split into its name and value; a comment and the blanks around
// both gone. hasValue says whether there was an "=".
struct SettingWords {
  std::string name, value;
  bool hasValue = false;
};

SettingWords splitLine(const std::string& line) {
  std::string text = line;
  const size_t hash = text.find('#');
  if (hash != std::string::npos) text.erase(hash);
  SettingWords words;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) {
    words.name = trimmed(text);
  } else {
    words.name = trimmed(text.substr(0, equals));
    words.value = trimmed(text.substr(equals + 1));
    words.hasValue = true;
  }
  return words;
}

// The row a name in the file names, and for a switch the value it sets.
const LookOption* findSetting(const std::string& name, int& switchValue) {
  for (const LookOption& row : kLookOptions) {
    if (name == settingName(row.option)) {
      switchValue = row.onValue;
      return &row;
    }
    if (row.offOption != nullptr && name == settingName(row.offOption)) {
      switchValue = !row.onValue;
      return &row;
    }
  }
  return nullptr;
}

// Applies one line's words; empty when it read, else the reason.
std::string applySetting(const SettingWords& words, Look& into) {
  int switchValue = 0;
  const LookOption* row = findSetting(words.name, switchValue);
  if (row == nullptr) return "unknown setting " + quotedForTerminal(words.name);
  char range[96];
  describeRange(*row, range, sizeof range);
  if (row->kind == LookKind::Switch) {
    if (words.hasValue) return words.name + " takes no value";
    into.*row->whole = switchValue;
    return "";
  }
  if (!words.hasValue || words.value.empty()) return words.name + " needs a value: " + range;
  if (!readLookValue(*row, words.value.c_str(), into)) {
    return words.name + " needs " + range + ", not " + quotedForTerminal(words.value);
  }
  return "";
}

// The text's lines, each without its end; `ends` holds each one's end as
// written ("\n", "\r\n", or "" for a last line with none).
void splitLines(const std::string& text, std::vector<std::string>& lines,
                std::vector<std::string>& ends) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    if (newline == std::string::npos) {
      lines.push_back(text.substr(start));
      ends.push_back("");
      return;
    }
    size_t stop = newline;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    ends.push_back(text.substr(stop, newline + 1 - stop));
    start = newline + 1;
  }
}

}  // namespace

std::vector<std::string> readLookText(const std::string& text, const char* shownName, Look& into) {
  std::vector<std::string> warnings;
  std::vector<std::string> lines, ends;
  splitLines(text, lines, ends);
  // As "orvel: FILE:LINE:" reads in an editor's jump list: no quotes.
  const std::string name = terminalText(shownName);
  for (size_t i = 0; i < lines.size(); ++i) {
    const SettingWords words = splitLine(lines[i]);
    if (words.name.empty() && !words.hasValue) continue;  // blank or comment
    const std::string reason = applySetting(words, into);
    if (!reason.empty()) {
      warnings.push_back("orvel: " + name + ":" + std::to_string(i + 1) + ": " + reason);
    }
  }
  return warnings;
}

std::string writeLookText(const std::string& oldText, const Look& look) {
  std::vector<std::string> lines, ends;
  splitLines(oldText, lines, ends);
  bool written[kLookOptionCount] = {};
  std::string text;
  std::string lineEnd = "\n";  // the file's own, for the lines added
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!ends[i].empty()) lineEnd = ends[i];
    int switchValue = 0;
    const LookOption* row = findSetting(splitLine(lines[i]).name, switchValue);
    if (row == nullptr) {
      text += lines[i] + ends[i];
      continue;
    }
    const int index = static_cast<int>(row - kLookOptions);
    if (written[index] || atDefault(*row, look)) continue;
    written[index] = true;
    text += settingLine(*row, look) + (ends[i].empty() ? lineEnd : ends[i]);
  }
  bool adding = false;
  for (int index = 0; index < kLookOptionCount; ++index) {
    const LookOption& row = kLookOptions[index];
    if (written[index] || atDefault(row, look)) continue;
    if (!adding && !text.empty() && text.back() != '\n') text += lineEnd;
    adding = true;
    text += settingLine(row, look) + lineEnd;
  }
  return text;
}

std::string lookCommandLine(const Look& look) {
  std::string line = "orvel";
  for (const LookOption& row : kLookOptions) {
    if (atDefault(row, look)) continue;
    if (row.kind == LookKind::Switch) {
      line += std::string(" ") + switchOption(row, look);
    } else {
      line += std::string(" ") + row.option + " " + valueText(row, look);
    }
  }
  return line;
}

bool readLookCommandLine(const std::string& line, Look& into, std::string& error) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < line.size()) {
    const size_t space = line.find(' ', start);
    const size_t stop = space == std::string::npos ? line.size() : space;
    if (stop > start) words.push_back(line.substr(start, stop - start));
    start = stop + 1;
  }
  if (words.empty() || words[0] != "orvel") {
    error = "not a look's command line";
    return false;
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  const int argc = static_cast<int>(argv.size());
  for (int i = 1; i < argc; ++i) {
    char message[256];
    switch (readLookArgument(argc, argv.data(), i, into, message, sizeof message)) {
      case LookArgument::Read:
        break;
      case LookArgument::Bad:
        // The reason without the "orvel: " readLookArgument begins with.
        error = std::strncmp(message, "orvel: ", 7) == 0 ? message + 7 : message;
        return false;
      case LookArgument::None:
        error = "not a look option: " + quotedForTerminal(words[static_cast<size_t>(i)]);
        return false;
    }
  }
  return true;
}

std::string defaultConfigPath(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] != '\0') {
    return std::string(xdgConfigHome) + "/orvel/orvel.conf";
  }
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/orvel/orvel.conf";
  return "";
}

std::string shownPath(const std::string& path, const char* home) {
  if (home == nullptr || home[0] == '\0') return path;
  std::string prefix = home;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (path.compare(0, prefix.size(), prefix) == 0 &&
      (path.size() == prefix.size() || path[prefix.size()] == '/')) {
    return "~" + path.substr(prefix.size());
  }
  return path;
}
