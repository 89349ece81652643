// The look's two instances and the reading of the look options' values
// (the table is settings/look.h's). A value is read in the type of its row and compared with
// bounds of that type, so that a bound written on the command line ("0.01")
// is inside its range.
#include "settings/look.h"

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

// The whole number a Count row's member stands for.
int countOf(const LookOption& row, const Look& from) {
  return static_cast<int>(from.*row.decimal * row.perUnit + 0.5f);
}

}  // namespace

void describeDefault(const LookOption& row, char* buffer, int size) {
  static const Look defaults;
  switch (row.kind) {
    case LookKind::Whole:
      std::snprintf(buffer, static_cast<size_t>(size), "%d", defaults.*row.whole);
      return;
    case LookKind::Count:
      std::snprintf(buffer, static_cast<size_t>(size), "%d", countOf(row, defaults));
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
