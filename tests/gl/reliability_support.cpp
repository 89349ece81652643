/*
 * Watches OpenGL errors through a debug callback and checks the program's global state against
 * fixed ranges. Constructing a watch clears the file-level tally and, where the context allows,
 * installs the callback that fills it; the accessors read that tally and the destructor removes
 * the callback. The state check passes the globals one after another through a local checker,
 * which keeps the first failure as text. Both parts make GL calls or read live globals directly,
 * so a context must be current before a watch is built or errors are drained.
 */
#include "gl/reliability_support.h"

#include <GL/glx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/frame_state.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "textures/flare_texture.h"

namespace reliability {

namespace {
// Kept at file level because the callback is a plain function. The tally is therefore shared:
// building another watch resets it for one still alive.
long errorCount = 0;
char firstErrorText[256] = {};

void GLAPIENTRY onDebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                               const void*) {
  if (type != GL_DEBUG_TYPE_ERROR) return;
  // The old count is compared, so just the first error stores its text, cut to 255 characters plus
  // the terminator. Later errors raise the count alone.
  if (errorCount++ == 0) std::snprintf(firstErrorText, sizeof firstErrorText, "%s", message);
}

PFNGLDEBUGMESSAGECALLBACKPROC debugMessageCallback() {
  return reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glDebugMessageCallback")));
}

// Matches whole names in the space-separated list. Searching "GL_KHR_debug" in "GL_KHR_debug_x
// GL_KHR_debug" rejects the first hit, which is followed by '_', and accepts the second. A null
// list counts as not supported.
bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (all == nullptr) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p != nullptr; p = std::strstr(p + n, name)) {
    // The test for the start of the list comes first, so p[-1] is not read before the string
    // begins.
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

// Collects the first violation; later ones are not looked at.
class Checker {
 public:
  void flag(const char* name, int value) { whole(name, value, 0, 1); }
  void whole(const char* name, long value, long low, long high) {
    if (!found_.empty() || (value >= low && value <= high)) return;
    found_ = std::string(name) + " = " + std::to_string(value) + ", outside " +
             std::to_string(low) + " to " + std::to_string(high);
  }
  void finite(const char* name, double value) {
    if (!found_.empty() || std::isfinite(value)) return;
    found_ = std::string(name) + " is not finite (" + std::to_string(value) + ")";
  }
  void range(const char* name, double value, double low, double high) {
    // NaN fails both comparisons below, so it is caught here and reported as not finite rather
    // than as outside the range.
    finite(name, value);
    if (!found_.empty() || (value >= low && value <= high)) return;
    char text[160];
    // Nine significant digits tell neighbouring floats apart, so a value just past its limit does
    // not print as the limit itself.
    std::snprintf(text, sizeof text, "%s = %.9g, outside %g to %g", name, value, low, high);
    found_ = text;
  }
  void drifter(const char* name, const Drifter& d) {
    whole(name, d.channelCount, 0, Drifter::kMaxChannels);
    for (int i = 0; i < d.channelCount; ++i) {
      const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
      // A fresh channel starts in [0, 360); every step wraps it into a turn.
      range((at + ".phase").c_str(), d.phases[i], 0.0, 360.0);
      finite((at + ".velocity").c_str(), d.velocities[i]);
      finite((at + ".targetVelocity").c_str(), d.targetVelocities[i]);
      flag((at + ".seeking").c_str(), d.seekingFlags[i]);
      flag((at + ".held").c_str(), d.heldFlags[i]);
    }
  }
  const std::string& found() const { return found_; }

 private:
  std::string found_;
};
}  // namespace

GlErrorWatch::GlErrorWatch() {
  errorCount = 0;
  firstErrorText[0] = '\0';
  PFNGLDEBUGMESSAGECALLBACKPROC callback = debugMessageCallback();
  // Both tests are needed: glXGetProcAddressARB can return a pointer for a function the current
  // context does not support.
  active_ = callback != nullptr && hasExtension("GL_KHR_debug");
  if (!active_) return;
  // Synchronous output runs the callback inside the GL call that raised the error, so the count is
  // up to date when that call returns.
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  glEnable(GL_DEBUG_OUTPUT);
  callback(onDebugMessage, nullptr);
}

GlErrorWatch::~GlErrorWatch() {
  if (!active_) return;
  debugMessageCallback()(nullptr, nullptr);
  glDisable(GL_DEBUG_OUTPUT);
  glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
}

// The total since construction, not since the last read. It stays 0 on an inactive watch, so check
// active() before taking 0 to mean no errors.
long GlErrorWatch::errors() const {
  return errorCount;
}

std::string GlErrorWatch::firstError() const {
  return firstErrorText;
}

int drainGlErrors(GLenum* first) {
  int n = 0;
  // The cap of 1000 ends the loop even if glGetError keeps returning an error. With no error
  // pending, *first is left untouched.
  for (GLenum e = glGetError(); e != GL_NO_ERROR && n < 1000; e = glGetError()) {
    if (n == 0 && first != nullptr) *first = e;
    ++n;
  }
  return n;
}

