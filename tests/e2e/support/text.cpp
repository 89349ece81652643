#include "e2e/support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "e2e/support/clock.h"

namespace e2e {
namespace {

constexpr int kFontSize = 128;
constexpr int kHeaderBytes = 54;
constexpr float kCell = 0.0625f;
constexpr float kRow = 0.125f;
constexpr float kShift = 0.01f;
constexpr float kSlant = kGlyphSlant;
constexpr float kAlphaReference = 0.1f;
// Ink thresholds on brightness 0..255: a pixel is ink at kInk and clear
// below kClear; in between (a glyph's soft edge) it agrees with either.
constexpr double kInk = 110;
constexpr double kClear = 60;
// Pixels of a cell allowed to disagree: a star behind the text, rounding.
constexpr int kCellSlack = 2;
constexpr double kFullBrightness = 0.85;
// How far a pixel of a text searched for may be from its rendering.
constexpr double kFindTolerance = 48;

struct Texel {
  float r, g, b, a;
};

// The font as the loader uploads it: file rows bottom-up become t rows,
// alpha the mean of the three bytes.
const std::vector<Texel>& font() {
  static const std::vector<Texel> texels = [] {
    std::vector<Texel> t(kFontSize * kFontSize, Texel{0, 0, 0, 0});
    FILE* f = std::fopen(ORVEL_ASSETS_DIR "/font1.bmp", "rb");
    if (!f) return t;
    std::vector<unsigned char> bytes(kHeaderBytes + kFontSize * kFontSize * 3);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) return t;
    for (int i = 0; i < kFontSize * kFontSize; ++i) {
      const unsigned char* p = &bytes[kHeaderBytes + i * 3];
      const int alpha = (p[0] + p[1] + p[2]) / 3;
      t[i] = {static_cast<float>(p[2]), static_cast<float>(p[1]), static_cast<float>(p[0]),
              static_cast<float>(alpha)};
    }
    return t;
  }();
  return texels;
}

int wrap(int i) {
  return ((i % kFontSize) + kFontSize) % kFontSize;
}

// GL_LINEAR with GL_REPEAT.
Texel sample(float s, float t) {
  const std::vector<Texel>& f = font();
  const float x = s * kFontSize - 0.5f, y = t * kFontSize - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  Texel out{0, 0, 0, 0};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const Texel& p = f[wrap(y0 + dy) * kFontSize + wrap(x0 + dx)];
      out.r += w * p.r;
      out.g += w * p.g;
      out.b += w * p.b;
      out.a += w * p.a;
    }
  }
  return out;
}

// Brightness 0..255 of a screenshot pixel.
double brightness(const Image& img, int x, int y) {
  const unsigned char* p = img.at(x, y);
  return (p[0] + p[1] + p[2]) / 3.0;
}

// The expected picture of the text over black, as brightness per screen
// pixel (top-left origin) inside the text's band.
struct Reference {
  int width = 0, height = 0;
  std::vector<double> value;
  std::vector<int> cellLeft;  // first column of each character's cell
  int top = 0, bottom = 0;    // screen rows of the glyphs, bottom exclusive
  double at(int x, int y) const { return value[static_cast<size_t>(y) * width + x]; }
};

Reference render(const std::string& text, TextPlacement at, int width, int height) {
  Reference ref;
  ref.width = width;
  ref.height = height;
  std::vector<float> rgb(static_cast<size_t>(width) * height * 3, 0.0f);
  const int16_t baseline = static_cast<int16_t>(height - at.y);
  const float w = at.size * 0.5f;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = text[i];
    const int pen = cellLeft(at, static_cast<int>(i));
    ref.cellLeft.push_back(pen);
    const uint8_t index = static_cast<uint8_t>(ch - 32);
    const float s0 = (index % 16) * kCell + kShift;
    const float t0 = 0.875f - (index / 16) * kRow - kShift;
    const int x0 = pen, x1 = static_cast<int>(pen + w + kSlant) + 1;
    for (int py = baseline; py < baseline + static_cast<int>(at.size); ++py) {
      for (int px = x0; px <= x1; ++px) {
        const float v = (py + 0.5f - baseline) / at.size;
        const float u = (px + 0.5f - pen - kSlant * v) / w;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        const int sy = height - 1 - py;
        if (px < 0 || px >= width || sy < 0 || sy >= height) continue;
        const Texel tx = sample(s0 + u * kCell, t0 + v * kRow);
        const float a = tx.a / 255.0f;
        if (!(a > kAlphaReference)) continue;
        float* d = &rgb[(static_cast<size_t>(sy) * width + px) * 3];
        d[0] = tx.r * a + d[0] * (1 - a);
        d[1] = tx.g * a + d[1] * (1 - a);
        d[2] = tx.b * a + d[2] * (1 - a);
      }
    }
  }
  ref.cellLeft.push_back(cellLeft(at, static_cast<int>(text.size())));
  ref.value.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < ref.value.size(); ++i) {
    ref.value[i] = (rgb[i * 3] + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3.0;
  }
  // Exactly the rows of the quads: help lines are 16 pixels apart at size
  // 18, so the next line's quads begin two rows above this line's bottom.
  ref.top = std::max(0, glyphTop(at));
  ref.bottom = std::min(height, glyphBottom(at));
  return ref;
}

}  // namespace

