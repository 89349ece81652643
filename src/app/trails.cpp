// Trails: the previous frame's picture, kept in a texture of our own.
//
// OpenGL 1.1 has no render targets, so the finished picture is copied into
// a power-of-two texture just before the swap and drawn back, texel for
// pixel, at the start of the next frame. The size is the frame's own
// (currentWindowGeometry, held from the frame's start through the capture);
// a reshape forgets the picture, and a picture of another size than the
// frame's is never drawn back: the frame starts from a cleared buffer, as
// a resized back buffer would.
//
// The darkening is black quads of whole-level alphas, which the gathered
// state keeps exact by compounding what each quad did not take, and single
// levels subtracted with a reverse-subtract blend. That blend equation came
// with OpenGL 1.4 (before it, GL_EXT_blend_subtract); it is looked up at run
// time, and without it the fade falls back to quads alone.
#include "app/trails.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "app/overlay_projection.h"
#include "app/trails_fade.h"
#include "core/window.h"
#include "core/window_geometry.h"

namespace {
GLuint trailsTexture = 0;
int textureWidth = 0;  // allocated power-of-two size
int textureHeight = 0;
int pictureWidth = 0;  // size of the kept picture; 0 when none is kept
int pictureHeight = 0;
TrailsGathered gathered;

constexpr int kFullLevels = 255;

#ifndef GL_FUNC_ADD
#define GL_FUNC_ADD 0x8006
#endif
#ifndef GL_FUNC_REVERSE_SUBTRACT
#define GL_FUNC_REVERSE_SUBTRACT 0x800B
#endif
using BlendEquationFn = void (*)(GLenum);
BlendEquationFn blendEquation = nullptr;
bool blendEquationLooked = false;

// glBlendEquation where the context has it, else null. The lookup
// answers for any name, so the version and extensions decide.
BlendEquationFn blendEquationOfContext() {
  if (blendEquationLooked) return blendEquation;
  blendEquationLooked = true;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  int major = 0, minor = 0;
  if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) != 2) major = 0;
  const char* name = nullptr;
  if (major > 1 || (major == 1 && minor >= 4)) {
    name = "glBlendEquation";
  } else if (extensions != nullptr && std::strstr(extensions, "GL_EXT_blend_subtract") != nullptr) {
    name = "glBlendEquationEXT";
  }
  if (name != nullptr) {
    blendEquation = reinterpret_cast<BlendEquationFn>(lookUpGlFunction(name));
  }
  return blendEquation;
}

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}
}  // namespace

void trailsReshape() {
  pictureWidth = pictureHeight = 0;
}

void trailsInvalidate() {
  pictureWidth = pictureHeight = 0;
  gathered = TrailsGathered();
}

void trailsDarken(float blankingPercentage, float frameDelta) {
  const BlendEquationFn equation = blendEquationOfContext();
  const TrailsStep step =
      trailsFadeStep(gathered, blankingPercentage, frameDelta, equation != nullptr);
  if (step.alphaLevels > 0) drawFadeQuad(static_cast<float>(step.alphaLevels) / kFullLevels);
  if (step.subtractLevels > 0 && equation != nullptr) {
    const float level = static_cast<float>(step.subtractLevels) / kFullLevels;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    equation(GL_FUNC_REVERSE_SUBTRACT);  // the picture minus the quad's grey
    glDepthMask(GL_FALSE);
    glColor4f(level, level, level, 0);
    glRectf(0, 0, static_cast<float>(currentWindowWidth()),
            static_cast<float>(currentWindowHeight()));
    equation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void trailsCapture() {
  // The frame's own size: the one its picture was drawn at.
  const WindowGeometry g = currentWindowGeometry();
  const int w = g.width, h = g.height;
  if (w <= 0 || h <= 0) return;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (w > maxSize || h > maxSize) return;  // too large to keep: trails start afresh

  glPushAttrib(GL_TEXTURE_BIT);
  if (trailsTexture == 0) glGenTextures(1, &trailsTexture);
  glBindTexture(GL_TEXTURE_2D, trailsTexture);
  const int tw = powerOfTwoAtLeast(w), th = powerOfTwoAtLeast(h);
  if (tw != textureWidth || th != textureHeight) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, tw, th, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    textureWidth = tw;
    textureHeight = th;
  }
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  glPopAttrib();
  pictureWidth = w;
  pictureHeight = h;
}

bool trailsRestore() {
  // A picture of another size than this frame's is dropped, not stretched.
  const WindowGeometry g = currentWindowGeometry();
  if (trailsTexture == 0 || pictureWidth <= 0 || pictureWidth != g.width ||
      pictureHeight != g.height) {
    return false;
  }
  const float w = static_cast<float>(pictureWidth), h = static_cast<float>(pictureHeight);
  const float s = w / textureWidth, t = h / textureHeight;
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT |
               GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDepthMask(GL_FALSE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, trailsTexture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(s, 0);
  glVertex2f(w, 0);
  glTexCoord2f(s, t);
  glVertex2f(w, h);
  glTexCoord2f(0, t);
  glVertex2f(0, h);
  glEnd();
  glPopAttrib();
  return true;
}

void trailsDestroy() {
  if (trailsTexture != 0) glDeleteTextures(1, &trailsTexture);
  trailsTexture = 0;
  textureWidth = textureHeight = 0;
  pictureWidth = pictureHeight = 0;
}
