#pragma once
// The overlay scale: one whole number s by which everything drawn in window
// pixels (the text lines, the help screen, the title, the control panel) is
// drawn larger, so that it stays readable on a dense screen. Those overlays
// are laid out in a logical window of floor(width / s) x floor(height / s)
// pixels; the scene, the letterbox bars and the full-window quads stay in
// window pixels.
//
// The choice is pure (chooseOverlayScale); the glue beside it reads what
// the desktop and the screen report when the window changes size, and
// keeps it where the frame state fits it to the window (core/overlay_fit).

// What the choice is made from. Strings are as found (null when unset).
struct ScaleInputs {
  int requested = 0;                // from the command line; 0 = none
  const char* gdkScale = nullptr;   // the GDK_SCALE variable
  const char* resources = nullptr;  // the X resource string (Xft.dpi)
  int screenWidth = 0;              // the screen in pixels
  int screenHeight = 0;
  int screenWidthMm = 0;  // and in millimetres
  int screenHeightMm = 0;
  int windowWidth = 0;  // the window's real size
  int windowHeight = 0;
};

// The first valid of: the request, GDK_SCALE, Xft.dpi / 96, the screen's
// density / 96; else 1. Does not look at the window.
int desktopScale(const ScaleInputs& in);
// desktopScale fitted to the window.
int chooseOverlayScale(const ScaleInputs& in);

// The pieces of the choice, each giving 0 for a value that is not usable.
// A whole number 1..kMaxOverlayScale, nothing else around it.
int scaleFromWholeNumber(const char* text);
// A density in dots per inch to s: the nearest whole number of 96 dpi, a
// half rounding down, and kMaxOverlayScale for any above it (the fit to
// the window then decides); 0 below 1.
int scaleFromDpi(double dpi);
// The value of Xft.dpi in an X resource string; 0 when absent or garbage.
double xftDpi(const char* resources);
// The screen's mean density from its size in pixels and millimetres; 0
// when a millimetre size is not positive.
double screenDpi(int widthPx, int heightPx, int widthMm, int heightMm);

// The command line's --scale value (1..kMaxOverlayScale), 0 for automatic.
void setRequestedOverlayScale(int scale);
int requestedOverlayScale();
// What readDesktopScale decides from, as the desktop and the screen report
// it now: GDK_SCALE, the screen's size in pixels and millimetres. resources
// is left null (it is read and freed inside readDesktopScale); the window's
// size is not read.
ScaleInputs readScaleInputs();
// Reads GDK_SCALE, the X resources as the root window holds them now (not
// as they were when the display was opened, so a density merged since
// counts) and GLUT's screen size, and keeps their choice
// (keepDesktopScale) for the next frames. Needs a current context; the
// reshape callback calls it.
void readDesktopScale();
