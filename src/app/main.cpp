// Orvel: the entry. Everything else lives in orvel_core.
#include <GL/freeglut.h>

#include "app/frame_state.h"
#include "app/shell.h"

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  // Both are still 0: GLUT picks its default size until full screen acts.
  glutInitWindowSize(windowWidth, windowHeight);
  glutCreateWindow("Orvel");
  glutFullScreen();
  registerCallbacks();
  initialise();
  glutMainLoop();
  return 0;
}
