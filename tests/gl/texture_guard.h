#pragma once
// For gl tests that re-run start-up's texture creation (or the whole of
// initialise) in a folder of their own: a guard that puts back the texture
// table (the flare's name with it), the font's name and the star fields
// start-up made, and deletes whatever the re-run made instead.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/startup.h"
#include "overlay/text_renderer.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/random.h"
#include "textures/texture_table.h"

namespace gltest {

// Saves the table and everything createStartUpAssets and initialise write; on
// destruction deletes what was made since and puts the saved state back,
// so other tests in this process see start-up's textures and star lists.
class TableGuard {
 public:
  TableGuard()
      : table_(textureTable),
        sprite_(flareSprite.texture),
        font_(textRenderer.fontTexture),
        ball_(ballField),
        cube_(cubeField) {
    // build() releases the list it holds: hand it none, so start-up's
    // lists survive the re-run.
    ballField.listName = ~0u;
    cubeField.listName = ~0u;
  }
  ~TableGuard() {
    for (int i = 0; i < textureTable.textureCount; ++i) {
      const GLuint name = textureTable.textureNames[i];
      bool saved = false;
      for (int j = 0; j < table_.textureCount; ++j) saved = saved || table_.textureNames[j] == name;
      if (!saved && name != 0) glDeleteTextures(1, &name);
    }
    ballField.destroy();
    cubeField.destroy();
    textureTable = table_;
    flareSprite.texture = sprite_;
    textRenderer.fontTexture = font_;
    ballField = ball_;
    cubeField = cube_;
    if (chdir(ORVEL_ASSETS_DIR) != 0) ADD_FAILURE() << "cannot return to " << ORVEL_ASSETS_DIR;
  }
  TableGuard(const TableGuard&) = delete;
  TableGuard& operator=(const TableGuard&) = delete;

 private:
  TextureTable table_;
  unsigned int sprite_;
  GLuint font_;
  StarField ball_;
  StarField cube_;
};

// Runs the whole of initialise as the program's start does, in folder: an
// empty table and the generator at its start state. Use inside a
// TableGuard.
inline void rerunInitialise(const std::string& folder) {
  ASSERT_EQ(chdir(folder.c_str()), 0);
  textureTable.textureCount = 0;
  for (GLuint& name : textureTable.textureNames) name = 0;
  seedRandom(1);
  initialise();
}

}  // namespace gltest
