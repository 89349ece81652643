// The keyboard and the mouse on the real binary, with real X events: every
// command that reports on the message line shows exactly its text; the help
// screen opens and closes; the window keys switch between full screen and a
// 600 x 600 window; the exit keys fade and end the process; pause and the
// manual camera act on what the screen shows.
//
// Messages are read by comparing the message line with the same text drawn
// here from the font (support/text.h). Star positions tell whether the
// view moved: the stars are fixed in the scene, so with a still camera the
// same pixels stay lit from one screenshot to the next.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/text.h"
#include "overlay/help_page.h"

using e2e::kMoved;
using e2e::kScreenH;
using e2e::kScreenW;
using e2e::kStill;
using e2e::starOverlap;

namespace {

bool fullScreen(const e2e::Image& img) {
  return img.width == kScreenW && img.height == kScreenH;
}

struct KeyStep {
  int character;         // 0: use keysym
  unsigned long keysym;  // special keys
  const char* message;
};

KeyStep ch(int c, const char* message) {
  return {c, 0, message};
}
KeyStep sym(unsigned long s, const char* message) {
  return {0, s, message};
}

class InputKeysE2e : public e2e::FullScreenRun {};

}  // namespace

TEST_F(InputKeysE2e, TexturesKeyShowsTexturesOff) {
  orvel.key('t');
  ASSERT_TRUE(showsMessage("Textures Off"));
  save("input-textures-off");
  EXPECT_FALSE(e2e::matchText(last, "Textures On").matches) << "the probe tells the two apart";
  orvel.key('t');
  EXPECT_TRUE(showsMessage("Textures On"));
}

TEST_F(InputKeysE2e, F9ShowsTheFogDistance) {
  orvel.keySym(XK_F9);
  ASSERT_TRUE(showsMessage("Fog: 1.90\n"));
  save("input-fog");
  EXPECT_FALSE(e2e::matchText(last, "Fog: 1.80\n").matches) << "one digit off must not match";
  orvel.keySym(XK_F10);
  EXPECT_TRUE(showsMessage("Fog: 2.00\n"));
}

// Every command of the help screen that reports, in one run from the start
// values; each step waits for its own text, so a key that shows a wrong
// text or none stops the walk there.
TEST_F(InputKeysE2e, EveryReportingCommandShowsItsText) {
  const KeyStep steps[] = {
      ch('(', "Light Rotate Speed: 0.90\n"),
      ch(')', "Light Rotate Speed: 1.00\n"),
      ch('+', "Movement Speed: 1.11\n"),
      ch('_', "Movement Speed: 1.00\n"),
      ch('-', "Rotate Speed: 0.90\n"),
      ch('=', "Rotate Speed: 1.00\n"),
      ch(',', "FOV:  91 Degrees\n"),
      ch('.', "FOV:  90 Degrees\n"),
      ch('<', "Tesselation: 9\n"),
      ch('>', "Tesselation: 10\n"),
      ch('[', "Object Size: 0.95\n"),
      ch(']', "Object Size: 1.00\n"),
      ch('{', "CameraZ: 0.45\n"),
      ch('}', "CameraZ: 0.50\n"),
      ch('c', "Frame/Second Clock On"),
      ch('C', "Frame/Second Clock Off"),
      ch('d', "DepthCue Fog On"),
      ch('d', "DepthCue Fog Off"),
      ch('s', "SpotLights Off"),
      ch('S', "SpotLights On"),

      ch('w', "PolyMode 2/3: Lines"),
      ch('w', "PolyMode 3/3: Points"),
      ch('W', "PolyMode 1/3: Polygons"),
      // With the view still, a star can sit behind the message line for
      // as long as a message shows: the stars are off while the motion is
      // paused and while the camera is manual.
      ch('u', "Universe Off"),
      ch('p', "Pause Motion"),
      ch('p', "Continue Motion"),
      ch('v', "Camera 2: Manual Mouse/Arrow Key Control"),
      ch('v', "Camera 1: Auto"),
      ch('u', "Universe On"),
      ch('o', "No Options"),
      ch('1', "Image 1/1: "),
      ch('i', "No Image Options"),
      ch('b', "b: 8"),
      ch('B', "B: 7"),
      ch('n', "n: 5"),
      ch('l', "Letterbox: 1"),
      ch('L', "Letterbox: 2"),
      sym(XK_F1, "F1/F2: 0.90\n"),
      sym(XK_F2, "F1/F2: 1.00\n"),
      sym(XK_F3, "F3/F4: 0.90\n"),
      sym(XK_F4, "F3/F4: 1.00\n"),
      sym(XK_F5, "F5/F6: 0.90\n"),
      sym(XK_F6, "F5/F6: 1.00\n"),
      sym(XK_F7, "F7/F8: 0.90\n"),
      sym(XK_F8, "F7/F8: 1.00\n"),
      sym(XK_Left, "ArrowX: 0.90\n"),
      sym(XK_Right, "ArrowX: 1.00\n"),
      sym(XK_Up, "ArrowY: 1.11\n"),
      sym(XK_Down, "ArrowY: 1.00\n"),
      sym(XK_Page_Up, "Main Speed: 1.11\n"),
      sym(XK_Page_Down, "Main Speed: 1.00\n"),
      sym(XK_Home, "Home/End: 1.11\n"),
      sym(XK_End, "Home/End: 1.00\n"),
      sym(XK_F12, "Blanking Percentage: 52.63\n"),
      // Turns the trails on; the reset turns them off again.
      sym(XK_F11, "Blanking Percentage: 50.00\n"),
      ch('r', "Reset"),
  };
  for (const KeyStep& step : steps) {
    if (step.character) {
      orvel.key(static_cast<char>(step.character));
    } else {
      orvel.keySym(step.keysym);
    }
    ASSERT_TRUE(showsMessage(step.message)) << "after the key for \"" << step.message << "\"";
  }
  EXPECT_TRUE(orvel.alive());
}

