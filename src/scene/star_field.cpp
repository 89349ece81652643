// Star fields. All the random work happens once, at build time: rejection
// sampling of the positions and the colours. Every frame then costs one list
// call per pass; the second and third passes reuse the same points turned a
// quarter turn about the vertical and drawn larger, so 500 stored points
// show as 1000 stars at no storage cost.
//
// draw() sets no blending, depth, lighting or texturing state on purpose:
// the stars take whatever the scene has in effect before the flower.
#include "scene/star_field.h"

#include <GL/gl.h>


namespace {
constexpr unsigned int kNoList = ~0u;
}  // namespace

void StarField::build(int count) {
  // At the first build there is no list, and deleting "all bits set"
  // changes nothing.
  glDeleteLists(listName, 1);
  listName = kNoList;
  const double span = 2.0 * outerRadius;

  listName = glGenLists(1);
  glNewList(listName, GL_COMPILE);
  glBegin(GL_POINTS);
  for (int i = 0; i < count; ++i) {
    const Star star = makeStar(*this, span);
    glColor3f(star.red, star.green, star.blue);
    glVertex3d(star.x, star.y, star.z);
  }
  glEnd();
  glEndList();
}

void StarField::draw() {
  glColor3f(1, 1, 1);  // the list's own colours replace it for every star
  glPushMatrix();
  glPointSize(1);
  glCallList(listName);
  if (passes >= 2) {
    glRotatef(90, 0, 1, 0);
    glPointSize(2);
    glCallList(listName);
  }
  if (passes >= 3) {
    glRotatef(90, 0, 1, 0);
    glPointSize(3);
    glCallList(listName);
  }
  glPopMatrix();
}

void StarField::destroy() {
  glDeleteLists(listName, 1);
  listName = kNoList;
}

void buildStarFields() {
  ballField.passes = 2;
  ballField.shape = 0;
  ballField.outerRadius = 1.9f;
  ballField.innerRadius = 0.0f;
  ballField.build(1000 / ballField.passes);

  cubeField.passes = 2;
  cubeField.shape = 1;
  cubeField.outerRadius = 2.0f;
  cubeField.innerRadius = 1.9f;
  cubeField.build(1000 / cubeField.passes);
}
