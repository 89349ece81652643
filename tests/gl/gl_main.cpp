// The gl level's main: opens one real GLUT window on the Xvfb display,
// keeps its context current, runs the system's start-up once in the assets
// folder, and then runs the tests.
#include <GL/freeglut.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "app/frame.h"
#include "app/reset.h"
#include "app/startup.h"
#include "app/trails.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "core/window_geometry.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "scene/light.h"

namespace gltest {

void pumpEvents() {
  for (int i = 0; i < 20; ++i) {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool resizeWindow(int width, int height) {
  if (windowState.windowWidth == width && windowState.windowHeight == height &&
      glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) {
    return true;
  }
  glutReshapeWindow(width, height);
  for (int i = 0; i < 500; ++i) {
    glutMainLoopEvent();
    if (windowState.windowWidth == width && windowState.windowHeight == height &&
        glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) {
      return true;
    }
    // freeglut may restore an earlier size on its own; ask again.
    if (i % 50 == 49) glutReshapeWindow(width, height);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

void resetWorld() {
  dropWindowSizeHolds();
  frameClock = FrameClock{};
  session = Session{};
  pointer = Pointer{};
  windowState = WindowState{};
  windowState.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
  windowState.windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
  controlPanel = ControlPanel{};
  // The font stays loaded: start-up made it, once for the process.
  const GLuint font = textRenderer.fontTexture;
  textRenderer = TextRenderer{};
  textRenderer.fontTexture = font;
  lightRig.lightAngle = 0;
  flareSprite.animationTimer = 0;
  trailsInvalidate();
  reset();
}

std::vector<FeedbackItem> captureFeedback(GLenum type, const std::function<void()>& draw,
                                          size_t capacityFloats) {
  constexpr float kSentinel = -12345.0f;
  std::vector<GLfloat> buffer(capacityFloats, kSentinel);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  std::vector<FeedbackItem> items;
  if (used < 0) {
    ADD_FAILURE() << "feedback buffer overflow";
    return items;
  }
  int perVertex = 2, colourAt = -1, textureAt = -1;
  switch (type) {
    case GL_2D:
      perVertex = 2;
      break;
    case GL_3D:
      perVertex = 3;
      break;
    case GL_3D_COLOR:
      perVertex = 7;
      colourAt = 3;
      break;
    case GL_3D_COLOR_TEXTURE:
      perVertex = 11;
      colourAt = 3;
      textureAt = 7;
      break;
    default:
      ADD_FAILURE() << "unsupported feedback type";
      return items;
  }
  auto readVertex = [&](GLint& i) {
    FeedbackVertex v;
    const GLfloat* f = &buffer[i];
    v.x = f[0];
    v.y = f[1];
    if (perVertex >= 3) v.z = f[2];
    if (colourAt >= 0) {
      v.r = f[colourAt];
      v.g = f[colourAt + 1];
      v.b = f[colourAt + 2];
      v.a = f[colourAt + 3];
    }
    if (textureAt >= 0) {
      v.s = f[textureAt];
      v.t = f[textureAt + 1];
      v.p = f[textureAt + 2];
      v.q = f[textureAt + 3];
    }
    i += perVertex;
    return v;
  };
  GLint i = 0;
  while (i < used) {
    FeedbackItem item;
    item.token = static_cast<GLenum>(buffer[i++]);
    int count = 0;
    switch (item.token) {
      case GL_PASS_THROUGH_TOKEN:
        item.passThrough = buffer[i++];
        break;
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        count = 1;
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        count = 2;
        break;
      case GL_POLYGON_TOKEN:
        count = static_cast<int>(buffer[i++]);
        break;
      default:
        ADD_FAILURE() << "unknown feedback token " << item.token;
        return items;
    }
    for (int k = 0; k < count; ++k) item.vertices.push_back(readVertex(i));
    items.push_back(std::move(item));
  }
  if (used < static_cast<GLint>(buffer.size())) {
    EXPECT_EQ(buffer[used], kSentinel);
  }
  return items;
}

void pointerFrame(int& nowMs, int windowHeight, int down, int x, int y) {
  pointer.leftButtonDown = down;
  pointer.pointerDX = x - kPointerCentreX;
  pointer.pointerDY = windowHeight - y - kPointerCentreY;
  nowMs += 20;
  ASSERT_EQ(stepFrame(nowMs), FrameEnd::Continue);
}

void pointerClick(int& nowMs, int windowHeight, int x, int y) {
  pointerFrame(nowMs, windowHeight, 1, x, y);
  pointerFrame(nowMs, windowHeight, 0, x, y);
  pointerFrame(nowMs, windowHeight, 0, x, y);
}

Pixel readPixel(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

void GlTest::SetUp() {
  ASSERT_TRUE(resizeWindow(kWindowSize, kWindowSize));
  while (glGetError() != GL_NO_ERROR) {
  }
  resetWorld();
}

namespace {
void displayNothing() {}

// Mesa unloads its driver before LeakSanitizer looks at the heap, and the
// driver's allocations then show with unknown frames that no suppression by
// library name can match. Pinning the loaded driver libraries keeps their
// names in the reports.
int pinDriver(struct dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium"))) {
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

class GlEnvironment : public ::testing::Environment {
 public:
  GlEnvironment(int* argc, char** argv) : argc_(argc), argv_(argv) {}
  void SetUp() override {
    installWindowSeam(glutWindowSeam());
    glutInit(argc_, argv_);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutCreateWindow("Orvel gl tests");
    glutReshapeFunc(onReshape);
    glutDisplayFunc(displayNothing);
    ASSERT_TRUE(resizeWindow(kWindowSize, kWindowSize)) << "the window never reported its size";
    dl_iterate_phdr(pinDriver, nullptr);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("[gl] GL_RENDERER: %s\n", renderer ? renderer : "(none)");
    if (renderer == nullptr || std::strstr(renderer, "llvmpipe") == nullptr) {
      std::printf("[gl] warning: not Mesa llvmpipe; pixel expectations assume it\n");
    }
    ASSERT_EQ(chdir(ORVEL_ASSETS_DIR), 0) << "cannot enter " << ORVEL_ASSETS_DIR;
    initialise();
  }

 private:
  int* argc_;
  char** argv_;
};
}  // namespace
}  // namespace gltest

namespace {
// argv as the process got it, before GoogleTest takes its flags out.
std::vector<char*> startArgv;

// Xvfb now and then hangs up on a client that connects just as another
// leaves, and many gl test processes start and end side by side. freeglut
// ends the process when the display does not open; the process then starts
// itself again, a few times, rather than fail a test that never ran.
void onGlutError(const char* format, va_list args) {
  char message[512];
  std::vsnprintf(message, sizeof message, format, args);
  std::fprintf(stderr, "freeglut: %s\n", message);
  const char* starts = std::getenv("ORVEL_GL_STARTS");
  const int started = starts != nullptr ? std::atoi(starts) : 1;
  // With an error function of ours freeglut leaves the ending to it.
  if (std::strncmp(message, "failed to open display", 22) != 0 || started >= 4) std::exit(1);
  char next[16];
  std::snprintf(next, sizeof next, "%d", started + 1);
  setenv("ORVEL_GL_STARTS", next, 1);
  std::fprintf(stderr, "[gl] the display refused us; starting again (%s of 4)\n", next);
  std::this_thread::sleep_for(std::chrono::milliseconds(100 * started));
  execv("/proc/self/exe", startArgv.data());
  std::exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  startArgv.assign(argv, argv + argc + 1);
  glutInitErrorFunc(onGlutError);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new gltest::GlEnvironment(&argc, argv));
  return RUN_ALL_TESTS();
}
