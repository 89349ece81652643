// Orvel: the entry. Everything else lives in orvel_core.
#include <GL/freeglut.h>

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
#include "platform/given_window.h"
#include "platform/look_file.h"
#include "platform/look_store.h"
#include "platform/overlay_scale.h"
#include "platform/picture.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "platform/window_switch.h"
#include "settings/look.h"

int main(int argc, char** argv) {
  // Before glutInit, which opens the display: help, version and a usage
  // error need none.
  static CommandLine commandLine;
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
    case CommandAction::Run:
    case CommandAction::PrintLook:
      break;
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
  installLookKeeper(keepLookForKey);
  installPictureTaker(takePictureForKey);
  startOptions = commandLine.start;
  startLook = commandLine.look;
  setRequestedOverlayScale(startOptions.scale);
  catchEndSignals();
  if (startOptions.given != GivenWindow::Own) return runInGivenWindow(commandLine);

  installWindowSeam(glutWindowSeam());
  glutInit(&commandLine.glutArgc, commandLine.glutArgv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  if (!startOptions.window) {
    // Both are still 0: GLUT picks its default size until full screen acts.
    glutInitWindowSize(windowState.windowWidth, windowState.windowHeight);
  } else if (!commandLine.geometryGiven) {
    glutInitWindowSize(WindowSwitch::kWindowedSize, WindowSwitch::kWindowedSize);
  }
  glutCreateWindow("Orvel");
  if (!startOptions.window) glutFullScreen();
  registerCallbacks();
  initialise();
  startNotingEndSignals();
  glutMainLoop();
  return 0;
}
