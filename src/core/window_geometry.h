#pragma once
// The window's real size and the overlay's logical size, from one place.
// Everything drawn in window pixels (the scene, the letterbox, the
// full-window quads) reads width and height; the overlays and the panel lay
// themselves out in logicalWidth x logicalHeight and are drawn scale times
// larger from the lower-left corner, so at most scale - 1 pixels at the
// right and top edges are left to the scene.
struct WindowGeometry {
  int width;
  int height;
  int scale;
  int logicalWidth;
  int logicalHeight;
};
WindowGeometry windowGeometry(int width, int height, int scale);
// Window pixels (counted from the left or bottom edge) to logical ones;
// rounds toward minus infinity, so a pointer left of the window stays so.
int toLogicalPixels(int windowPixels, int scale);
// A pointer in window pixels with y counted from the top, as X reports it,
// in logical pixels with y counted from the bottom, as the panel reads it.
// The rows left over at the top belong to no logical row inside the window.
struct LogicalPoint {
  int x;
  int y;
};
LogicalPoint logicalPointer(const WindowGeometry& g, int x, int yFromTop);

// The current geometry: the size the reshape last reported (windowState,
// which platform writes from GLUT's reshape callback or a given window's
// ConfigureNotify) with the overlay scale fitted to it. Nothing here asks
// the X server: a glutGet of the window's size is a round trip, and at a
// small tessellation those round trips were the largest part of a frame's
// own cost. A frame holds the geometry as it starts, so a reshape that
// lands inside it (a given window's loop, a test) cannot give the
// letterbox, the trails and the overlay two sizes, and the scale is fitted
// once a frame.
WindowGeometry currentWindowGeometry();
int currentWindowWidth();
int currentWindowHeight();
// The brackets around one frame, from its first step through the trails'
// capture before the swap: the one size every reader in it gets. They
// nest: a bracket opened inside another keeps the outer one's size, and
// the size is let go when the outermost closes. The sized form holds the
// given size instead of the window's.
void holdWindowSize();
void holdWindowSize(int width, int height);
void releaseWindowSize();
// Forgets every hold, for tests that may have left a bracket open.
void dropWindowSizeHolds();
