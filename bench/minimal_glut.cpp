// The baseline of the whole-process measurements: the least a GLUT program
// does, with orvel's display mode and full-screen request. Each frame only
// clears and swaps, as fast as the idle callback allows. The start-up
// benchmark ends it at its first swap; the real-binary frame rate uses its
// frame rate as the clear-and-swap limit of a full-screen window.
#include <GL/freeglut.h>

namespace {
void display() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glutSwapBuffers();
}
void idle() {
  glutPostRedisplay();
}
}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("minimal");
  glutFullScreen();
  glutDisplayFunc(display);
  glutIdleFunc(idle);
  glutMainLoop();
  return 0;
}