// The order of the checks decides which violation is reported when several exist at once.
std::string stateViolation() {
  Checker c;
  c.whole("fovDegrees", look.fovDegrees, 0, 179);
  c.flag("fullScreen", windowState.fullScreen);
  c.whole("letterbox", look.letterbox, 0, 6);
  c.whole("tessellation", look.tessellation, 3, 100);
  c.flag("starsOn", look.starsOn);
  c.flag("blanking", look.blanking);
  c.flag("lightingOn", look.lightingOn);
  c.flag("texturesOn", look.texturesOn);
  c.whole("polygonMode", look.polygonMode, 0, 2);
  c.whole("cameraMode", controls.cameraMode, 0, 1);
  c.whole("optionIndex", controls.optionIndex, 0, 0);
  c.whole("imageIndex", controls.imageIndex, 0, 9);
  c.flag("fpsClockOn", controls.fpsClockOn);
  c.flag("fogOn", look.fogOn);
  c.finite("universeRotateSpeed", look.universeRotateSpeed);
  c.finite("universeMoveSpeed", look.universeMoveSpeed);
  c.finite("cameraZ", look.cameraZ);
  c.finite("objectSize", look.objectSize);
  c.finite("arrowX", controls.arrowX);
  c.finite("arrowY", look.arrowY);
  c.finite("mainSpeed", look.mainSpeed);
  c.finite("petalFactor", look.petalFactor);
  c.finite("f1f2Value", controls.f1f2Value);
  c.finite("f3f4Value", controls.f3f4Value);
  c.finite("f5f6Value", controls.f5f6Value);
  c.finite("f7f8Value", controls.f7f8Value);
  // The limits are float literals on purpose: 0.01f widens to about 0.00999999978, so a float
  // holding exactly that limit passes, while a double 0.01 would reject it.
  c.range("fogDistance", look.fogDistance, 0.01f, 4.0f);
  c.range("blankingPercentage", look.blankingPercentage, 0.0, 1.0);
  c.finite("lightRotateSpeed", controls.lightRotateSpeed);

  c.whole("blendSrcIndex", look.blendSrcIndex, 0, 8);
  c.whole("blendDstIndex", look.blendDstIndex, 0, 7);
  c.whole("petalTextureIndex", look.petalTextureIndex, 0, 8);
  c.whole("letterboxStep", session.letterboxStep, -5, 6);
  c.range("shininess", look.shininess, 0.0, 128.0);
  c.range("ambientLevel", look.ambientLevel, 0.0, 1.0);
  c.range("diffuseLevel", look.diffuseLevel, 0.0, 1.0);
  c.range("specularLevel", look.specularLevel, 0.0, 1.0);
  c.range("reflectiveLevel", look.reflectiveLevel, 0.0, 1.0);

  // The keys stop the field of view at 1 and 179, a fractional value from
  // the panel one step past.
  c.range("camera.fov", camera.fov, 0.5, 179.5);
  c.finite("camera.pitch", camera.pitch);
  c.finite("camera.heading", camera.heading);
  c.finite("camera.roll", camera.roll);
  c.finite("camera.x", camera.x);
  c.finite("camera.y", camera.y);
  c.finite("camera.z", camera.z);
  c.finite("lightRig.lightAngle", lightRig.lightAngle);
  c.range("flareSprite.animationTimer", flareSprite.animationTimer, 0.0, 0.07);
  for (int i = 0; i < 3; ++i) c.finite("lightRig.position", lightRig.position[i]);

  c.drifter("rotateDrifter", rotateDrifter);
  c.drifter("moveDrifter", moveDrifter);
  c.drifter("mainDrifter", mainDrifter);
  // The ray angles are judged once they are marked initialised; before that their contents are
  // ignored.
  if (flareRays.initialised) {
    for (int i = 0; i < kFlareRays; ++i) c.finite("flareRays.rayAngle", flareRays.rayAngle[i]);
  }

  c.flag("paused", controls.paused);
  c.flag("exiting", controls.exiting);
  c.flag("clearNextFrame", session.clearNextFrame);
  c.flag("panelOpen", session.panelOpen);
  c.flag("helpShown", session.helpShown);
  c.flag("leftButtonDown", pointer.leftButtonDown);
  c.flag("warpPending", pointer.warpPending);
  c.range("frameDelta", frameClock.frameDelta, 0.0, 0.1f);
  c.finite("elapsedSeconds", frameClock.elapsedSeconds);
  c.finite("exitStartTime", controls.exitStartTime);
  c.finite("messageExpiry", textRenderer.messageExpiry);
  // strnlen returns kMessageLength when the buffer has no terminator, one above the allowed
  // maximum, so an unterminated message is reported without reading past the buffer.
  c.whole("message length",
          static_cast<long>(strnlen(textRenderer.messageText, TextRenderer::kMessageLength)), 0,
          TextRenderer::kMessageLength - 1);

  const ControlPanel& p = controlPanel;
  // Equal low and high limits turn the range check into a test for the exact count.
  c.whole("panel widgets", p.widgetCount, panelWidgetCount(), panelWidgetCount());
  c.whole("panel phase", p.phase, 0, 3);
  for (int i = 0; i < p.widgetCount; ++i) {
    const std::string name = std::string("widget ") + p.label[i];
    // Sliders and toggles are held to their own minimum and maximum; for the other kinds the value
    // need only be finite.
    if (p.widgetKind[i] == Slider || p.widgetKind[i] == Toggle) {
      c.range(name.c_str(), p.value[i], p.minValue[i], p.maxValue[i]);
    } else {
      c.finite(name.c_str(), p.value[i]);
    }
  }
  return c.found();
}

long envLong(const char* name, long fallback) {
  const char* text = std::getenv(name);
  // An empty string needs its own test: strtol would stop at the terminator at once and the result
  // would be 0 instead of the fallback.
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The whole text must be consumed: "12" gives 12, while "12x" stops at the x and gives the
  // fallback. Base 10 also makes "0x10" fall back and "010" mean ten.
  return *end == '\0' ? value : fallback;
}

}  // namespace reliability
