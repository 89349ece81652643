// The flower, drawn from formulas: the petals' strips are computed when
// their shape changes and kept (see below), everything else is rebuilt
// every frame. It stands at the origin of the scene inside the camera
// transform, petals around the origin, stem hanging down -y. The flare is
// drawn first and writes no depth, so everything here lies over it.
//
// State left behind: blending on with the petal blend function, alpha
// function greater than 0.1 (the test off), depth test, lighting, fog,
// texturing and normalisation off, the client arrays off, the petal colour
// current, the petal shininess set. The stars of the next frame are drawn
// with that blend.
//
// Design note: why the petals are drawn from vertex arrays. Everything
// else Orvel draws (stem, thorns, flare, text) is immediate mode, and so
// were the petals, one glBegin strip per pair of rows. But at tessellation
// 100 the 20 petals are about 400 000 vertices a frame, and in immediate
// mode each is three calls (normal, texture coordinate, vertex): 1.2
// million calls into the driver a frame. On a GPU those calls are the
// frame: the GPU waits for the driver's CPU side. So a whole petal goes
// into client arrays (GL 1.1; no buffer object, as a fallback beside one
// would never run on Mesa, which always has them) and each strip is sent
// with one glDrawArrays: 99 calls a petal, some 2 000 a frame. glDrawArrays
// reads a strip's vertices one after the other, so the arrays hold the
// petal strip by strip, each inner row twice (computed once). The picture
// is the same to the bit: the same strips, the same vertices in the same
// order, each with its own unnormalised normal (GL_NORMALIZE per petal) and
// texture coordinate, the colour one glColor4f a frame (no colour array),
// the polygon mode the frame driver's. The strips are not joined by
// degenerate triangles, which line and point modes would show, and petals
// are not merged, as each has its own matrix. After a draw from arrays the
// current normal and texture coordinate are undefined; nothing drawn later
// relies on them.
//
// The vertex arithmetic evaluates the column terms (theta, its sine and
// cosine, X and the cosine of X) once per column and the row terms (t,
// sin(pi t)) once per row and combines them with a few adds and multiplies;
// scene/petal.h shows why the vertices are the same to the last bit as the
// per-vertex formula's.
//
// Design note: why the strips are kept. A petal's shape depends only on
// the tessellation and on its size, spread and curl (its index, the object
// size and the arrow's y); the frame's spiral only turns its matrix. Yet
// computing the strips was nearly half of a frame's CPU under a GPU
// driver's front end. So each petal keeps the strips it was last computed
// with, and the inputs they came from; a petal whose inputs are not those
// exactly (a key, the panel, reset, the start) is computed again. The
// comparison, not a notice from every path that changes the look, decides,
// so no change of shape can be missed, and the kept strips are the very
// floats a fresh computation gives. Petals past a budget of vertices (20
// petals at the largest tessellation, 12.7 MB) are computed into one
// scratch array every frame as before, so the memory stays bounded
// whatever the count. Client arrays, not display lists or buffer objects:
// the draw stays the same calls, so the picture stays the same to the bit.
#include "scene/flower.h"

#include <GL/glu.h>

#include <cstddef>
#include <vector>

#include "scene/camera.h"
#include "scene/light.h"
#include "scene/petal.h"
#include "scene/petal_count.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "textures/texture_table.h"

const GLenum sourceBlendFactors[9] = {GL_ZERO,
                                      GL_ONE,
                                      GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA,
                                      GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR,
                                      GL_SRC_ALPHA_SATURATE};
const GLenum destinationBlendFactors[8] = {GL_ZERO,      GL_ONE,
                                           GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                           GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                           GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};

namespace {
constexpr int kQuadricSlices = 5;
constexpr int kQuadricStacks = 5;

void drawThorn(GLUquadric* quadric, float s) {
  gluCylinder(quadric, 0.015 * s, 0, 0.1 * s, kQuadricSlices, kQuadricStacks);
}

// Stem and thorns, in their plain colours (texturing is off here); with
// lighting on the colour is their material through colour tracking.
void drawStemAndThorns(GLUquadric* quadric, float s) {
  glColor3f(0, 0.5f, 0);
  glPushMatrix();
  glTranslatef(0, -0.1f * s, 0);
  glRotatef(90, 1, 0, 0);  // the quadric's +z becomes -y
  gluCylinder(quadric, 0.02 * s, 0.02 * s, 2.0 * s, kQuadricSlices, kQuadricStacks);
  glPopMatrix();

  // Each thorn starts on the stem's axis and points out along +z, turned
  // 0, 120 and 240 degrees about the stem, at y = -0.4, -0.9 and -1.5.
  glPushMatrix();
  glColor3f(0.5f, 0.25f, 0);
  glTranslatef(0, -0.4f * s, 0);
  drawThorn(quadric, s);
  glTranslatef(0, -0.5f * s, 0);
  glRotatef(120, 0, 1, 0);
  drawThorn(quadric, s);
  glTranslatef(0, -0.6f * s, 0);
  glRotatef(120, 0, 1, 0);
  drawThorn(quadric, s);
  glPopMatrix();
}
}  // namespace

