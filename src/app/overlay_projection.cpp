// The overlay projection and the fade quad: the 2-D drawing that the
// frame's overlays, its fades and the trails' darkening share.
#include "app/overlay_projection.h"

#include <GL/gl.h>

#include "core/window_geometry.h"

namespace {
// Pixel projection of a w x h area at the lower-left corner, each unit
// scale window pixels wide, origin lower left, identity modelview, filled.
void pixelProjection(int w, int h, int scale) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w * scale, h * scale);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A minimised window reports a zero extent, which glOrtho refuses; one
  // pixel keeps the projection valid and nothing shows anyway.
  glOrtho(0, w > 0 ? w : 1, 0, h > 0 ? h : 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
}  // namespace

void beginOverlay() {
  const WindowGeometry g = currentWindowGeometry();
  pixelProjection(g.logicalWidth, g.logicalHeight, g.scale);
}

void beginWindowOverlay() {
  const WindowGeometry g = currentWindowGeometry();
  pixelProjection(g.width, g.height, 1);
}

void drawFadeQuad(float alpha) {
  const WindowGeometry g = currentWindowGeometry();
  const float w = static_cast<float>(g.width);
  const float h = static_cast<float>(g.height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glColor4f(0, 0, 0, alpha);
  glPushAttrib(GL_POLYGON_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushMatrix();
  // The whole window whatever the overlay scale: under a scaled overlay the
  // window's own pixels are put in force for the quad and taken back after.
  const bool scaled = g.scale != 1;
  if (scaled) {
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, g.width, g.height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, g.width > 0 ? g.width : 1, 0, g.height > 0 ? g.height : 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(w, 0);
  glVertex2f(w, h);
  glVertex2f(0, h);
  glEnd();
  if (scaled) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
  }
  glPopMatrix();
  glPopAttrib();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}
