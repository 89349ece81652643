// The look's two instances and the reading of the look options' values
// (the table is settings/look.h's). A value is read in the type of its row and compared with
// bounds of that type, so that a bound written on the command line ("0.01")
// is inside its range.
#include "settings/look.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Look look;
Look startLook;

float petalFactorFor(int petals) {
  return static_cast<float>(petals) / kPetalsPerFactor;
}

bool readWholeText(const char* text, int& value) {
  const char* c = text;
  const bool negative = *c == '-';
  if (negative) ++c;
  if (*c < '0' || *c > '9') return false;
  long n = 0;
  for (; *c >= '0' && *c <= '9'; ++c) {
    n = n * 10 + (*c - '0');
    if (n > 1000000000L) return false;  // far beyond every range, and far from overflow
  }
  if (*c == '.') {
    for (++c; *c == '0'; ++c) {
    }
  }
  if (*c != '\0') return false;
  value = static_cast<int>(negative ? -n : n);
  return true;
}

namespace {

// A decimal as a dialog writes one: an optional minus, digits, and a point
// with digits on at least one side of it. No exponent, no "nan" or "inf",
// no hexadecimal, nothing after.
bool readDecimal(const char* text, float& value) {
  const char* c = text;
  if (*c == '-') ++c;
  int digits = 0;
  for (; *c >= '0' && *c <= '9'; ++c) ++digits;
  if (*c == '.') {
    for (++c; *c >= '0' && *c <= '9'; ++c) ++digits;
  }
  if (digits == 0 || *c != '\0') return false;
  // The C locale's point: nothing in the program sets a locale.
  value = std::strtof(text, nullptr);
  return true;
}

}  // namespace

int lookCount(const LookOption& row, const Look& from) {
  // As the flower counts its petals: in float, the first whole number not
  // below the product.
  const float limit = row.perUnit * from.*row.decimal;
  if (!(limit > static_cast<float>(row.wholeLowest))) return row.wholeLowest;
  if (!(limit < static_cast<float>(row.wholeHighest))) return row.wholeHighest;
  return static_cast<int>(std::ceil(limit));
}

bool lookRangeOf(const Look& of, const void* member, LookRange& range) {
  for (const LookOption& row : kLookOptions) {
    switch (row.kind) {
      case LookKind::Decimal:
        if (&(of.*row.decimal) != member) continue;
        range = {row.lowest, row.highest};
        return true;
      case LookKind::Count:
        if (&(of.*row.decimal) != member) continue;
        range = {static_cast<float>(row.wholeLowest) / row.perUnit,
                 static_cast<float>(row.wholeHighest) / row.perUnit};
        return true;
      case LookKind::Whole:
      case LookKind::Switch:
      case LookKind::Word:
        if (&(of.*row.whole) != member) continue;
        range = {static_cast<float>(row.wholeLowest), static_cast<float>(row.wholeHighest)};
        return true;
    }
  }
  return false;
}

void holdInLookRange(const Look& of, float& member) {
  LookRange range{};
  if (!lookRangeOf(of, &member, range)) return;
  // Written as "not inside" so that a NaN, too, ends at a bound.
  if (!(member >= range.lowest)) member = range.lowest;
  if (!(member <= range.highest)) member = range.highest;
}

void holdInLookRange(const Look& of, int& member) {
  LookRange range{};
  if (!lookRangeOf(of, &member, range)) return;
  const int lowest = static_cast<int>(range.lowest);
  const int highest = static_cast<int>(range.highest);
  if (member < lowest) member = lowest;
  if (member > highest) member = highest;
}

void describeDefault(const LookOption& row, char* buffer, int size) {
  static const Look defaults;
  switch (row.kind) {
    case LookKind::Whole:
      std::snprintf(buffer, static_cast<size_t>(size), "%d", defaults.*row.whole);
      return;
    case LookKind::Count:
      std::snprintf(buffer, static_cast<size_t>(size), "%d", lookCount(row, defaults));
      return;
    case LookKind::Decimal:
      std::snprintf(buffer, static_cast<size_t>(size), "%g",
                    static_cast<double>(defaults.*row.decimal));
      return;
    case LookKind::Switch:
      std::snprintf(buffer, static_cast<size_t>(size), "%s",
                    defaults.*row.whole == row.onValue ? row.option : row.offOption);
      return;
    case LookKind::Word:
      std::snprintf(buffer, static_cast<size_t>(size), "%s", row.words[defaults.*row.whole]);
      return;
  }
}

void describeRange(const LookOption& row, char* buffer, int size) {
  const size_t n = static_cast<size_t>(size);
  buffer[0] = '\0';
  switch (row.kind) {
    case LookKind::Whole:
    case LookKind::Count:
      std::snprintf(buffer, n, "a whole number from %d to %d", row.wholeLowest, row.wholeHighest);
      return;
    case LookKind::Decimal:
      std::snprintf(buffer, n, "a number from %g to %g", static_cast<double>(row.lowest),
                    static_cast<double>(row.highest));
      return;
    case LookKind::Switch:
      return;
    case LookKind::Word: {
      int used = 0;
      for (int i = 0; row.words[i] != nullptr && used < size; ++i) {
        const char* between = i == 0 ? "" : row.words[i + 1] == nullptr ? " or " : ", ";
        used += std::snprintf(buffer + used, n - static_cast<size_t>(used), "%s%s", between,
                              row.words[i]);
      }
      return;
    }
  }
}

bool readLookValue(const LookOption& row, const char* text, Look& into) {
  switch (row.kind) {
    case LookKind::Whole: {
      int value = 0;
      if (!readWholeText(text, value) || value < row.wholeLowest || value > row.wholeHighest) {
        return false;
      }
      into.*row.whole = value;
      return true;
    }
    case LookKind::Count: {
      int value = 0;
      if (!readWholeText(text, value) || value < row.wholeLowest || value > row.wholeHighest) {
        return false;
      }
      into.*row.decimal = static_cast<float>(value) / row.perUnit;
      return true;
    }
    case LookKind::Decimal: {
      float value = 0;
      // Written as "not inside" so that a NaN could never pass.
      if (!readDecimal(text, value) || !(value >= row.lowest && value <= row.highest)) {
        return false;
      }
      into.*row.decimal = value;
      return true;
    }
    case LookKind::Switch:
      return false;
    case LookKind::Word:
      for (int i = 0; row.words[i] != nullptr; ++i) {
        if (std::strcmp(text, row.words[i]) == 0) {
          into.*row.whole = i;
          return true;
        }
      }
      return false;
  }
  return false;
}
