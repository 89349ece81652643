// The texture table that start-up leaves, the loader's OpenGL state and
// its robustness against whatever sits under a file name, the creation
// sequence re-run without petal.bmp, start-up re-run without font1.bmp,
// and the animated flare's upload.
//
// The table, the flare texture and the star fields are global: a test that
// re-runs createStartUpAssets or initialise works through TableGuard, which puts
// every one of them back and deletes what the re-run made.
#include <GL/glu.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../tools/bmp_file.h"
#include "app/startup.h"
#include "gl/gl_support.h"
#include "gl/texture_guard.h"
#include "overlay/text_renderer.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/random.h"
#include "temp_folder.h"
#include "textures/bmp_decode.h"
#include "textures/flare_texture.h"
#include "textures/procedural.h"
#include "textures/texture_table.h"

using gltest::GlTest;
using gltest::TableGuard;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector rather
// than an error, so a wrong path shows up in the comparison that uses the result.
std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Binds the texture and leaves it bound, so a test that checks the binding has to read it before
// calling this. A level that was not specified reports width 0, which the tests use to tell that
// there is no mipmap chain; -1 is left if OpenGL writes nothing.
GLint levelParameter(GLuint name, GLint level, GLenum parameter) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint value = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
  return value;
}

// Like levelParameter, this leaves the texture bound, and -1 means that the query wrote nothing.
GLint textureParameter(GLuint name, GLenum parameter) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint value = -1;
  glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
  return value;
}

// Reads a level back as tightly packed RGBA, sized by what OpenGL says the level measures. The
// buffer starts as 0xAB, so texels that the read does not reach differ from a zeroed or decoded
// picture instead of matching by chance.
std::vector<uint8_t> textureImage(GLuint name, GLint level = 0) {
  const GLint w = levelParameter(name, level, GL_TEXTURE_WIDTH);
  const GLint h = levelParameter(name, level, GL_TEXTURE_HEIGHT);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0xAB);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// The picture the loader should have uploaded, made by calling decodeBmp directly with the same
// settings. Comparing against it tests how the loader reads and uploads the file, not whether the
// decoder itself is right.
std::vector<uint8_t> decoded(const std::vector<uint8_t>& file, int alphaValue, int keyThreshold,
                             int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  decodeBmp(file.data(), file.size(), alphaValue, keyThreshold, size, rgba.data());
  return rgba;
}

using orveltest::TempFolder;

// Runs the creation sequence as start-up does: slot 0 in place, the
// generator at its start state, in folder.
void rerunCreateTextures(const std::string& folder) {
  // Start-up opens its pictures by relative name, so the working directory decides which files it
  // finds. A failed ASSERT here returns from this helper only, not from the test that called it.
  ASSERT_EQ(chdir(folder.c_str()), 0);
  // A count of 1 makes creation go on at slot 1 and keeps the font in slot 0. The old names are
  // simply overwritten below, so a TableGuard must already hold them or start-up's textures would
  // be lost.
  textureTable.textureCount = 1;
  for (int i = 1; i < TextureTable::kMaxTextures; ++i) textureTable.textureNames[i] = 0;
  // The blobs are drawn from the generator, so only this seed gives start-up's picture again.
  seedRandom(1);
  createStartUpAssets();
}

}  // namespace

class TexturesTableGl : public GlTest {};

