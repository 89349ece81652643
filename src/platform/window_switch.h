#pragma once
// The window switch's follow-up: the f key asks for a 600 x 600 window or
// full screen through the window seam (switchToWindowed,
// switchToFullScreen, which GLUT's table sends here), and every reshape the
// toolkit reports is checked here against what was asked.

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

// freeglut decides once, at start, whether a window manager does full
// screen. When the manager has gone since, a request for full screen goes
// to no one, and the manager's exit gives the window back its size from
// before full screen. So without a manager now, Orvel covers the screen
// itself, as freeglut does when there was none: on the f key, and when a
// window that Orvel asked to be full screen, and the toolkit takes for it,
// is not the screen's size. With a manager, its full screen stands (one
// monitor of several). A state where the two disagree (the known limit
// above) is left to the next f press.
enum class ScreenCover { Nothing, Now, LookAgain };
ScreenCover screenCoverOwed(const WindowReport& report, bool fullScreenAsked, bool managerRuns);

// GLUT's window seam's switches: ask the toolkit and start following up.
void followSwitchToWindowed();
void followSwitchToFullScreen();
// Called by the reshape callback with the size the toolkit reports, so that
// a switch the toolkit did not carry out is asked for again.
void onWindowResized(int width, int height);