namespace {
// Compares the screenshot with a rendering of the text moved right by dx
// pixels (the renderer puts its quads at whole pixels from the pen, so a
// text drawn dx further right is the same picture shifted by dx). Stops
// after maxFailed failed cells, the rest then left out. With a tolerance,
// ink pixels must also come within it of the rendering's value: a lit area
// between the clear and the ink thresholds fits any text otherwise. Clear
// pixels keep the plain rule, so the text is still found over a dim part of
// the scene.
TextMatch compare(const Image& shot, const Reference& ref, int dx, TextPlacement at,
                  int maxFailed = 1 << 30, double tolerance = 255) {
  TextMatch m;
  auto shotAt = [&](int x, int y) { return brightness(shot, x, y); };
  double inkSum = 0, refInkSum = 0;
  m.matches = true;
  // A cell runs from its pen to the next pen; after the last character one
  // more cell of two advances holds the tail of its slanted glyph only.
  const size_t cells = ref.cellLeft.size() - (at.prefix ? 1 : 0);
  int failed = 0;
  for (size_t c = 0; c < cells && failed <= maxFailed; ++c) {
    const int left = ref.cellLeft[c];
    const int right = c + 1 < ref.cellLeft.size() ? ref.cellLeft[c + 1] : left + tailWidth(at.size);
    int expected = 0, mismatched = 0;
    for (int y = ref.top; y < ref.bottom; ++y) {
      for (int x = std::max(0, left); x < std::min(ref.width, right); ++x) {
        if (x + dx < 0 || x + dx >= shot.width) continue;
        const double r = ref.at(x, y), v = shotAt(x + dx, y);
        if (r >= kInk) {
          ++expected;
          inkSum += v;
          refInkSum += r;
        }
        if ((r >= kInk && v < kClear) || (v >= kInk && r < kClear)) {
          ++mismatched;
        } else if (r >= kInk && std::fabs(v - r) > tolerance) {
          ++mismatched;
        }
      }
    }
    const double score = static_cast<double>(mismatched) / std::max(expected, 1);
    const bool ok = mismatched <= kCellSlack;
    m.cells += ok ? '.' : 'x';
    m.matches = m.matches && ok;
    failed += !ok;
    if (m.worstCell < 0 || score > m.worstScore) {
      m.worstCell = static_cast<int>(c);
      m.worstScore = score;
    }
  }
  m.inkBrightness = refInkSum > 0 ? inkSum / refInkSum : 0;
  return m;
}
}  // namespace

TextMatch matchText(const Image& shot, const std::string& text, TextPlacement at) {
  if (shot.width <= 0 || shot.height <= 0 || font().empty()) return TextMatch{};
  return compare(shot, render(text, at, shot.width, shot.height), 0, at);
}

int findText(const Image& shot, const std::string& text, TextPlacement at, int minCells) {
  if (shot.width <= 0 || shot.height <= 0 || font().empty()) return -1;
  TextPlacement origin = at;
  origin.x = 0;
  const Reference ref = render(text, origin, shot.width, shot.height);
  const int span = ref.cellLeft.back() + (at.prefix ? 0 : tailWidth(at.size));
  const int cells = static_cast<int>(ref.cellLeft.size()) - (at.prefix ? 1 : 0);
  int best = -1, bestCells = minCells - 1;
  for (int x = 0; x + span <= shot.width; ++x) {
    const TextMatch m = compare(shot, ref, x, origin, cells - bestCells - 1, kFindTolerance);
    const int good = static_cast<int>(std::count(m.cells.begin(), m.cells.end(), '.'));
    if (good > bestCells) {
      bestCells = good;
      best = x;
    }
  }
  return best;
}