TEST_F(InputKeysE2e, QuestionMarkOpensTheHelpScreenAndSlashClosesIt) {
  // Lines at the left edge, clear of the flower; the last is the page's own
  // last line, however many it has.
  const e2e::TextPlacement title = e2e::helpTitle(kScreenH);
  e2e::TextPlacement firstLine = e2e::helpLine(kScreenH, 1);
  firstLine.prefix = true;
  const e2e::TextPlacement lastLine = e2e::helpLine(kScreenH, kHelpLineCount);
  const std::string firstText = "Special Cont";  // the start of line 1
  const std::string lastText = "   <?> to return";

  auto helpShown = [&](const e2e::Image& i) {
    return e2e::showsText(i, "Orvel", title) && e2e::showsText(i, firstText, firstLine) &&
           e2e::showsText(i, lastText, lastLine);
  };
  auto helpGone = [&](const e2e::Image& i) {
    return fullScreen(i) && !e2e::matchText(i, "Orvel", title).matches &&
           !e2e::matchText(i, lastText, lastLine).matches;
  };
  ASSERT_TRUE(helpGone(orvel.screenshot())) << "no help at start";
  orvel.key('?');
  last = orvel.screenshotUntil(helpShown, 5);
  save("input-help");
  ASSERT_TRUE(helpShown(last)) << e2e::matchText(last, "Orvel", title).cells << " "
                               << e2e::matchText(last, "Orvel", title).inkBrightness << "\n"
                               << e2e::describeText(last, "Orvel", title)
                               << e2e::describeText(last, firstText, firstLine)
                               << e2e::describeText(last, lastText, lastLine);
  orvel.key('/');
  last = orvel.screenshotUntil(helpGone, 5);
  EXPECT_TRUE(helpGone(last)) << e2e::describeText(last, lastText, lastLine);
  orvel.key('/');
  EXPECT_TRUE(helpShown(orvel.screenshotUntil(helpShown, 5))) << "/ opens it as well";
}

