// Trails: the previous frame's picture, kept in a texture of our own.
//
// OpenGL 1.1 has no render targets, so the finished picture is copied into
// a power-of-two texture just before the swap and drawn back, texel for
// pixel, at the start of the next frame. A reshape forgets it: the next
// frame starts from a cleared buffer, as a resized back buffer would.
#include "app/trails.h"

#include <GL/gl.h>

namespace {
GLuint trailsTexture = 0;
int textureWidth = 0;   // allocated power-of-two size
int textureHeight = 0;
int pictureWidth = 0;   // size of the kept picture; 0 when none is kept
int pictureHeight = 0;
int currentWidth = 0;   // window size as last reshaped
int currentHeight = 0;
float gatheredSeconds = 0;

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}
}  // namespace

void trailsReshape(int width, int height) {
  currentWidth = width;
  currentHeight = height;
  pictureWidth = pictureHeight = 0;
}

void trailsInvalidate() {
  pictureWidth = pictureHeight = 0;
  gatheredSeconds = 0;
}

float trailsDarkenAlpha(float blankingPercentage, float frameDelta) {
  if (!(blankingPercentage > 0)) {
    gatheredSeconds = 0;
    return 0;
  }
  gatheredSeconds += frameDelta;
  const float alpha = blankingPercentage * gatheredSeconds * 40;
  if (alpha < kTrailsMinAlpha) return 0;
  gatheredSeconds = 0;
  return alpha;
}

void trailsCapture() {
  const int w = currentWidth, h = currentHeight;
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
  if (trailsTexture == 0 || pictureWidth <= 0 || pictureWidth != currentWidth ||
      pictureHeight != currentHeight) {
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