bool showsText(const Image& shot, const std::string& text, TextPlacement at) {
  const TextMatch m = matchText(shot, text, at);
  return m.matches && m.inkBrightness >= kFullBrightness;
}

std::string describeText(const Image& shot, const std::string& text, TextPlacement at) {
  if (shot.width <= 0 || shot.height <= 0) return "(no screenshot)\n";
  const Reference ref = render(text, at, shot.width, shot.height);
  auto mark = [](double v) { return v >= kInk ? '#' : v >= kClear ? '+' : '.'; };
  std::string out = "screenshot | expected\n";
  const int right = std::min(shot.width, ref.cellLeft.back() + tailWidth(at.size));
  for (int y = ref.top; y < ref.bottom; ++y) {
    std::string a, b;
    for (int x = std::max(0, at.x - 2); x < right; ++x) {
      a += mark(brightness(shot, x, y));
      b += mark(ref.at(x, y));
    }
    out += a + " | " + b + "\n";
  }
  return out;
}

namespace {
constexpr int kFrameRateFromRight = 120;  // where the program draws the line
constexpr char kFrameRateTail[] = " Frame/Sec";
}  // namespace

int readFrameRate(const Image& shot) {
  if (shot.width <= kFrameRateFromRight) return -1;
  TextPlacement at;
  at.x = shot.width - kFrameRateFromRight;
  // The three number cells, left to right: a slanted glyph leans into the
  // cell on its right, so each cell is tried beside the ones already read.
  std::string number;
  for (int i = 0; i < 3; ++i) {
    for (const char c : std::string(" 0123456789")) {
      const std::string tried = number + std::string(3 - i, c);
      const TextMatch m = matchText(shot, tried + kFrameRateTail, at);
      if (m.cells.size() > 3 && m.cells[i] == '.') {
        number += c;
        break;
      }
    }
    if (static_cast<int>(number.size()) != i + 1) return -1;
  }
  // The whole line, as read, must match: no cell read by chance.
  if (!showsText(shot, number + kFrameRateTail, at)) return -1;
  const size_t digits = number.find_first_not_of(' ');
  if (digits == std::string::npos || number.find(' ', digits) != std::string::npos) return -1;
  return std::stoi(number.substr(digits));
}

int waitForFrameRate(Orvel& orvel, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  do {
    const Image a = orvel.screenshot();
    sleepMs(60);
    const Image b = orvel.screenshot();
    const int fps = readFrameRate(darkest(a, b));
    if (fps >= 0) return fps;
  } while (now() < end);
  return -1;
}

std::vector<int> frameRates(Orvel& orvel, int count) {
  std::vector<int> seen;
  for (int i = 0; i < count * 3 && static_cast<int>(seen.size()) < count; ++i) {
    const int fps = waitForFrameRate(orvel, 3);
    if (fps >= 0) seen.push_back(fps);
    sleepMs(700);
  }
  return seen;
}

void FullScreenRun::SetUp() {
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(kScreenW, kScreenH));
  ASSERT_TRUE(orvel.waitPastFadeIn()) << "no picture, or no new frame after the fade-in";
}

Image FullScreenRun::wholeMessageShot(const std::string& text) {
  return showsText(last, text) ? last : darkest(last, orvel.screenshot());
}

::testing::AssertionResult FullScreenRun::showsMessage(const std::string& text,
                                                       double timeoutSeconds) {
  Image closest, previous;
  size_t fewestWrong = std::string::npos;
  auto reads = [&](const Image& shot) {
    if (showsText(shot, text)) return true;
    const TextMatch m = matchText(shot, text);
    const size_t wrong = std::count(m.cells.begin(), m.cells.end(), 'x');
    if (wrong < fewestWrong) {
      fewestWrong = wrong;
      closest = shot;
    }
    return false;
  };
  bool shown = false;
  // `last` stays a real screenshot: the callers look at the rest of it.
  last = orvel.screenshotUntil(
      [&](const Image& i) {
        // A star can sit behind one glyph for the whole time a message
        // shows, but it has moved by the next shot: the darker of the two
        // is read as well.
        shown = reads(i) || (previous.width > 0 && reads(darkest(previous, i)));
        previous = i;
        return shown;
      },
      timeoutSeconds);
  if (shown) return ::testing::AssertionSuccess();
  closest.save(shotPath("input-missing-message"));
  const TextMatch m = matchText(closest, text);
  return ::testing::AssertionFailure() << "message line is not \"" << text << "\" (closest: cells "
                                       << m.cells << ", ink " << m.inkBrightness << ")\n"
                                       << describeText(closest, text);
}

}  // namespace e2e
