// Whatever sits under font1.bmp and petal.bmp: missing, empty, one byte,
// cut at every multiple of 4096 bytes, 10 MB of random bytes, a folder, a
// FIFO, unreadable, and a symbolic link to each of those. The loader never
// blocks and gives a texture holding exactly what the decoder makes of the
// bytes there are, or name 0 for anything that is not a readable regular
// file; and frames drawn with what it gave (the font on every text, the
// petal on the flower) raise no OpenGL error.
#include <GL/freeglut.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/reliability_support.h"
#include "overlay/text_renderer.h"
#include "temp_folder.h"
#include "textures/bmp_decode.h"
#include "textures/texture_table.h"

namespace {

using gltest::GlTest;

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Root reads a file whatever its mode. While this lives, the calling
// thread does without the two capabilities that allow that, so a mode of
// 000 keeps it out as it keeps out every other user.
class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2];
    std::memcpy(lowered, saved_, sizeof lowered);
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutReadOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool active_ = false;
};

std::vector<uint8_t> textureImage(GLuint name, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0xAB);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

std::vector<uint8_t> decoded(const std::vector<uint8_t>& file, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  decodeBmp(file.data(), file.size(), -1, 0, size, rgba.data());
  return rgba;
}

// One thing under the image's name: how to make it, and whether it is a
// readable regular file whose bytes the loader then decodes.
struct BadFile {
  std::string label;
  std::vector<uint8_t> bytes;  // for a regular file
  enum Kind { Regular, Missing, Folder, Fifo, Unreadable } kind = Regular;
};

std::vector<BadFile> badFiles(const std::vector<uint8_t>& good) {
  std::vector<BadFile> files;
  files.push_back({"missing", {}, BadFile::Missing});
  files.push_back({"empty", {}, BadFile::Regular});
  files.push_back({"one byte", {good[0]}, BadFile::Regular});
  for (size_t cut = 4096; cut < good.size(); cut += 4096) {
    files.push_back({"cut at " + std::to_string(cut),
                     std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)),
                     BadFile::Regular});
  }
  std::mt19937 rng(99);
  std::vector<uint8_t> noise(10u << 20);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
  files.push_back({"10 MB of random bytes", std::move(noise), BadFile::Regular});
  files.push_back({"a folder", {}, BadFile::Folder});
  files.push_back({"a FIFO", {}, BadFile::Fifo});
  files.push_back({"unreadable", good, BadFile::Unreadable});
  return files;
}

bool make(const BadFile& f, const std::string& path) {
  switch (f.kind) {
    case BadFile::Regular:
      return writeAll(path, f.bytes);
    case BadFile::Missing:
      return true;
    case BadFile::Folder:
      return mkdir(path.c_str(), 0755) == 0;
    case BadFile::Fifo:
      return mkfifo(path.c_str(), 0644) == 0;  // an ordinary open would wait for a writer
    case BadFile::Unreadable:
      return writeAll(path, f.bytes) && chmod(path.c_str(), 0) == 0;
  }
  return false;
}

struct Image {
  const char* name;
  int size;
  int mipmaps;
};

class ReliabilityBadFiles : public GlTest {
 protected:
  void TearDown() override {
    textRenderer.fontTexture = textureTable.textureNames[0];
    ASSERT_EQ(chdir(ORVEL_ASSETS_DIR), 0);
  }
  // Frames with the texture in use: the help screen and a message for the
  // font, the flower for the petal slot.
  void framesWith(GLuint name, bool font) {
    const GLuint petalBefore = textureTable.textureNames[4];
    if (font) {
      textRenderer.fontTexture = name;
      session.helpShown = 1;
      textRenderer.showMessage("Press ? key for Help Screen");
    } else {
      textureTable.textureNames[4] = name;
    }
    for (int i = 0; i < 2; ++i) {
      nowMs_ += 20;
      EXPECT_EQ(stepFrame(nowMs_), FrameEnd::Continue);
      finishFrame();
    }
    textureTable.textureNames[4] = petalBefore;
    textRenderer.fontTexture = textureTable.textureNames[0];
    session.helpShown = 0;
  }
  int nowMs_ = 15000;
};

TEST_F(ReliabilityBadFiles, LoaderAndFramesCopeWithAnythingUnderTheImageNames) {
  reliability::GlErrorWatch watch;
  const Image images[] = {{"font1.bmp", 128, 0}, {"petal.bmp", 256, 1}};
  int cases = 0;
  for (const Image& image : images) {
    const std::vector<uint8_t> good = readAll(std::string(ORVEL_ASSETS_DIR) + "/" + image.name);
    ASSERT_EQ(good.size(), bmpBytesNeeded(image.size)) << image.name;
    for (const BadFile& f : badFiles(good)) {
      for (bool throughLink : {false, true}) {
        const std::string label =
            std::string(image.name) + ": " + (throughLink ? "a link to " : "") + f.label;
        SCOPED_TRACE(label);
        orveltest::TempFolder dir("badfiles");
        ASSERT_TRUE(dir.made());
        const std::string target = dir.file(throughLink ? "target" : image.name);
        ASSERT_TRUE(make(f, target));
        if (throughLink) {
          ASSERT_EQ(symlink(target.c_str(), dir.file(image.name).c_str()), 0);
        }
        ASSERT_EQ(chdir(dir.file("").c_str()), 0);

        GLuint name = 0;
        {
          WithoutReadOverride guard;
          if (f.kind == BadFile::Unreadable) {
            const int fd = open(image.name, O_RDONLY | O_NONBLOCK);
            ASSERT_LT(fd, 0) << "the file is readable after all";
            EXPECT_EQ(errno, EACCES);
          }
          name = loadBmpTexture(image.name, -1, 0, image.mipmaps, image.size);
        }
        ASSERT_EQ(chdir(ORVEL_ASSETS_DIR), 0);
        // A regular file with at least one texel of picture gives a texture;
        // anything less is as no file at all.
        if (f.kind == BadFile::Regular && f.bytes.size() >= kBmpDataOffset + 3) {
          ASSERT_NE(name, 0u);
          EXPECT_TRUE(textureImage(name, image.size) == decoded(f.bytes, image.size))
              << "the texture holds what the decoder makes of the bytes there are";
        } else {
          EXPECT_EQ(name, 0u);
        }
        framesWith(name, image.size == 128);
        if (name != 0) glDeleteTextures(1, &name);
        EXPECT_EQ(reliability::drainGlErrors(), 0);
        EXPECT_EQ(watch.errors(), 0) << watch.firstError();
        ++cases;
      }
    }
  }
  // Font: 12 cuts, petal: 48, with the seven others each, each also
  // through a link.
  EXPECT_EQ(cases, 2 * (12 + 7) + 2 * (48 + 7));
}

}  // namespace