TEST_F(InputKeysE2e, FullScreenKeySwitchesToA600WindowAndBack) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first switch" : "second switch");
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(600, 600))
        << orvel.geometry().width << "x" << orvel.geometry().height;
    // The picture follows the window: the flower stands in its middle.
    last = orvel.screenshotUntil(
        [](const e2e::Image& i) {
          return i.width == 600 && i.meanBrightness(200, 200, 400, 400) > 20;
        },
        5);
    EXPECT_GT(last.meanBrightness(200, 200, 400, 400), 20);
    if (round == 0) save("input-window");
    e2e::sleepMs(300);
    ASSERT_TRUE(orvel.waitFrames(3));
    EXPECT_EQ(orvel.geometry().width, 600) << "and it stays";
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(kScreenW, kScreenH))
        << orvel.geometry().width << "x" << orvel.geometry().height;
  }
  EXPECT_TRUE(orvel.alive());
}

// The exit fade is read on a message shown before the key: its ink is the
// font's white times what the fade leaves, whatever the scene does. Each
// value counts at the first screenshot that showed it, and only while the
// window still stood (the last shots may catch the root behind a closing
// window).
struct FadeTrace {
  std::vector<double> when, level;  // wall seconds, ink brightness 0..1
  double dimmest = 1;
};

FadeTrace traceFadeUntilExit(e2e::Orvel& orvel, const std::string& message, double seconds) {
  FadeTrace trace;
  const double end = e2e::now() + seconds;
  double previous = -1;
  while (orvel.alive() && e2e::now() < end) {
    const double begin = e2e::now();
    const e2e::Image img = orvel.screenshot();
    const double at = 0.5 * (begin + e2e::now());
    if (img.width == 0 || !e2e::viewable(orvel.display(), orvel.window())) continue;
    const double ink = e2e::matchText(img, message).inkBrightness;
    trace.dimmest = std::min(trace.dimmest, ink);
    if (ink != previous && ink > 0.1 && ink < 0.9) {
      trace.when.push_back(at);
      trace.level.push_back(ink);
    }
    previous = ink;
  }
  return trace;
}

TEST_F(InputKeysE2e, EscapeFadesOutAndEndsWithStatusZero) {
  orvel.key('t');  // "Textures Off" stays for 3 s, past the 2 s of the fade
  ASSERT_TRUE(showsMessage("Textures Off"));
  const double pressed = e2e::now();
  orvel.key(27);
  const FadeTrace fade = traceFadeUntilExit(orvel, "Textures Off", 10);
  EXPECT_EQ(orvel.waitExit(10), 0);
  const double took = e2e::now() - pressed;
  EXPECT_LT(fade.dimmest, 0.3) << "the picture fades while the program runs";
  // The program counts its two seconds from the key's arrival, which is
  // after it was sent: never sooner. The fade's pace is fitted over the
  // whole fade, where a loaded machine's late frames shift the line but do
  // not tilt it; the end only has to come at all (the exit of a sanitizer
  // build takes a while of its own).
  EXPECT_GT(took, 1.9) << "two seconds of fade";
  EXPECT_LT(took, 9.0);
  ASSERT_GE(fade.when.size(), 3u) << "too few steps of the fade seen";
  const e2e::Line line = e2e::fitLine(fade.when, fade.level);
  ASSERT_TRUE(line.valid);
  std::printf(
      "[keys] exit fade: %zu steps, %.3f of full brightness a second; exit %.2f s after Esc\n",
      fade.when.size(), line.slope, took);
  EXPECT_NEAR(line.slope, -0.5, 0.5 * 0.25) << "brightness a second: a fade of two seconds";
}

TEST_F(InputKeysE2e, EscapeTwiceEndsAtOnce) {
  orvel.key('t');
  ASSERT_TRUE(showsMessage("Textures Off"));
  orvel.key(27);
  e2e::sleepMs(150);
  orvel.key(27);
  const FadeTrace fade = traceFadeUntilExit(orvel, "Textures Off", 10);
  EXPECT_EQ(orvel.waitExit(10), 0);
  // Ended at the frame after the second key: the fade, half its pace at
  // most a frame after the first key, never got half way.
  std::printf("[keys] double Esc: the message dimmed to %.2f at most\n", fade.dimmest);
  EXPECT_GT(fade.dimmest, 0.5) << "the fade went on after the second Esc";
}

