// Outside input quoted for the terminal: nothing that a terminal obeys gets
// through, valid text stays readable, and the cut is marked and never
// splits a character.
#include <gtest/gtest.h>

#include <string>

#include "core/terminal_text.h"

namespace {
std::string quote(const std::string& value, size_t capacity = kQuotedCapacity) {
  std::string out(capacity, '#');
  quoteForTerminal(out.data(), capacity, value.c_str());
  return std::string(out.c_str());
}

// No byte a terminal acts on: C0 controls, DEL, and C1 controls as UTF-8.
bool allVisible(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < s.size()) {
      const auto next = static_cast<unsigned char>(s[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return false;
    }
  }
  return true;
}
}  // namespace

TEST(CoreTerminalText, QuotesEachKindOfByte) {
  struct Case {
    const char* what;
    std::string value;
    std::string shown;
  };
  const Case cases[] = {
      {"plain words", "petals 5", "petals 5"},
      {"empty", "", ""},
      {"line feed and tab", "a\nb\tc", "a\\nb\\tc"},
      {"carriage return, ESC, BEL", "\r\x1b[2J\a", "\\x0d\\x1b[2J\\x07"},
      {"DEL", "x\x7fy", "x\\x7fy"},
      {"a title sequence", "5\n\x1b]0;owned\a", "5\\n\\x1b]0;owned\\x07"},
      {"valid two, three and four byte UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\xb9",
       "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\xb9"},
      {"C1 control CSI as UTF-8",
       "a\xc2\x9b"
       "2J",
       "a\\xc2\\x9b2J"},
      {"U+00A0 is no control", "\xc2\xa0", "\xc2\xa0"},
      {"a lone continuation byte", "a\x80z", "a\\x80z"},
      {"a start byte without its continuation", "\xc3(", "\\xc3("},
      {"a sequence cut by the end", "ok\xe2\x82", "ok\\xe2\\x82"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"overlong three-byte", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"bytes that never start UTF-8", "\xfe\xff", "\\xfe\\xff"},
  };
  for (const Case& c : cases) {
    const std::string shown = quote(c.value);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_TRUE(allVisible(shown)) << c.what;
  }
}

TEST(CoreTerminalText, CutsAfterTheLastWholeCharacterAndSaysSo) {
  const std::string exact(kQuotedCharacters, 'a');
  EXPECT_EQ(quote(exact), exact) << "exactly the limit is not cut";
  EXPECT_EQ(quote(exact + "b"), exact + "...");

  // Characters count, not bytes: 64 four-byte roses fit, the 65th is cut.
  std::string roses;
  for (int i = 0; i < kQuotedCharacters + 1; ++i) roses += "\xf0\x9f\x8c\xb9";
  const std::string shown = quote(roses);
  EXPECT_EQ(shown, roses.substr(0, 4 * kQuotedCharacters) + "...");

  // Escapes count as one character each and fill the room exactly.
  const std::string escapes(kQuotedCharacters + 10, '\x1b');
  std::string expected;
  for (int i = 0; i < kQuotedCharacters; ++i) expected += "\\x1b";
  EXPECT_EQ(quote(escapes), expected + "...");

  // A 128 KiB value is one short line.
  const std::string huge(128 * 1024, 'd');
  EXPECT_EQ(quote(huge).size(), static_cast<size_t>(kQuotedCharacters) + 3);
}

TEST(CoreTerminalText, SmallBuffersCutAtACharacterEdge) {
  // Every capacity from 0 up: always terminated, never past the buffer,
  // never half a character or half an escape.
  const std::string value = "\xc3\xa9\x1b\xf0\x9f\x8c\xb9z";
  for (size_t capacity = 1; capacity <= 24; ++capacity) {
    std::string out(capacity + 8, '#');
    quoteForTerminal(out.data(), capacity, value.c_str());
    const std::string shown(out.c_str());
    ASSERT_LT(shown.size(), capacity) << capacity;
    EXPECT_EQ(out.substr(capacity), std::string(8, '#')) << "wrote past " << capacity;
    std::string body = shown;
    if (body.size() >= 3 && body.compare(body.size() - 3, 3, "...") == 0) {
      body.resize(body.size() - 3);
    }
    const std::string full = "\xc3\xa9\\x1b\xf0\x9f\x8c\xb9z";
    const bool atEdge = body.empty() || body == "\xc3\xa9" || body == "\xc3\xa9\\x1b" ||
                        body == "\xc3\xa9\\x1b\xf0\x9f\x8c\xb9" || body == full;
    EXPECT_TRUE(atEdge) << capacity << ": " << shown;
  }
  char none[1] = {'#'};
  quoteForTerminal(none, 0, "x");
  EXPECT_EQ(none[0], '#') << "a capacity of 0 writes nothing";
  char one[4];
  quoteForTerminal(one, sizeof one, nullptr);
  EXPECT_STREQ(one, "") << "a null value reads as empty";
}
