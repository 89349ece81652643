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

#include <cmath>

#include "settings/random.h"

namespace {
constexpr unsigned int kNoList = ~0u;
constexpr double kCubeShellMargin = 0.01;
constexpr double kVividShare = 0.1;
constexpr double kVividBase = 0.3, kVividRange = 0.7;
constexpr double kPaleBase = 0.7, kPaleRange = 0.3;

// x, then y, then z, each uniform in [-outerRadius, outerRadius).
void drawCandidate(double span, float outerRadius, double& x, double& y, double& z) {
  x = random(span) - outerRadius;
  y = random(span) - outerRadius;
  z = random(span) - outerRadius;
}
}  // namespace

Star makeStar(const StarField& field, double span) {
  Star star{};
  double x = 0, y = 0, z = 0;
  if (field.shape == 1) {
    const double limit = field.innerRadius + kCubeShellMargin;
    while (std::fabs(x) < limit && std::fabs(y) < limit && std::fabs(z) < limit) {
      drawCandidate(span, field.outerRadius, x, y, z);
    }
  } else {
    double distance = -0.1;
    while (distance < field.innerRadius || distance > field.outerRadius) {
      drawCandidate(span, field.outerRadius, x, y, z);
      distance = std::sqrt(x * x + y * y + z * z);
    }
  }
  star.x = x;
  star.y = y;
  star.z = z;

  const bool vivid = random(1.0) < kVividShare;
  const double base = vivid ? kVividBase : kPaleBase;
  const double range = vivid ? kVividRange : kPaleRange;
  star.blue = static_cast<float>(base + random(range));
  star.green = static_cast<float>(base + random(range));
  star.red = static_cast<float>(base + random(range));
  return star;
}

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
