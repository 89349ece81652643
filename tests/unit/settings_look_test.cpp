// The look's options table read directly: a value read by its row's kind,
// a refused value leaving the look alone, and each kind's default and range
// as --help and the documents show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/look.h"

namespace {

const LookOption* rowOf(const std::string& option) {
  for (const LookOption& row : kLookOptions) {
    if (option == row.option) return &row;
  }
  return nullptr;
}

// Every member a row sets, compared as the row reads it.
bool sameLook(const Look& a, const Look& b) {
  for (const LookOption& row : kLookOptions) {
    if (row.whole != nullptr && a.*row.whole != b.*row.whole) return false;
    if (row.decimal != nullptr && a.*row.decimal != b.*row.decimal) return false;
  }
  return true;
}

TEST(LookWholeText, DigitsWithAFractionOfZerosOnly) {
  const struct {
    const char* text;
    int value;
  } taken[] = {
      {"4", 4},
      {"4.0", 4},
      {"40.000", 40},
      {"007", 7},
      {"-0", 0},
      {"-12", -12},
      {"0", 0},
      {"1000000000", 1000000000},
      {"-1000000000", -1000000000},
  };
  for (const auto& c : taken) {
    int value = -99;
    EXPECT_TRUE(readWholeText(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  const char* refused[] = {"4.5", "4.01", "+4",  " 4",  "4 ",  "1e2", "",          "-",
                           ".",   ".0",   "0x4", "4,0", "abc", "--4", "1000000001"};
  for (const char* text : refused) {
    int value = -99;
    EXPECT_FALSE(readWholeText(text, value)) << text;
    EXPECT_EQ(value, -99) << text << ": a refused text leaves the value alone";
  }
}

// For every row that takes a value: a malformed value and one just outside
// the range are refused, and the look it was read into is as it was.
TEST(LookValues, ARefusedValueLeavesTheLookAsItWas) {
  Look before;
  before.tessellation = 55;
  before.petalFactor = 2.5f;
  before.blankingPercentage = 0.25f;
  before.polygonMode = 1;
  for (const LookOption& row : kLookOptions) {
    SCOPED_TRACE(row.option);
    std::vector<std::string> refused = {"nonsense", "", "1e2"};
    if (row.kind == LookKind::Whole || row.kind == LookKind::Count) {
      refused.push_back(std::to_string(row.wholeLowest - 1));
      refused.push_back(std::to_string(row.wholeHighest + 1));
    }
    if (row.kind == LookKind::Decimal) {
      refused.push_back(std::to_string(row.lowest - 0.001f));
      refused.push_back(std::to_string(row.highest + 0.001f));
    }
    for (const std::string& text : refused) {
      Look into = before;
      EXPECT_FALSE(readLookValue(row, text.c_str(), into)) << "'" << text << "'";
      EXPECT_TRUE(sameLook(into, before)) << "'" << text << "'";
    }
  }
}

// A count is read as a whole number and kept as that number over perUnit;
// it is shown again as the number, not as the factor.
TEST(LookValues, ACountKeepsItsNumberOverPerUnitAndShowsTheNumber) {
  int counts = 0;
  for (const LookOption& row : kLookOptions) {
    if (row.kind != LookKind::Count) continue;
    SCOPED_TRACE(row.option);
    ++counts;
    for (int n = row.wholeLowest; n <= row.wholeHighest; ++n) {
      Look into;
      ASSERT_TRUE(readLookValue(row, std::to_string(n).c_str(), into)) << n;
      EXPECT_EQ(into.*row.decimal, static_cast<float>(n) / row.perUnit) << n;
    }
  }
  EXPECT_GT(counts, 0) << "--petals is a count";
  const LookOption* petals = rowOf("--petals");
  ASSERT_NE(petals, nullptr);
  EXPECT_EQ(petals->kind, LookKind::Count);
  EXPECT_EQ(petals->perUnit, kPetalsPerFactor);
  EXPECT_EQ(petals->decimal, &Look::petalFactor);
  Look seven;
  ASSERT_TRUE(readLookValue(*petals, "7", seven));
  EXPECT_EQ(seven.petalFactor, petalFactorFor(7));
}

TEST(LookDescriptions, EachKindShowsItsDefaultAndItsRange) {
  const struct {
    const char* option;
    const char* fallback;
    const char* range;
  } cases[] = {
      {"--tessellation", "10", "a whole number from 3 to 100"},
      {"--petals", "20", "a whole number from 1 to 100"},
      {"--fade", "0.5", "a number from 0.01 to 1"},
      {"--camera-z", "0.5", "a number from -5 to 5"},
      // A switch shows the form that gives its default.
      {"--trails", "--no-trails", ""},
      {"--fog", "--no-fog", ""},
      {"--stars", "--stars", ""},
      {"--polygon-mode", "fill", "fill, lines or points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const LookOption* row = rowOf(c.option);
    ASSERT_NE(row, nullptr);
    char fallback[32] = "untouched";
    char range[96] = "untouched";
    describeDefault(*row, fallback, sizeof fallback);
    describeRange(*row, range, sizeof range);
    EXPECT_STREQ(fallback, c.fallback);
    EXPECT_STREQ(range, c.range);
  }
}

}  // namespace
