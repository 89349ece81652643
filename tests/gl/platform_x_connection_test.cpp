// -geometry read by Xlib's own parser, as GLUT will read it; no display
// is needed, nor opened.
#include <gtest/gtest.h>

#include <string>

#include "platform/command_line.h"
#include "platform/x_connection.h"

namespace {

TEST(Geometry, XlibsReadingDecidesWhatGoesToGlut) {
  // The sizes straddle 16 bits: 65535 is usable, 65536 is not, and 4294967296 is 2^32, which would
  // wrap to 0 in 32 bits.
  const struct {
    const char* value;
    bool usable;
  } cases[] = {
      {"400x300+5+6", true},
      {"+10+10", true},
      {"-0-0", true},
      {"=640x480", true},
      {"65535x65535", true},
      {"1x1", true},
      {"0x0", false},
      {"-1x-1", false},
      {"x", false},
      {"", false},
      {"garbage", false},
      {"640x", false},
      {"640x480junk", false},
      {"65536x65536", false},
      {"4294967296x4294967296", false},
      {"\x1b[2J", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Emptied for each value, so a refusal cannot pass on an earlier one's message.
    char error[kCommandErrorSize] = "";
    EXPECT_EQ(readGeometry(c.value, error, sizeof error), c.usable) << error;
    if (!c.usable) {
      // Searching back from position 0 matches only at the start, so the wording after the prefix
      // stays free.
      EXPECT_EQ(std::string(error).rfind("orvel: -geometry ", 0), 0u) << error;
    }
  }
}

}  // namespace
