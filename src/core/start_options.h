#pragma once
// What the command line chose for the start, as a plain record: platform
// fills it before the first frame, and the start-up and the pacing read it.

// Where the frames go: GLUT's own window, or one that exists already (a
// screensaver daemon's, a settings dialog's preview).
enum class GivenWindow {
  Own,   // GLUT's window of Orvel's own
  Id,    // the window windowId names
  Root,  // the window XSCREENSAVER_WINDOW names, else the root window
};

// The flying title: --title or --no-title, else the window decides.
enum class TitleChoice { ByWindow, Shown, Hidden };

// What the start-up does beyond the defaults. All off is the plain start.
struct StartOptions {
  bool window = false;  // a window instead of full screen
  bool fps = false;     // the frame-rate line on from the start
  int maxFps = 0;       // frames start at least 1/maxFps s apart; 0 = uncapped
  // -delay, as the stock screensaver hacks take it: microseconds between
  // frame starts, 0 uncapped; -1 when not given. --max-fps wins over it.
  int delayUs = -1;
  int scale = 0;  // overlay scale asked for; 0 = chosen from the desktop
  GivenWindow given = GivenWindow::Own;
  unsigned long windowId = 0;  // with GivenWindow::Id
  TitleChoice title = TitleChoice::ByWindow;
};

// Whether the title flies at the start. A screensaver starts again at every
// activation and every preview restart, where a name crossing the screen
// each time is noise: a given window shows it only when asked.
bool showsTitle(const StartOptions& start);

// Written by the entry before the start-up; all off unless an option was
// given.
extern StartOptions startOptions;