TEST_F(TexturesTableGl, StartUpFillsFiveSlotsInOrder) {
  ASSERT_EQ(textureTable.textureCount, 5);
  const GLint sizes[5] = {128, 128, 128, 128, 256};
  for (int slot = 0; slot < 5; ++slot) {
    const GLuint name = textureTable.textureNames[slot];
    SCOPED_TRACE("slot " + std::to_string(slot));
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    // Names are compared with those of the earlier slots, so two slots sharing one texture would
    // fail even though each passes glIsTexture.
    for (int other = 0; other < slot; ++other) EXPECT_NE(textureTable.textureNames[other], name);
    EXPECT_EQ(levelParameter(name, 0, GL_TEXTURE_WIDTH), sizes[slot]);
    EXPECT_EQ(levelParameter(name, 0, GL_TEXTURE_HEIGHT), sizes[slot]);
    const bool mipmapped = slot == 4;
    // GLU's mipmap builder re-specifies level 0 too, with "4 components",
    // which Mesa reports as given.
    EXPECT_EQ(levelParameter(name, 0, GL_TEXTURE_INTERNAL_FORMAT), mipmapped ? 4 : GL_RGBA);
    EXPECT_EQ(textureParameter(name, GL_TEXTURE_MIN_FILTER),
              mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    EXPECT_EQ(textureParameter(name, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(name, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(name, GL_TEXTURE_WRAP_T), GL_REPEAT);
    // Only the petal has a mipmap chain, down to 1 x 1 at level 8.
    EXPECT_EQ(levelParameter(name, 1, GL_TEXTURE_WIDTH), mipmapped ? 128 : 0);
    if (mipmapped) {
      EXPECT_EQ(levelParameter(name, 8, GL_TEXTURE_WIDTH), 1);
    }
  }
  for (int slot = 5; slot < TextureTable::kMaxTextures; ++slot) {
    EXPECT_EQ(textureTable.textureNames[slot], 0u) << "slot " << slot;
  }
  // The font's and the flare's names are kept in more than one place. Each copy must equal its
  // slot, or text or flare would be drawn with another texture.
  EXPECT_EQ(textRenderer.fontTexture, textureTable.textureNames[0]);
  EXPECT_EQ(textureTable.flareTexture, textureTable.textureNames[3]);
  EXPECT_EQ(flareSprite.texture, textureTable.textureNames[3]);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TexturesTableGl, StartUpImagesAreTheDecodedFilesAndTheFixedGeneratedPictures) {
  EXPECT_EQ(textureImage(textureTable.textureNames[0]),
            decoded(readBytes(ORVEL_ASSETS_DIR "/font1.bmp"), -1, 0, 128));
  EXPECT_EQ(textureImage(textureTable.textureNames[4]),
            decoded(readBytes(ORVEL_ASSETS_DIR "/petal.bmp"), -1, 0, 256));

  std::vector<uint8_t> spot(kProceduralTexels * 4);
  fillSoftSpot(spot.data());
  EXPECT_EQ(textureImage(textureTable.textureNames[2]), spot);

  // The blobs are drawn before the first seeding: from the start state 1,
  // so every run shows this same picture.
  std::vector<uint8_t> blobs(kProceduralTexels * 4);
  // Working space for fillBlobs, one float per texel; only the RGBA result in blobs is compared.
  std::vector<float> sums(kProceduralTexels);
  seedRandom(1);
  fillBlobs(blobs.data(), sums.data());
  EXPECT_EQ(textureImage(textureTable.textureNames[1]), blobs);
}

TEST_F(TexturesTableGl, LoaderSetsItsStateAndUploadsTheDecodedBytesOfAnyFile) {
  TempFolder dir("tex");
  ASSERT_FALSE(dir.path().empty());
  // At 16 texels a row takes 48 bytes, already a multiple of four, so the file has no row padding
  // and the cut lengths below are plain sums: a 54-byte header plus 3 bytes a texel, 822 bytes in
  // all.
  bmpfile::RgbImage picture(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = picture.at(x, y);
      // One channel follows x, one y and one their sum, so swapped channels, a flipped picture or
      // exchanged axes all change the result. The largest values are 240, which fits a byte
      // without wrapping.
      p[0] = static_cast<uint8_t>(x * 16);
      p[1] = static_cast<uint8_t>(y * 16);
      p[2] = static_cast<uint8_t>((x + y) * 8);
    }
  }
  const std::vector<uint8_t> whole = bmpfile::encodeBmp24(picture);
  auto prefix = [&](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + n); };
  std::vector<uint8_t> longer = whole;
  longer.insert(longer.end(), 5000, 0x5A);

  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    int alphaValue, keyThreshold, mipmaps;
    bool texture;  // false: not one texel of picture, no texture
  };
  // The cuts sit on both sides of the point where a texture appears: 56 bytes hold no whole texel
  // and give none, while 57 hold exactly one and do. The cut inside a texel keeps 40 texels and 2
  // bytes of the next; the one in mid-picture keeps 9 of the 16 rows.
  const Case cases[] = {
      {"whole", whole, -1, 0, 0, true},
      {"whole, colour key", whole, 200, 64, 0, true},
      {"whole, mipmaps", whole, -1, 0, 1, true},
      {"empty", {}, -1, 0, 0, false},
      {"three bytes", prefix(3), -1, 0, 0, false},
      {"header only", prefix(54), -1, 0, 1, false},
      {"header and two bytes", prefix(56), -1, 0, 0, false},
      {"one texel", prefix(57), 200, 64, 0, true},
      {"cut inside a texel", prefix(54 + 3 * 40 + 2), -1, 0, 0, true},
      {"cut mid-picture", prefix(54 + 3 * 16 * 9), 100, 10, 0, true},
      {"longer than needed", longer, -1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = dir.file("picture.bmp");
    ASSERT_TRUE(bmpfile::writeFile(path, c.bytes));
    // Disturb the state the loader must set.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    GLuint name = loadBmpTexture(path.c_str(), c.alphaValue, c.keyThreshold, c.mipmaps, 16);
    // The flag, not the returned name, picks the branch, so a load that wrongly fails or wrongly
    // succeeds is reported either way.
    if (!c.texture) {
      EXPECT_EQ(name, 0u);
      continue;
    }
    ASSERT_NE(name, 0u);
    GLint binding = 0, alignment = 0, envMode = 0;
    // These three are read before any helper runs, because textureImage and the parameter helpers
    // bind the texture themselves and would hide a loader that left it unbound.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(static_cast<GLuint>(binding), name);
    EXPECT_EQ(alignment, 1);
    EXPECT_EQ(envMode, GL_MODULATE);
    // Holds for the cut files too: the upload has to match what decodeBmp makes of the same short
    // bytes, including the texels that the file does not reach.
    EXPECT_EQ(textureImage(name), decoded(c.bytes, c.alphaValue, c.keyThreshold, 16));
    // Level 1 of a 16-texel picture is 8 wide; without mipmaps the level does not exist and
    // reports 0.
    EXPECT_EQ(levelParameter(name, 1, GL_TEXTURE_WIDTH), c.mipmaps ? 8 : 0);
    EXPECT_EQ(textureParameter(name, GL_TEXTURE_MIN_FILTER),
              c.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &name);
  }
  // Each round sets GL_REPLACE, so modulation is put back here for the tests that follow, whatever
  // the last load did.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

TEST_F(TexturesTableGl, LoaderClampsSizesToItsScratchBuffer) {
  const std::string path = ORVEL_ASSETS_DIR "/petal.bmp";
  struct Case {
    int requested, loaded;
  };
  // Two sizes above the limit and two below it: 512 and 100000 come down to 256, 0 and -7 go up to
  // 1. Mipmaps are on, so the chain is built from the clamped size as well.
  for (const Case c : {Case{512, 256}, Case{100000, 256}, Case{0, 1}, Case{-7, 1}}) {
    GLuint name = loadBmpTexture(path.c_str(), -1, 0, 1, c.requested);
    ASSERT_NE(name, 0u) << c.requested;
    EXPECT_EQ(levelParameter(name, 0, GL_TEXTURE_WIDTH), c.loaded) << c.requested;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.requested;
    glDeleteTextures(1, &name);
  }
}

TEST_F(TexturesTableGl, AnythingButAReadableRegularFileGivesNameZero) {
  TempFolder dir("tex");
  ASSERT_FALSE(dir.path().empty());
  ASSERT_EQ(mkdir(dir.file("folder.bmp").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(dir.file("fifo.bmp").c_str(), 0644), 0);  // would block an ordinary open
  // Each path fails in its own way: no such entry, a directory, a pipe without a writer, a
  // character device, a missing parent folder and no name at all.
  std::vector<std::string> paths = {dir.file("missing.bmp"), dir.file("folder.bmp"),
                                    dir.file("fifo.bmp"),    "/dev/null",
                                    dir.file("no/such.bmp"), ""};
  if (geteuid() != 0) {  // root reads files whatever their mode
    // 200 bytes is well past the 57 that are enough for a texture in the loader test, so shortness
    // is not what makes this file fail.
    ASSERT_TRUE(bmpfile::writeFile(dir.file("locked.bmp"), std::vector<uint8_t>(200, 1)));
    ASSERT_EQ(chmod(dir.file("locked.bmp").c_str(), 0), 0);
    paths.push_back(dir.file("locked.bmp"));
  }
  GLint bindingBefore = 0;
  // A known, non-zero binding to start from, so a loader that bound a new texture or unbound this
  // one on failure would be noticed.
  glBindTexture(GL_TEXTURE_2D, textureTable.textureNames[2]);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bindingBefore);
  for (const std::string& path : paths) {
    EXPECT_EQ(loadBmpTexture(path.c_str(), -1, 0, 1, 256), 0u) << path;
    // Nothing was created or bound.
    GLint binding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    EXPECT_EQ(binding, bindingBefore) << path;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TexturesTableGl, WithoutAUsablePetalFileSlotFourIsZeroAndTheSlotsStay) {
  struct Case {
    const char* label;
    // A plain function pointer, so the lambdas below cannot capture anything and get their folder
    // as the argument. An ASSERT inside one ends that lambda only.
    void (*prepare)(const TempFolder&);
  };
  const Case cases[] = {
      {"missing", [](const TempFolder&) {}},
      {"a folder named petal.bmp",
       [](const TempFolder& d) { ASSERT_EQ(mkdir(d.file("petal.bmp").c_str(), 0755), 0); }},
      {"a FIFO named petal.bmp",
       [](const TempFolder& d) { ASSERT_EQ(mkfifo(d.file("petal.bmp").c_str(), 0644), 0); }},
  };
  // Copied before the re-run, since slot 1 then holds a new texture under another name; only the
  // pixels can be compared.
  const std::vector<uint8_t> startUpBlobs = textureImage(textureTable.textureNames[1]);
  const GLuint startUpSlot0 = textureTable.textureNames[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder dir("tex");
    ASSERT_FALSE(dir.path().empty());
    c.prepare(dir);
    // Declared after dir, so it is destroyed first: the guard changes back to the assets folder
    // before the temporary folder goes. It also has to exist before the re-run, which overwrites
    // the table it saves.
    TableGuard guard;
    rerunCreateTextures(dir.path());

    // The count stays 5 although the petal failed: a failed load still takes its slot, with name
    // 0.
    EXPECT_EQ(textureTable.textureCount, 5);
    // Creation starts at slot 1, so the font keeps the very same name and not just an equal
    // picture.
    EXPECT_EQ(textureTable.textureNames[0], startUpSlot0);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(glIsTexture(textureTable.textureNames[slot]));
    EXPECT_EQ(textureTable.textureNames[4], 0u);
    EXPECT_EQ(textureTable.flareTexture, textureTable.textureNames[3]);
    EXPECT_EQ(flareSprite.texture, textureTable.textureNames[3]);
    // A second run of the sequence from the start state: the same blobs.
    EXPECT_EQ(textureImage(textureTable.textureNames[1]), startUpBlobs);
    // Both star fields were configured and built.
    EXPECT_EQ(ballField.passes, 2);
    EXPECT_EQ(ballField.shape, 0);
    EXPECT_FLOAT_EQ(ballField.outerRadius, 1.9f);
    EXPECT_FLOAT_EQ(ballField.innerRadius, 0.0f);
    EXPECT_EQ(cubeField.passes, 2);
    EXPECT_EQ(cubeField.shape, 1);
    EXPECT_FLOAT_EQ(cubeField.outerRadius, 2.0f);
    EXPECT_FLOAT_EQ(cubeField.innerRadius, 1.9f);
    EXPECT_TRUE(glIsList(ballField.listName));
    EXPECT_TRUE(glIsList(cubeField.listName));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // The guard put start-up's table back.
  EXPECT_EQ(textureTable.textureCount, 5);
  // The non-zero name shows that the table was put back, as the last re-run left 0 here. The list
  // below is still alive because the guard gave build() ~0u to release in place of start-up's
  // list.
  EXPECT_NE(textureTable.textureNames[4], 0u);
  EXPECT_TRUE(glIsList(ballField.listName));
}

TEST_F(TexturesTableGl, WithoutAUsableFontFileSlotZeroIsZeroAndTheSlotsAfterItStay) {
  struct Case {
    const char* label;
    bool folderAsFont;
    bool petal;
  };
  const Case cases[] = {
      {"font missing", false, true},
      {"a folder named font1.bmp", true, true},
      {"font and petal missing", false, false},
  };
  const std::vector<uint8_t> startUpBlobs = textureImage(textureTable.textureNames[1]);
  // Read once from the assets, then written into each case's folder that should have a petal, so
  // the font alone is what differs from a normal start.
  const std::vector<uint8_t> petalFile = readBytes(ORVEL_ASSETS_DIR "/petal.bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder dir("tex");
    ASSERT_FALSE(dir.path().empty());
    if (c.folderAsFont) {
      ASSERT_EQ(mkdir(dir.file("font1.bmp").c_str(), 0755), 0);
    }
    if (c.petal) {
      // The stream lives only in this block, so the file is flushed and closed before initialise
      // reads it.
      std::ofstream out(dir.file("petal.bmp"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(petalFile.data()),
                static_cast<std::streamsize>(petalFile.size()));
      ASSERT_TRUE(out.good());
    }
    TableGuard guard;
    // Unlike rerunCreateTextures this begins with an empty table, so the font load itself runs
    // again and its failure is part of the test.
    gltest::rerunInitialise(dir.path());

    EXPECT_EQ(textureTable.textureCount, 5);
    // The failed font must still use up slot 0. Otherwise every later texture would move down by
    // one, and the flare, for example, would land in slot 2 instead of 3.
    EXPECT_EQ(textureTable.textureNames[0], 0u);
    EXPECT_EQ(textRenderer.fontTexture, 0u);
    // Every later slot holds what it holds with the font there.
    EXPECT_EQ(textureImage(textureTable.textureNames[1]), startUpBlobs);
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_TRUE(glIsTexture(textureTable.textureNames[slot])) << slot;
      EXPECT_EQ(levelParameter(textureTable.textureNames[slot], 0, GL_TEXTURE_WIDTH), 128) << slot;
    }
    EXPECT_EQ(textureTable.flareTexture, textureTable.textureNames[3]);
    EXPECT_EQ(flareSprite.texture, textureTable.textureNames[3]);
    if (c.petal) {
      EXPECT_EQ(levelParameter(textureTable.textureNames[4], 0, GL_TEXTURE_WIDTH), 256);
    } else {
      EXPECT_EQ(textureTable.textureNames[4], 0u);
    }
    for (int slot = 5; slot < TextureTable::kMaxTextures; ++slot) {
      EXPECT_EQ(textureTable.textureNames[slot], 0u) << slot;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // The guard put start-up's table back, font and all.
  EXPECT_EQ(textureTable.textureCount, 5);
  // The re-runs left both the slot and the renderer's copy at 0, so a non-zero name that agrees in
  // the two places shows that the guard restored each of them.
  EXPECT_NE(textureTable.textureNames[0], 0u);
  EXPECT_EQ(textRenderer.fontTexture, textureTable.textureNames[0]);
}

TEST_F(TexturesTableGl, AnimatedFlareReplacesSlotThreesImageInPlace) {
  const GLuint name = textureTable.textureNames[3];
  animateFlareTexture(name);  // draws the ray tables if no frame has yet
  ASSERT_EQ(flareRays.initialised, 1);
  // Copied after the tables exist and before the next frame, so the copy and the real rays start
  // the second frame from one state. Taken later, the replay would be a frame ahead.
  FlareRays replay = flareRays;
  animateFlareTexture(name);

  std::vector<uint8_t> expected(128 * 128 * 4);
  // Builds the same frame from the copy and moves its rays on, which makes both the picture and
  // the new angles comparable with what animateFlareTexture did.
  buildFlareImage(replay, expected.data());
  EXPECT_EQ(textureImage(name), expected);
  // Compared without a tolerance: both sides did the same arithmetic from the same start, so any
  // difference means that the rays moved by another rule or a different number of times.
  for (int k = 0; k < kFlareRays; ++k) EXPECT_EQ(flareRays.rayAngle[k], replay.rayAngle[k]);
  // Same object, same size, no new name.
  EXPECT_EQ(textureTable.textureNames[3], name);
  EXPECT_EQ(levelParameter(name, 0, GL_TEXTURE_WIDTH), 128);
  EXPECT_EQ(textureParameter(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
