// Where g's pictures go and their names.
#include <gtest/gtest.h>

#include <string>

#include "platform/picture_rules.h"

namespace {

// Lines that are missing, commented out, unquoted at the end, relative or equal to HOME itself all
// fall back to Pictures under the given home, so a damaged setting still yields a usable absolute
// folder.
TEST(PictureRules, PicturesFolderFollowsUserDirs) {
  const struct {
    const char* name;
    std::string text;
    const char* folder;
  } kCases[] = {
      {"no file", "", "/home/a/Pictures"},
      {"under HOME", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/a/Bilder"},
      {"absolute, among others, CRLF",
       "# written by xdg-user-dirs-update\r\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n"
       "XDG_PICTURES_DIR=\"/srv/pics\"\r\n",
       "/srv/pics"},
      {"the last wins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
       "/home/a/B"},
      {"HOME itself turns it off", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/a/Pictures"},
      {"relative is not used", "XDG_PICTURES_DIR=\"Pictures2\"\n", "/home/a/Pictures"},
      {"no closing quote", "XDG_PICTURES_DIR=\"$HOME/X\n", "/home/a/Pictures"},
      {"commented out", "#XDG_PICTURES_DIR=\"$HOME/X\"\n", "/home/a/Pictures"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(picturesFolder(c.text, "/home/a"), c.folder) << c.name;
  }
}

TEST(PictureRules, NamesCarryTheLocalTimeAndATryNumber) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so the stored 126 and 0 must come out as 2026 and
  // 01.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 3;
  t.tm_min = 7;
  t.tm_sec = 9;
  // The first try carries no number; later tries append theirs unpadded, so 2 gives "-2" and 13
  // gives "-13".
  EXPECT_EQ(pictureName(t, 1), "orvel-20260105-030709.png");
  EXPECT_EQ(pictureName(t, 2), "orvel-20260105-030709-2.png");
  EXPECT_EQ(pictureName(t, 13), "orvel-20260105-030709-13.png");
}

TEST(PictureRules, APngIsKnownByItsFirstEightBytes) {
  EXPECT_TRUE(startsAsPng(std::string("\x89PNG\r\n\x1a\n", 8) + "rest"));
  // Seven correct bytes are still one short: a truncated signature must not match.
  EXPECT_FALSE(startsAsPng(std::string("\x89PNG\r\n\x1a", 7)));
  EXPECT_FALSE(startsAsPng("petals = 7\n"));
  EXPECT_FALSE(startsAsPng(""));
}

}  // namespace
