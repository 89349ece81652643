#pragma once
// The pure rules behind the input callbacks: the step factors, the letterbox
// ping-pong, the cursor choice and the follow-up of a window switch. Plain
// functions over plain values, so they can be checked without a display.

// Multiplicative steps. They are applied in double precision to the stored
// float, so a step and its opposite do not quite cancel (0.9 * 1.111111).
constexpr double kStepDown = 0.9;
constexpr double kStepUp = 1.111111;
constexpr double kSizeStepDown = 0.95;      // object size ([), fog (F9), blanking (F11)
constexpr double kSizeStepUp = 1.055555;    // object size (])
constexpr double kLimitedStepUp = 1.05263;  // fog (F10), blanking (F12)
constexpr double kCameraZStep = 0.05;       // { and }

// The step keys have no limit of their own, but a float has: held long
// enough (about 840 presses from 1), a step would reach infinity, which the
// readers of the value (drifter speeds, the far plane, the petal spiral, the
// message line) turn into NaN. Steps stop here instead. Its square is still
// far inside the float range, so the products the readers form stay finite,
// and its message fits the line.
constexpr float kMaxScaledValue = 1e9f;

// value * factor, computed in double and stored back as a float, held
// within -kMaxScaledValue to kMaxScaledValue.
float scaled(float value, double factor);

// The letterbox cycle: 0, 1 ... 6, -5 ... -1, 0, ... where letterbox is the
// absolute value. A letterbox changed behind the cycle's back (reset, panel)
// restarts it from that value, on the growing side.
int nextLetterboxStep(int letterboxStep, int letterbox);

// The cursor rule: the arrow while the panel is open, or in a window with
// the automatic camera; none in full screen or with the manual camera.
// Returns a GLUT_CURSOR_* value.
int cursorFor(int panelOpen, int fullScreen, int cameraMode);

// The window keys' follow-up. The toolkit does not always carry out a
// switch as asked: freeglut 3.4 without a window manager leaves full screen
// by resizing to the size from before it, over a 600 x 600 request made in
// the same pass; a window manager's restore may race the request; and two
// switches inside one pass of the toolkit's loop can land in a window while
// full screen was asked for last. So for a short while after a switch, and a
// few times at most, every size the reshape callback reports is checked
// against what was asked, and the request is repeated. Arriving at the size
// does not end the follow-up early, since a late restore may still come.
// Once it is over, a size the user or a window manager chooses stands.
//
// Known limit: three or more switches inside one pass without a window
// manager can leave a 600 x 600 window that the toolkit itself takes for
// full screen; that state is left alone (it looks the same as full screen
// on one monitor of several), and the next f press gives a proper window.
enum class WindowRequest { None, Window, FullScreen };

// What the reshape callback saw, with what the toolkit believes.
struct WindowReport {
  int width, height;
  int screenWidth, screenHeight;
  int toolkitFullScreen;  // glutGet(GLUT_FULL_SCREEN)
};

class WindowSwitch {
 public:
  static constexpr int kWindowedSize = 600;
  static constexpr int kMaxRetries = 3;
  static constexpr int kFollowMs = 1500;

  // A switch was just asked of the toolkit (None forgets any).
  void request(WindowRequest target, int nowMs);
  // The request to repeat after the reshape callback reported this, or None.
  WindowRequest retryAfter(const WindowReport& report, int nowMs);
  bool following() const { return target_ != WindowRequest::None; }

 private:
  WindowRequest target_ = WindowRequest::None;
  int requestMs_ = 0;
  int retriesLeft_ = 0;
};
