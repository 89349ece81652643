// Xft.dpi read from an X resource string by Xlib's own resource manager, as
// libXft reads it: every way of writing the entry that Xlib accepts, a
// property far longer than any desktop's, and the string cut at every
// length. No display is needed, nor opened.
#include <gtest/gtest.h>

#include <string>

#include "platform/overlay_scale.h"

namespace {

double dpiIn(const char* resources) {
  return dpiFromResourceValue(xftDpiResource(resources).c_str());
}

TEST(XResources, XftDpiIsFoundAsXlibsResourceManagerFindsIt) {
  const struct {
    const char* what;
    const char* resources;
    double dpi;
  } cases[] = {
      {"as xrdb writes it", "Xft.dpi:\t192\n", 192},
      {"no newline at the end", "Xft.dpi: 144", 144},
      {"among others", "*background:\tblack\nXft.dpi:\t168\nXft.hinting:\t1\n", 168},
      {"a blank before the colon", "Xft.dpi :\t192\n", 192},
      {"blanks before the colon and after", "Xft.dpi \t: 192\n", 192},
      {"leading blanks", "   Xft.dpi:\t192\n", 192},
      {"a leading tab", "\tXft.dpi: 192\n", 192},
      {"a loose binding", "Xft*dpi:\t192\n", 192},
      {"any program's dpi", "*dpi:\t192\n", 192},
      {"by class", "Xft.Dpi:\t192\n", 192},
      {"CRLF line ends", "*background: black\r\nXft.dpi: 192\r\nXft.hinting: 1\r\n", 192},
      {"the later of two entries", "Xft.dpi:\t96\nXft.dpi:\t192\n", 192},
      {"the tighter binding before", "Xft.dpi: 192\n*dpi: 96\n", 192},
      {"the tighter binding after", "*dpi: 96\nXft.dpi: 192\n", 192},
      {"a value with blanks after", "Xft.dpi:\t120.5  \n", 120.5},
      {"a continued line", "Xft.dpi: \\\n192\n", 192},
      {"a comment", "! Xft.dpi: 192\n", 0},
      {"another resource's name", "Xft.dpis:\t192\n", 0},
      {"a longer name", "MyXft.dpi:\t192\n", 0},
      {"another case", "xft.dpi:\t192\n", 0},
      {"no colon", "Xft.dpi 192\n", 0},
      {"an empty value", "Xft.dpi:\n", 0},
      {"words after the number", "Xft.dpi:\t192 dpi\n", 0},
      {"only other resources", "Xft.antialias:\t1\n", 0},
      {"empty", "", 0},
      {"no property", nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(dpiIn(c.resources), c.dpi) << c.what;
  }
}

// 1 MB of other resources before the entry: what the 64 KiB reader missed.
std::string megabyteOfOthers() {
  std::string others;
  for (int i = 0; others.size() < (1u << 20); ++i) {
    others += "Orvel.test.resource" + std::to_string(i) + ":\tsome value or other\n";
  }
  return others;
}

TEST(XResources, XftDpiAfterAMegabyteOfOtherResources) {
  const std::string others = megabyteOfOthers();
  EXPECT_DOUBLE_EQ(dpiIn((others + "Xft.dpi:\t192\n").c_str()), 192);
  EXPECT_DOUBLE_EQ(dpiIn((others + "Xft.dpi:\t1920\n").c_str()), 1920);
  EXPECT_DOUBLE_EQ(dpiIn(("Xft.dpi:\t96\n" + others + "Xft*dpi:\t288\n").c_str()), 96);
  EXPECT_DOUBLE_EQ(dpiIn(others.c_str()), 0);
}

TEST(XResources, TheStringCutAtEveryLengthReadsWhatIsLeft) {
  const std::string before = "*background:\tblack\n";
  const std::string entry = "Xft.dpi:\t1920\r\n";
  const std::string whole = before + entry + "Xft.hinting:\t1\n";
  // What is read of the entry once the cut leaves this much of it: nothing
  // until its name, colon, blank and first digit are there.
  const double byLengthOfEntry[] = {
      0,    0,    0,   0,    0, 0, 0, 0,  // "", "X", ... "Xft.dpi"
      0,                                  // "Xft.dpi:"
      0,                                  // "Xft.dpi:\t"
      1,    19,   192, 1920,              // the digits
      1920, 1920,                         // "\r", "\n"
  };
  static_assert(sizeof byLengthOfEntry / sizeof byLengthOfEntry[0] == 16, "one per length");
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    const std::string text = whole.substr(0, cut);
    double want = 1920;
    if (cut < before.size()) {
      want = 0;
    } else if (cut - before.size() < entry.size()) {
      want = byLengthOfEntry[cut - before.size()];
    }
    EXPECT_DOUBLE_EQ(dpiIn(text.c_str()), want) << "cut at " << cut;
  }
}

}  // namespace