void applyPetalBlend(int sourceIndex, int destinationIndex) {
  glBlendFunc(sourceBlendFactors[sourceIndex], destinationBlendFactors[destinationIndex]);
}

void drawPetalStrips(const PetalVertex* strips, int tessellation) {
  const int n = tessellation;
  const int perStrip = 2 * (n + 1);
  constexpr GLsizei kStride = sizeof(PetalVertex);
  glEnable(GL_NORMALIZE);  // the normals are not of unit length
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glNormalPointer(GL_FLOAT, kStride, strips[0].normal);
  glTexCoordPointer(2, GL_FLOAT, kStride, strips[0].texCoord);
  glVertexPointer(3, GL_FLOAT, kStride, strips[0].position);
  for (int i = 0; i + 1 < n; ++i) glDrawArrays(GL_TRIANGLE_STRIP, i * perStrip, perStrip);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisable(GL_NORMALIZE);
}

namespace {
// One scratch petal, for buildPetal and for the petals past the budget.
PetalVertex scratchStrips[kMaxPetalStripVertices];

struct KeptPetal {
  int tessellation = 0;
  float size = 0, spreadDegrees = 0, curl = 0;
  std::vector<PetalVertex> strips;
};
KeptPetal keptPetals[kMaxPetals];
constexpr int kKeptVertexBudget = 20 * kMaxPetalStripVertices;
// The petal of the spiral that drawFlowerWith is drawing.
int petalDrawing = 0;
}  // namespace

void buildPetal(float size, float spreadDegrees, float curl) {
  const int n = petalTessellation();
  if (n < 2) return;  // no strip to draw, and no row spacing to divide by
  fillPetalStrips(scratchStrips, n, size, spreadDegrees, curl);
  drawPetalStrips(scratchStrips, n);
}

void keptPetal(float size, float spreadDegrees, float curl) {
  const int n = petalTessellation();
  if (n < 2) return;
  const int e = petalDrawing;
  const int vertices = petalStripVertices(n);
  KeptPetal& kept = keptPetals[e];
  if ((e + 1) * vertices > kKeptVertexBudget) {
    std::vector<PetalVertex>().swap(kept.strips);  // memory back, past the budget
    kept.tessellation = 0;
    buildPetal(size, spreadDegrees, curl);
    return;
  }
  if (kept.tessellation != n || kept.size != size || kept.spreadDegrees != spreadDegrees ||
      kept.curl != curl) {
    kept.strips.resize(static_cast<std::size_t>(vertices));
    fillPetalStrips(kept.strips.data(), n, size, spreadDegrees, curl);
    kept.tessellation = n;
    kept.size = size;
    kept.spreadDegrees = spreadDegrees;
    kept.curl = curl;
  }
  drawPetalStrips(kept.strips.data(), n);
}

PetalBuilder petalBuilderInUse = keptPetal;

void drawFlower() {
  drawFlowerWith(petalBuilderInUse);
}

void drawFlowerWith(PetalBuilder petal) {
  const Look& st = look;
  const float s = st.objectSize;

  GLUquadric* quadric = gluNewQuadric();
  if (quadric != nullptr) gluQuadricTexture(quadric, GL_TRUE);

  flareSprite.draw(1.0f, lightRig, look, camera);

  if (st.lightingOn) glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  if (st.fogOn) glEnable(GL_FOG);

  // Without a quadric there is no stem or thorns this frame; the petals
  // are still drawn.
  if (quadric != nullptr) drawStemAndThorns(quadric, s);

  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_BLEND);
  if (st.texturesOn) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureTable.textureNames[look.petalTextureIndex]);
  }

  // Red to pale pink, always alpha 0.9.
  const float g = mainDrifter.oscillator(2, 9, 0.99f, 0);
  glColor4f(1, g, g, 0.9f);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<int>(look.shininess));
  applyPetalBlend(look.blendSrcIndex, look.blendDstIndex);

  // The spiral factor is the same for every petal of one frame.
  const int petals = petalCount(st.petalFactor);
  for (int e = 0; e < petals; ++e) {
    const float k = mainDrifter.oscillator(0, 5, 3, 0.5f);
    const PetalPlacement p = petalPlacement(e, k, s, st.arrowY);
    glPushMatrix();
    glRotatef(p.turnDegrees, 0, 1, 0);
    glTranslatef(0, 0, p.distance);
    petalDrawing = e;
    petal(p.size, p.spreadDegrees, p.curl);
    glPopMatrix();
  }

  glDisable(GL_ALPHA_TEST);
  glDisable(GL_DEPTH_TEST);
  if (st.fogOn) glDisable(GL_FOG);
  if (st.lightingOn) glDisable(GL_LIGHTING);
  if (st.texturesOn) glDisable(GL_TEXTURE_2D);

  if (quadric != nullptr) gluDeleteQuadric(quadric);
}
