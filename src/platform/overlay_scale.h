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

#include <string>

// What the choice is made from. Strings are as found (null when unset).
struct ScaleInputs {
  int requested = 0;               // from the command line; 0 = none
  const char* gdkScale = nullptr;  // the GDK_SCALE variable
  const char* xftDpi = nullptr;    // Xft.dpi's value, as Xlib's resource manager gave it
  int screenWidth = 0;             // the screen in pixels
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
// GDK_SCALE as GTK 3 reads it: set at all, it decides; its leading whole
// number as atol reads it (blanks, a sign and digits; "2.5" is 2, "big" is
// 0), 0 counting as 1; then clamped to 1..kMaxOverlayScale. 0 when unset.
int scaleFromGdkScale(const char* text);
// A density in dots per inch to s: the nearest whole number of 96 dpi, a
// half rounding down, and kMaxOverlayScale for any above it (the fit to
// the window then decides); 0 below 1.
int scaleFromDpi(double dpi);
// Xft.dpi's value as a density: a number, blanks (a carriage return too)
// around it and nothing else; 0 when absent or garbage.
double dpiFromResourceValue(const char* value);
// The screen's mean density from its size in pixels and millimetres; 0
// when a millimetre size is not positive.
double screenDpi(int widthPx, int heightPx, int widthMm, int heightMm);

// The command line's --scale value (1..kMaxOverlayScale), 0 for automatic.
void setRequestedOverlayScale(int scale);
int requestedOverlayScale();

// The glue (platform/desktop_scale.cpp, with Xlib):
//
// Xft.dpi's value in an X resource string, looked up by Xlib's resource
// manager (XrmGetStringDatabase, then XrmGetResource for the name Xft.dpi
// and the class Xft.Dpi), as libXft looks it up: so "Xft.dpi :", leading
// blanks, "Xft*dpi", "*dpi" and CRLF line ends all count, and the most
// specific entry wins. Empty when the string is null or holds none.
std::string xftDpiResource(const char* resources);
// What readDesktopScale decides from, as the desktop and the screen report
// it now: GDK_SCALE, the screen's size in pixels and millimetres. xftDpi
// is left null (readDesktopScale reads it); the window's size is not read.
ScaleInputs readScaleInputs();
// Reads GDK_SCALE, the whole of the X resources as the root window holds
// them now (not as they were when the display was opened, so a density
// merged since counts) and GLUT's screen size, and keeps their choice
// (keepDesktopScale) for the next frames. Needs a current context; the
// reshape callback calls it.
void readDesktopScale();
