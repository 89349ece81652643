// --look's reader of pictures, over PNGs made here with libpng: the look is
// found before or after the image data, in a plain or an interlaced
// picture; a picture without it, or one wider than any screen, is refused
// with its reason.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "temp_folder.h"

namespace {

struct Made {
  int width = 4, height = 3;
  bool interlaced = false;
  bool textAfterImage = false;
  const char* key = "Orvel look";
  const char* text = "orvel --letterbox 4 --no-stars";
};

// Writes the PNG `m` describes to path; false when libpng refused it.
bool writePng(const std::string& path, const Made& m) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<size_t>(m.width) * 3, 0x40);
  volatile bool written = false;  // set past the setjmp
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(m.width), static_cast<png_uint_32>(m.height),
                 8, PNG_COLOR_TYPE_RGB, m.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>(m.key);
    text.text = const_cast<png_charp>(m.text);
    if (m.key != nullptr && !m.textAfterImage) png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < m.height; ++y) png_write_row(png, row.data());
    }
    if (m.key != nullptr && m.textAfterImage) png_set_text(png, info, &text, 1);
    png_write_end(png, info);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
}

class PlatformPicture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.made()); }
  void TearDown() override { EXPECT_TRUE(folder.remove()); }
  orveltest::TempFolder folder{"picture"};
  const std::string& dir = folder.path();
};

TEST_F(PlatformPicture, FindsTheLookOrSaysWhyNot) {
  Made plain;
  Made after;
  after.textAfterImage = true;
  Made interlaced;
  interlaced.interlaced = true;
  interlaced.textAfterImage = true;
  Made other;
  other.key = "Comment";
  Made bare;
  bare.key = nullptr;
  Made wide;  // one row wider than the reader's limit of 16384
  wide.width = 20000;
  wide.height = 1;
  Made widest;  // at it
  widest.width = 16384;
  widest.height = 1;
  const struct {
    const char* name;
    Made made;
    bool found;
    const char* said;  // the line, or the reason
  } kCases[] = {
      {"plain", plain, true, "orvel --letterbox 4 --no-stars"},
      {"after", after, true, "orvel --letterbox 4 --no-stars"},
      {"interlaced", interlaced, true, "orvel --letterbox 4 --no-stars"},
      {"other", other, false, "a picture that holds no Orvel look"},
      {"bare", bare, false, "a picture that holds no Orvel look"},
      {"wide", wide, false, "a damaged picture"},
      {"widest", widest, true, "orvel --letterbox 4 --no-stars"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name + ".png";
    ASSERT_TRUE(writePng(path, c.made));
    std::string line, reason;
    EXPECT_EQ(readPictureLook(path, line, reason), c.found);
    EXPECT_EQ(c.found ? line : reason, c.said);
  }
  std::string line, reason;
  EXPECT_FALSE(readPictureLook(dir + "/missing.png", line, reason));
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
