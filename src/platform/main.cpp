// Orvel: the entry. Everything else lives in the three libraries (src/README.md).
#include <GL/freeglut.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/startup.h"
#include "core/frame_state.h"
#include "core/start_options.h"
#include "core/window.h"
#include "platform/command_line.h"
#include "platform/draw_limits.h"
#include "platform/given_window.h"
#include "platform/look_file.h"
#include "platform/look_store.h"
#include "platform/overlay_scale.h"
#include "platform/picture.h"
#include "platform/saver_list.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "platform/window_switch.h"
#include "platform/x_connection.h"
#include "settings/look.h"

namespace {

// The user's ~/.xscreensaver, where the daemon and its dialog read it.
int editXScreenSaverList(ListAction action) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr) {
    std::fprintf(stderr, "orvel: no home folder to find ~/.xscreensaver in\n");
    return 1;
  }
  return runListCommand(action, std::string(home) + "/.xscreensaver", "~/.xscreensaver",
                        settingsDialogRunning(getuid()));
}

// What needs no display: help, version, a usage error, the list edits, a
// bad -geometry, the look files and the printed look. The status to end
// with, or kGoOn to start the run.
constexpr int kGoOn = -1;
int runWithoutDisplay(int argc, char** argv, CommandLine& commandLine) {
  parseCommandLine(argc, argv, commandLine);
  switch (commandLine.action) {
    case CommandAction::Help:
      std::fputs(helpText(), stdout);
      return 0;
    case CommandAction::Version:
      std::fputs(versionText(), stdout);
      return 0;
    case CommandAction::UsageError:
      std::fprintf(stderr, "%s\n", commandLine.error);
      return kUsageErrorStatus;
    case CommandAction::AddToList:
      return editXScreenSaverList(ListAction::Add);
    case CommandAction::RemoveFromList:
      return editXScreenSaverList(ListAction::Remove);
    case CommandAction::Run:
    case CommandAction::PrintLook:
      break;
  }
  // Checked here, not by GLUT, whose window would meet Xlib's many-line
  // BadValue instead: still before any window, as the other values are.
  char geometryError[kCommandErrorSize];
  if (commandLine.geometry != nullptr &&
      !readGeometry(commandLine.geometry, geometryError, sizeof geometryError)) {
    std::fprintf(stderr, "%s\n", geometryError);
    return kUsageErrorStatus;
  }
  // The files first, then the command line again over what they gave, so
  // that its look options win wherever they stand.
  Look base;
  std::vector<std::string> warnings;
  std::string fatal;
  if (!lookBeforeOptions(commandLine, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), base,
                         warnings, fatal, keptLookPath(), readPictureLook)) {
    std::fprintf(stderr, "%s\n", fatal.c_str());
    return kUsageErrorStatus;
  }
  for (const std::string& line : warnings) std::fprintf(stderr, "%s\n", line.c_str());
  parseCommandLine(argc, argv, commandLine, base);
  if (commandLine.action == CommandAction::PrintLook) {
    std::printf("%s\n", lookCommandLine(commandLine.look).c_str());
    return 0;
  }
  return kGoOn;
}

}  // namespace

int main(int argc, char** argv) {
  static CommandLine commandLine;
  const int ended = runWithoutDisplay(argc, argv, commandLine);
  if (ended != kGoOn) return ended;
  installLookKeeper(keepLookForKey);
  installPictureTaker(takePictureForKey);
  startOptions = commandLine.start;
  startLook = commandLine.look;
  setRequestedOverlayScale(startOptions.scale);
  catchEndSignals();
  if (startOptions.given != GivenWindow::Own) return runInGivenWindow(commandLine);

  if (!displayOpens(commandLine.displayName)) return 1;
  installWindowSeam(glutWindowSeam());
  glutInit(&commandLine.glutArgc, commandLine.glutArgv);
  endOnLostConnection();
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  if (!startOptions.window) {
    // Both are still 0: GLUT picks its default size until full screen acts.
    glutInitWindowSize(windowState.windowWidth, windowState.windowHeight);
  } else if (!commandLine.geometryGiven) {
    glutInitWindowSize(WindowSwitch::kWindowedSize, WindowSwitch::kWindowedSize);
  }
  // Making the context current sizes the drawable's buffers to the window
  // at once, before the driver's limits can be read: a -geometry above the
  // software swap's bound is made at the windowed size, and sized as asked
  // once the frames know to wait for a smaller size.
  const int askedWidth = glutGet(GLUT_INIT_WINDOW_WIDTH);
  const int askedHeight = glutGet(GLUT_INIT_WINDOW_HEIGHT);
  const bool madeSmaller = !fitsLimits(askedWidth, askedHeight, DrawLimits{});
  if (madeSmaller) glutInitWindowSize(WindowSwitch::kWindowedSize, WindowSwitch::kWindowedSize);
  glutCreateWindow("Orvel");
  readDrawLimits();
  if (madeSmaller && startOptions.window) glutReshapeWindow(askedWidth, askedHeight);
  if (!startOptions.window) glutFullScreen();
  registerCallbacks();
  initialise();
  startNotingEndSignals();
  glutMainLoop();
  return 0;
}
