/*
 * Holds the start's options and settles the title: an explicit choice wins, otherwise only GLUT's
 * own window shows it.
 */
#include "core/start_options.h"

StartOptions startOptions;

bool showsTitle(const StartOptions& start) {
  switch (start.title) {
    case TitleChoice::Shown:
      return true;
    case TitleChoice::Hidden:
      return false;
    case TitleChoice::ByWindow:
      break;
  }
  return start.given == GivenWindow::Own;
}
