// The start-up baseline: the least a GLUT program does before its first
// frame shows, with orvel's display mode and full-screen request. It swaps
// once per redisplay; the start-up benchmark ends it at the first swap.
#include <GL/freeglut.h>

namespace {
void display() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glutSwapBuffers();
}
}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("minimal");
  glutFullScreen();
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
