// The light rig and the flare. The light is loaded into OpenGL every frame
// from the rig (position and four levels change at run time, the rest is
// fixed, so the light is white). The flare marks the light with a yellow
// additive billboard; it is drawn first in the flower, unlit and unfogged,
// depth-tested but writing no depth, so the flower always lies over it.
//
// State left behind: after apply, light lightIndex enabled with the rig's
// values, the light-model ambient and the material specular changed; after
// FlareSprite::draw, alpha test, blending, depth test and 2-D texturing off,
// depth writes on, alpha function greater than 0, blend function
// (source alpha, one minus source alpha), current colour yellow.
#include "scene/light.h"

#include <GL/gl.h>

#include "scene/camera.h"
#include "settings/look.h"

void LightRig::apply(int lightIndex, float x, float y, float z, float brightness) {
  const GLenum light = static_cast<GLenum>(GL_LIGHT0 + lightIndex);
  GLfloat lightAmbient[4], lightDiffuse[4], lightSpecular[4], materialSpecular[4];
  for (int i = 0; i < 3; ++i) {
    lightAmbient[i] = intensity * static_cast<float>(ambient) * brightness * color[i];
    lightDiffuse[i] = intensity * static_cast<float>(diffuse) * brightness * color[i];
    lightSpecular[i] = intensity * static_cast<float>(specular) * brightness * color[i];
    materialSpecular[i] = intensity * static_cast<float>(reflective) * brightness * color[i];
  }
  lightAmbient[3] = lightDiffuse[3] = lightSpecular[3] = materialSpecular[3] = 1.0f;

  // The ambient level acts twice: as global ambient and as the light's own.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, lightAmbient);
  // Ambient and diffuse material follow the current colour (colour
  // tracking); only the specular material is the rig's.
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);
  glLightfv(light, GL_AMBIENT, lightAmbient);
  glLightfv(light, GL_DIFFUSE, lightDiffuse);
  glLightfv(light, GL_SPECULAR, lightSpecular);
  glLightf(light, GL_SPOT_EXPONENT, static_cast<float>(spotExponent));
  glLightf(light, GL_SPOT_CUTOFF, static_cast<float>(spotCutoff));

  // A positional light at the translated origin follows the camera
  // transform already on the modelview.
  const GLfloat origin[4] = {0, 0, 0, 1};
  const GLfloat noDirection[3] = {0, 0, 0};
  glPushMatrix();
  glTranslatef(x, y, z);
  glLightfv(light, GL_POSITION, origin);
  glLightfv(light, GL_SPOT_DIRECTION, noDirection);
  glPopMatrix();
  glEnable(light);
}

void FlareSprite::draw(float brightness, const LightRig& rig, const Look& s, const Camera& view) {
  glColor3f(brightness, brightness, 0);
  glAlphaFunc(GL_GREATER, 0.02f);  // drops only the faintest fringe
  glEnable(GL_ALPHA_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);

  drawBillboard(texture, static_cast<float>(rig.position[0]), static_cast<float>(rig.position[1]),
                static_cast<float>(rig.position[2]), sizeFactor * s.objectSize, view);

  glDisable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void drawBillboard(unsigned int texture, float x, float y, float z, float halfSize,
                   const Camera& view) {
  // Textured whatever texturesOn says: the flare always wears its image.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPushMatrix();
  glTranslatef(x, y, z);
  // The camera applies pitch after heading, so they are undone in the
  // opposite order; its roll is always 0, so the square faces the viewer.
  glRotatef(-view.heading, 0, 1, 0);
  glRotatef(-view.pitch, 1, 0, 0);
  const float h = halfSize;
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex3f(-h, -h, 0);
  glTexCoord2f(1, 0);
  glVertex3f(h, -h, 0);
  glTexCoord2f(1, 1);
  glVertex3f(h, h, 0);
  glTexCoord2f(0, 1);
  glVertex3f(-h, h, 0);
  glEnd();
  glPopMatrix();
  glDisable(GL_TEXTURE_2D);
}
