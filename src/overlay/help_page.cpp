// The help page. It hangs from T, a tenth of the window height
// below the top: the title at T, then 30 lines 16 pixels apart with 4 more
// before the block of standard controls. All y arithmetic is 16-bit with
// the fractional steps truncated, so the places are whole pixels.
//
// Pure: the page's text and places, for the screen and for the tests that
// read the page back.
#include "overlay/help_page.h"

namespace {
constexpr const char* kTitle = "Orvel";
constexpr int16_t kTitleX = 20;
constexpr float kTitleSize = 30.0f;
constexpr int16_t kLineIndent = 10;  // lines start right of the title
constexpr int16_t kLineStep = 16;
constexpr float kLineSize = 18.0f;
constexpr int kSpecialLines = 7;  // lines 1 to 7, then the gap
}  // namespace

// Key column right-aligned to 14 characters, two spaces, what it does.
// Lines 27 to 29 name the keys the lines above leave out.
const char* const kHelpLines[kHelpLineCount] = {
    "Special Controls for this (32 bitcolor) simulation:",
    " `/RightButton  Enable Popup Menu",
    " <PageUp/Down>  Adjust Main Speed",
    "    <Home/End>  Adjust # of Petals",
    "            []  Adjust Object Size",
    "             v  View: Toggle Camera Movement: Auto/Manual:",
    "                 <MouseX/Y>   Adjust Orientation",
    "Standard Controls in most simulations where applicable:",
    "  unshifted <>  Adjust Screen Magnification",
    "  unshifted -+  Adjust Universe Rotate Speed",
    "    shift   -+  Adjust Universe Movement Speed",
    "    shift   {}  Adjust Closeness (Camera Z)",
    "      <F9/F10>  Adjust Fog Distance",
    "    shift   <>  Adjust Tesselation",
    "             c  Clock: Toggle Frame-Per-Seconds",
    "             f  FullScreen/Window Toggle",
    "             l  Letterbox: Adjust Size 0-6",
    "             p  Pause: Toggle On/Off",
    "    <ESC> or q  EXIT after fade, hit twice for quick exit",
    "             r  Reset/Randomize all parameters",
    "             s  Spotlite: Toggle On-Off",
    "             t  Texture: Toggle On-Off",
    "             u  Universe: Toggle Stars On/Off",
    "             w  Wireframe/Points/PolyGon Mode Toggle",
    "       <SPACE>  Toggle Hyperspace (non-blanking)",
    "   -------------------------------------------------------- ",
    "     b / B / n  Petal Blend Source/Dest, Petal Texture",
    "  d  <F11/F12>  Fog On/Off, Longer/Shorter Trails",
    "         k / g  Keep Look in orvel.conf, Take Picture",
    "   <?> to return",
};

void layoutHelpScreen(int windowHeight, HelpItem (&items)[kHelpLineCount + 1]) {
  const int16_t top = static_cast<int16_t>(static_cast<int>(windowHeight * 0.1));
  items[0] = {kTitle, kTitleX, top, kTitleSize};
  const int16_t x = kTitleX + kLineIndent;
  int16_t y = static_cast<int16_t>(static_cast<int>(top + kLineStep * 1.4));
  for (int line = 1; line <= kHelpLineCount; ++line) {
    if (line == kSpecialLines + 1) y = static_cast<int16_t>(static_cast<int>(y + kLineStep * 0.3));
    items[line] = {kHelpLines[line - 1], x, y, kLineSize};
    y = static_cast<int16_t>(y + kLineStep);
  }
}