TEST_F(InputKeysE2e, ResetDuringTheFadeCancelsTheExit) {
  orvel.key(27);
  e2e::sleepMs(700);
  orvel.key('r');
  ASSERT_TRUE(showsMessage("Reset"));
  // The Esc arrived before the r and so before the Reset showed: 2 s from
  // then, and a frame later, is past the end the fade would have had. The
  // program still draws, and a new message comes out at full brightness,
  // so nothing darkens the picture.
  e2e::sleepMs(2000);
  ASSERT_TRUE(orvel.waitFrames(2));
  EXPECT_TRUE(orvel.alive());
  orvel.key('t');
  EXPECT_TRUE(showsMessage("Textures Off"));
}

TEST_F(InputKeysE2e, PauseStopsTheCameraAndContinueMovesItAgain) {
  // Moving: the stars leave their pixels.
  const e2e::Image start = orvel.screenshot();
  last = orvel.screenshotUntil([&](const e2e::Image& i) { return starOverlap(start, i) < kMoved; },
                               15);
  ASSERT_LT(starOverlap(start, last), kMoved) << "the automatic camera moves";

  // The messages are read in EveryReportingCommandShowsItsText, with the
  // stars off: here, with the view standing still, a star may sit behind one.
  // Frames counted on the screen, not assumed from the time: the first
  // picture judged is one drawn after the key, and the second is 1.5 s of
  // the program's clock and more than one frame later.
  orvel.key('p');
  ASSERT_TRUE(orvel.waitFrames(2));
  const e2e::Image paused = orvel.screenshot();
  e2e::sleepMs(1500);
  ASSERT_TRUE(orvel.waitFrames(2));
  const e2e::Image later = orvel.screenshot();
  EXPECT_GT(starOverlap(paused, later), kStill) << "the view stands still";

  orvel.key('p');
  last = orvel.screenshotUntil([&](const e2e::Image& i) { return starOverlap(later, i) < kMoved; },
                               15);
  EXPECT_LT(starOverlap(later, last), kMoved) << "and moves again";
}

// Between shots of a view that stands still the stars stay in place, but the
// flower turning over them hides some and bares others, so the overlap of
// two shots falls below 1 by however much of the sky the flower covers. A
// view that turns 20 degrees a frame leaves next to no star in place. So
// "stands still" here is the overlap of every pair above kMoved, over pairs
// each a little time and two frames apart.
bool viewStaysPut(e2e::Orvel& orvel, int pairs, double* least) {
  *least = 1;
  for (int i = 0; i < pairs; ++i) {
    const e2e::Image before = orvel.screenshot();
    e2e::sleepMs(300);
    if (!orvel.waitFrames(2)) return false;
    *least = std::min(*least, starOverlap(before, orvel.screenshot()));
  }
  return *least > kMoved;
}

TEST_F(InputKeysE2e, ManualCameraTurnsWithTheMouse) {
  // Its message is read in EveryReportingCommandShowsItsText: here, with
  // the view still, a star may sit behind it.
  orvel.key('v');
  orvel.moveTo(500, 500);  // the pointer at the centre: no turn
  // The move and the warp back it brings are taken in the frames after it.
  e2e::sleepMs(300);
  ASSERT_TRUE(orvel.waitFrames(3));
  double least = 0;
  ASSERT_TRUE(viewStaysPut(orvel, 2, &least)) << "no motion, no turn: overlap " << least;
  const e2e::Image stillHeld = orvel.screenshot();

  // 200 pixels right of the centre: a turn of about 20 degrees.
  orvel.moveInSteps(700, 500);
  last = orvel.screenshotUntil(
      [&](const e2e::Image& i) { return starOverlap(stillHeld, i) < kMoved; }, 10);
  EXPECT_LT(starOverlap(stillHeld, last), 0.4) << "the view turned";

  // The pointer is warped back to the centre, so the turn does not go on:
  // once the events in flight are taken (on a slow build that is some
  // frames) the view stands still, and stays.
  bool settled = false;
  const double end = e2e::now() + 10;
  while (!settled && e2e::now() < end) settled = viewStaysPut(orvel, 1, &least);
  ASSERT_TRUE(settled) << "one turn per mouse event: the view never stood still";
  EXPECT_TRUE(viewStaysPut(orvel, 3, &least)) << "one turn per mouse event: overlap " << least;
}
