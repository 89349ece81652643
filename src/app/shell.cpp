// The shell: one-time OpenGL state and assets, the small GLUT callbacks,
// and shutdown.
#include "app/shell.h"

#include <GL/freeglut.h>

#include "app/frame.h"
#include "app/frame_state.h"
#include "app/overlay_scale.h"
#include "app/trails.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "scene/star_field.h"
#include "settings/reset.h"
#include "textures/texture_table.h"

void registerCallbacks() {
  glutKeyboardFunc(onKeyboard);
  glutSpecialFunc(onSpecialKey);
  glutSpecialUpFunc(onSpecialKeyUp);
  glutMouseFunc(onMouseButton);
  glutPassiveMotionFunc(onMouseMotion);
  glutMotionFunc(onMouseMotion);
  glutReshapeFunc(onReshape);
  glutDisplayFunc(onDisplay);
  glutIdleFunc(onIdle);
}

void initialise() {
  elapsedMs = glutGet(GLUT_ELAPSED_TIME);

  // Lighting and blending state that holds for the whole run; each drawing
  // routine enables only what it needs.
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  glShadeModel(GL_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.0f);

  // Fog stays disabled until the flower enables it; the frame driver
  // replaces start and end every frame while fog is on.
  const GLfloat fogColour[4] = {0, 0, 0, 1};
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_START, 0.1f);
  glFogf(GL_FOG_END, 10.0f);
  glFogf(GL_FOG_DENSITY, 0.1f);
  glHint(GL_FOG_HINT, GL_NICEST);

  appendTexture(loadBmpTexture("font1.bmp", -1, 0, 0, 128));
  textRenderer.fontTexture = textureTable.textureNames[0];

  // Before the first seeding: the generated textures and the star fields
  // come from the generator's start state and are the same on every run.
  createTextures();
  reset();

  textRenderer.showMessage("Press ? key for Help Screen");
  glutWarpPointer(450, 350);
}

void onIdle() {
  glutPostRedisplay();
}

void onDisplay() {
  runFrame();
  finishFrame();
}

void onReshape(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  // The desktop may have moved the window to another screen or changed its
  // density; the overlay scale follows from the next frame on.
  readDesktopScale();
  glViewport(0, 0, width, height);
  trailsReshape(width, height);
  onWindowResized(width, height);
}

void shutdown() {
  ballField.destroy();
  cubeField.destroy();
  if (textureTable.textureCount != 0) {
    glDeleteTextures(textureTable.textureCount, textureTable.textureNames);
  }
  trailsDestroy();
}
