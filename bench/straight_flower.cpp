// The capped software frame's baseline: the flower drawn the plainest way,
// in a full-screen GLUT window with Orvel's display mode and start-up
// (textures, light), and nothing else: no stars, flare, text or fades.
// Each frame clears, sets the view and the light, sends every petal as
// immediate-mode calls (gl/immediate_petal.h, the tests' reference) and
// swaps. With --max-fps N frames start at least 1/N s apart: the main loop
// waits on a GLUT timer with the idle callback off and sleeps the last
// part in place, as a capped Orvel does, so that the two capped frames
// differ only in what each draws.
//
//   orvel_straight_flower [--tessellation N] [--max-fps N]
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/startup.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "gl/immediate_petal.h"
#include "platform/pacing.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {
int maxFps = 0;
int tessellation = 10;
int64_t lastStartUs = -1;

int64_t nowUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void reshape(int width, int height) {
  windowState.windowWidth = width;
  windowState.windowHeight = height;
}

void display() {
  const int64_t start = nowUs();
  if (maxFps > 0) lastStartUs = start;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The spiral turns with the clock, as Orvel's does.
  frameClock.elapsedSeconds = static_cast<float>(start) * 1e-6f;
  glViewport(0, 0, windowState.windowWidth, windowState.windowHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(camera.fov,
                 static_cast<double>(windowState.windowWidth) / windowState.windowHeight, 0.01,
                 4.0 + look.cameraZ + look.objectSize);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, look.cameraZ, 0, 0, look.cameraZ - 1, 0, 1, 0);
  applyCamera();
  lightRig.apply(0, 2, 0, 0, 1.0f);
  glEnable(GL_DEPTH_TEST);
  drawFlowerWith(buildPetalImmediate);
  glutSwapBuffers();
}

void onIdle();

void wake(int) {
  glutIdleFunc(onIdle);
}

void onIdle() {
  const Pace pace = paceFrame(true, maxFps, nowUs(), lastStartUs);
  if (pace.action == PaceAction::Wait) {
    glutIdleFunc(nullptr);
    glutTimerFunc(static_cast<unsigned>(pace.waitMs), wake, 0);
    return;
  }
  if (pace.action == PaceAction::Sleep) sleepUs(pace.waitUs);
  glutPostRedisplay();
}

int argument(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  }
  return fallback;
}
}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  tessellation = argument(argc, argv, "--tessellation", 10);
  maxFps = argument(argc, argv, "--max-fps", 0);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("flower");
  glutFullScreen();
  windowState.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
  windowState.windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
  // Orvel's own start: its textures, light and state, so the petals are
  // textured and lit as Orvel's are.
  initialise();
  look.tessellation = tessellation;
  controls.cameraMode = 1;
  glutReshapeFunc(reshape);
  glutDisplayFunc(display);
  glutIdleFunc(onIdle);
  glutMainLoop();
  return 0;
}
