#pragma once
// Helpers of the scene's gl tests: a clean OpenGL state to start from, an
// orthographic box that holds the whole flower and the light's orbit
// unclipped, and the grouping of feedback triangles back into the triangle
// strips they came from.
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <vector>

#include "gl/gl_support.h"

namespace scenetest {

using gltest::FeedbackItem;
using gltest::FeedbackVertex;

// Half the edge of the orthographic box, in scene units: the stem reaches
// y = -2.1 and the light circles at radius 2.
constexpr double kBoxHalf = 2.5;
// Window pixels per scene unit in that box on the 600 x 600 window.
constexpr double kPixelsPerUnit = gltest::kWindowSize / (2 * kBoxHalf);

// Every capability the scene switches off again, off; identity matrices;
// filled polygons; white; depth writes on; default blend and alpha.
inline void cleanState() {
  const GLenum caps[] = {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_LIGHTING,
                         GL_FOG,   GL_TEXTURE_2D, GL_NORMALIZE,  GL_CULL_FACE};
  for (GLenum c : caps) glDisable(c);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0);
  glPointSize(1);
  glColor4f(1, 1, 1, 1);
  glViewport(0, 0, gltest::kWindowSize, gltest::kWindowSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The orthographic box on the projection, identity modelview.
inline void boxProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kBoxHalf, kBoxHalf, -kBoxHalf, kBoxHalf, -kBoxHalf - 1, kBoxHalf + 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Where a scene point lands in the window with the current matrices.
inline std::array<double, 3> project(double x, double y, double z) {
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  std::array<double, 3> w{};
  gluProject(x, y, z, mv, pr, vp, &w[0], &w[1], &w[2]);
  return w;
}

inline bool sameVertex(const FeedbackVertex& a, const FeedbackVertex& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.s == b.s && a.t == b.t && a.r == b.r &&
         a.g == b.g && a.b == b.b && a.a == b.a;
}

inline bool contains(const std::vector<FeedbackVertex>& tri, const FeedbackVertex& v) {
  for (const auto& w : tri) {
    if (sameVertex(w, v)) return true;
  }
  return false;
}

inline int shared(const std::vector<FeedbackVertex>& a, const std::vector<FeedbackVertex>& b) {
  int n = 0;
  for (const auto& v : a) n += contains(b, v) ? 1 : 0;
  return n;
}

// The triangles of a run of triangle strips, as feedback reports them
// (one 3-vertex polygon each), grouped back into strips and put back in
// strip order: consecutive triangles of one strip share two vertices, and
// the new vertex of triangle k is vertex k + 2. Strips with fewer than three
// triangles cannot be put in order and come back empty.
inline std::vector<std::vector<FeedbackVertex>> stripsOf(
    const std::vector<std::vector<FeedbackVertex>>& triangles) {
  std::vector<std::vector<std::vector<FeedbackVertex>>> groups;
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (i == 0 || shared(triangles[i - 1], triangles[i]) != 2) groups.emplace_back();
    groups.back().push_back(triangles[i]);
  }
  std::vector<std::vector<FeedbackVertex>> strips;
  for (const auto& g : groups) {
    std::vector<FeedbackVertex> seq;
    if (g.size() >= 3) {
      const FeedbackVertex* v0 = nullptr;
      const FeedbackVertex* v1 = nullptr;
      const FeedbackVertex* v2 = nullptr;
      for (const auto& v : g[0]) {
        if (!contains(g[1], v)) {
          v0 = &v;
        } else if (!contains(g[2], v)) {
          v1 = &v;
        } else {
          v2 = &v;
        }
      }
      if (v0 && v1 && v2) {
        seq = {*v0, *v1, *v2};
        for (size_t k = 1; k < g.size(); ++k) {
          for (const auto& v : g[k]) {
            if (!contains(g[k - 1], v)) seq.push_back(v);
          }
        }
      }
    }
    strips.push_back(seq);
  }
  return strips;
}

// The 3-vertex polygons of a capture whose colour matches (r, g, b).
inline std::vector<std::vector<FeedbackVertex>> trianglesColoured(
    const std::vector<FeedbackItem>& items, float r, float g, float b, float tolerance = 1e-4f) {
  std::vector<std::vector<FeedbackVertex>> out;
  for (const auto& item : items) {
    if (item.token != GL_POLYGON_TOKEN || item.vertices.empty()) continue;
    const auto& v = item.vertices[0];
    if (std::fabs(v.r - r) <= tolerance && std::fabs(v.g - g) <= tolerance &&
        std::fabs(v.b - b) <= tolerance) {
      out.push_back(item.vertices);
    }
  }
  return out;
}

}  // namespace scenetest
