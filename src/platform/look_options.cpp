/*
 * Matches command-line words against the rows of kLookOptions, writes their values into the
 * caller's Look, and turns the same rows into help text. readLookArgument finds the row through
 * findLookOption, which tries a row's spellings with namesOwnOption; it then sets a switch itself
 * or passes the value's text to readLookValue. The caller owns the loop over argv, and i moves
 * here only past a separate value. Nothing is remembered between calls.
 */
#include "platform/look_options.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/terminal_text.h"

// For "-petals=7" against "--petals", spelt becomes "-petals", n is 7, arg[7] is '=' and
// inlineValue points at "7".
bool namesOwnOption(const char* arg, const char* name, const char*& inlineValue) {
  inlineValue = nullptr;
  // "-x" for "--x": the one-dash form drops the first dash of the name.
  const char* spelt = name;
  if (arg[0] == '-' && arg[1] != '-' && name[0] == '-' && name[1] == '-') spelt = name + 1;
  const size_t n = std::strlen(spelt);
  if (std::strncmp(arg, spelt, n) != 0) return false;
  if (arg[n] == '\0') return true;
  // A longer word with the same beginning is no match: "--starship" has 'h' where "--stars" ends.
  if (arg[n] != '=') return false;
  inlineValue = arg + n + 1;
  return true;
}

namespace {

constexpr char kLookHelpHeading[] =
    "\n"
    "The look at the start, which r and the panel's Reset bring back:\n";

const LookOption* findLookOption(const char* arg, const char*& inlineValue, int& switchValue,
                                 const char*& name) {
  for (const LookOption& row : kLookOptions) {
    for (const char* candidate : {row.option, row.offOption}) {
      // The null test must come first, as a row may have no off form and namesOwnOption reads the
      // name at once.
      if (candidate != nullptr && namesOwnOption(arg, candidate, inlineValue)) {
        name = candidate;
        switchValue = candidate == row.option ? row.onValue : !row.onValue;
        return &row;
      }
    }
  }
  return nullptr;
}

}  // namespace

LookArgument readLookArgument(int argc, char** argv, int& i, Look& look, char* error,
                              size_t errorSize) {
  const char* inlineValue = nullptr;
  const char* name = nullptr;
  int switchValue = 0;
  const LookOption* row = findLookOption(argv[i], inlineValue, switchValue, name);
  if (row == nullptr) return LookArgument::None;
  if (row->kind == LookKind::Switch) {
    if (inlineValue != nullptr) {
      std::snprintf(error, errorSize, "orvel: %s takes no value", name);
      return LookArgument::Bad;
    }
    look.*row->whole = switchValue;
    return LookArgument::Read;
  }
  char range[96];
  describeRange(*row, range, sizeof range);
  const char* value = inlineValue;
  // "--petals=" gives an empty inline value, not null, so the next word is left alone.
  if (value == nullptr) {
    if (i + 1 >= argc) {
      std::snprintf(error, errorSize, "orvel: %s needs a value: %s", name, range);
      return LookArgument::Bad;
    }
    // The next word is taken even if it begins with a dash, so a negative number can reach
    // readLookValue.
    value = argv[++i];
  }
  if (!readLookValue(*row, value, look)) {
    char bad[kQuotedCapacity];
    quoteForTerminal(bad, sizeof bad, value);
    std::snprintf(error, errorSize, "orvel: %s needs %s, not '%s'", name, range, bad);
    return LookArgument::Bad;
  }
  return LookArgument::Read;
}

// snprintf returns the length it wanted, so used can pass size: with size 100 and used 90, an
// 80-character row gives 170. The test opening each round then stops before size - used could
// wrap, and the end brings used back to 99. size must be at least 1.
size_t appendLookHelp(char* buffer, size_t size, size_t used) {
  if (used + 1 < size) {
    const int n = std::snprintf(buffer + used, size - used, "%s", kLookHelpHeading);
    if (n > 0) used += static_cast<size_t>(n);
  }
  for (const LookOption& row : kLookOptions) {
    if (used + 1 >= size) break;
    char names[64];
    if (row.kind == LookKind::Switch) {
      std::snprintf(names, sizeof names, "%s, %s", row.option, row.offOption);
    } else {
      std::snprintf(names, sizeof names, "%s %s", row.option, row.valueName);
    }
    char range[48] = {};
    if (row.kind == LookKind::Whole || row.kind == LookKind::Count) {
      std::snprintf(range, sizeof range, "%d to %d, ", row.wholeLowest, row.wholeHighest);
    } else if (row.kind == LookKind::Decimal) {
      std::snprintf(range, sizeof range, "%g to %g, ", static_cast<double>(row.lowest),
                    static_cast<double>(row.highest));
    } else if (row.kind == LookKind::Word) {
      describeRange(row, range, sizeof range);
      std::strncat(range, ", ", sizeof range - std::strlen(range) - 1);
    }
    char fallback[32];
    describeDefault(row, fallback, sizeof fallback);
    const int n = std::snprintf(buffer + used, size - used, "  %-31s %s (%sdefault %s)\n", names,
                                row.text, range, fallback);
    if (n < 0) break;
    used += static_cast<size_t>(n);
  }
  if (used >= size) used = size - 1;
  return used;
}
