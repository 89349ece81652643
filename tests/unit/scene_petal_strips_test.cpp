// The petal laid out for the client arrays: strip after strip, each
// column's lower-row vertex then its upper-row vertex, every vertex the
// per-vertex formula's to the last bit, and nothing written past the
// petal's own 2 (T + 1)(T - 1) vertices.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scene/petal.h"

namespace {

TEST(PetalStrips, EachStripHoldsItsTwoRowsColumnByColumnLowerRowFirst) {
  const struct {
    int tessellation;
    float size, spread, curl;
  } cases[] = {{2, 0.1f, 50, 0.4f},       {3, 0.1f, 50, 0.4f},         {10, 0.195f, 50, 0.75625f},
               {57, 0.13f, 72.5f, 0.61f}, {100, 0.145f, 50, 0.56875f}, {10, 0.15f, 0, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tessellation);
    const int n = c.tessellation;
    const int used = 2 * (n + 1) * (n - 1);
    ASSERT_LE(used, kMaxPetalStripVertices);
    // One vertex of slack past the petal, filled with a sentinel byte.
    std::vector<PetalVertex> out(used + 1);
    std::memset(out.data(), 0xA5, out.size() * sizeof(PetalVertex));
    const PetalVertex sentinel = out[used];
    EXPECT_EQ(fillPetalStrips(out.data(), n, c.size, c.spread, c.curl), 2 * (n + 1));
    int mismatches = 0;
    for (int i = 0; i + 1 < n; ++i) {
      for (int j = 0; j <= n; ++j) {
        for (int k = 0; k < 2; ++k) {
          const PetalVertex want = petalVertexReference(j, i + k, n, c.size, c.spread, c.curl);
          const PetalVertex& got = out[i * 2 * (n + 1) + 2 * j + k];
          if (std::memcmp(&want, &got, sizeof want) != 0) ++mismatches;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(std::memcmp(&out[used], &sentinel, sizeof sentinel), 0) << "written past the petal";
  }
}

}  // namespace
