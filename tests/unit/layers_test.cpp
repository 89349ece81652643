// The layers of src/, top first: platform (the process and its window), app
// (the frame), the user interface (input, panel, overlay), scene, textures,
// and at the bottom settings and core. A file includes its own layer and
// those below, never one above; core and settings include nothing outside
// themselves. And only platform talks to X itself.
//
// layerViolations is the rule, checked on fixtures first; then every
// #include line of the real tree goes through it.
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rank of a folder: lower is higher up. -1 for a folder the rule does not
// know, which is itself a violation (a new folder must be placed).
int rankOf(const std::string& folder) {
  if (folder == "platform") return 0;
  if (folder == "app") return 1;
  if (folder == "input" || folder == "panel" || folder == "overlay") return 2;
  if (folder == "scene") return 3;
  if (folder == "textures") return 4;
  if (folder == "settings" || folder == "core") return 5;
  return -1;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool isXHeader(const std::string& systemHeader) {
  return systemHeader.rfind("X11/", 0) == 0 || systemHeader == "GL/glx.h";
}

// What is wrong with one file's include lines, one text per fault, naming
// the file and the include. file is rooted at src/ ("scene/flower.cpp").
std::vector<std::string> layerViolations(const std::string& file, const std::string& source) {
  std::vector<std::string> faults;
  const std::string from = folderOf(file);
  const int fromRank = rankOf(from);
  if (fromRank < 0) faults.push_back(file + ": the folder '" + from + "' has no layer");
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line.compare(p, 1, "#") != 0) continue;
    p = line.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || line.compare(p, 7, "include") != 0) continue;
    const size_t open = line.find_first_of("\"<", p + 7);
    if (open == std::string::npos) continue;
    const size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
    if (close == std::string::npos) continue;
    const std::string name = line.substr(open + 1, close - open - 1);
    const std::string where = file + ": #include " + line.substr(open, close - open + 1);
    if (line[open] == '<') {
      if (isXHeader(name) && from != "platform") {
        faults.push_back(where + ": only platform/ talks to X");
      }
      continue;
    }
    const std::string to = folderOf(name);
    if (to == from) continue;
    const int toRank = rankOf(to);
    if (toRank < 0) {
      faults.push_back(where + ": '" + to + "' is no folder of src/");
    } else if (from == "core" || from == "settings") {
      faults.push_back(where + ": " + from + "/ includes nothing outside itself");
    } else if (toRank < fromRank) {
      faults.push_back(where + ": runs up a layer");
    }
  }
  return faults;
}

TEST(LayerRule, FindsEachKindOfFaultAndLetsTheRestBe) {
  struct Case {
    const char* file;
    const char* source;
    int faults;
  };
  const Case cases[] = {
      {"scene/camera.cpp", "#include \"app/frame.h\"\n", 1},
      {"scene/camera.cpp", "  #  include \"platform/shell.h\" // x\n", 1},
      {"textures/texture_table.cpp", "#include \"scene/star_field.h\"\n", 1},
      {"overlay/help_screen.cpp", "#include \"app/reset.h\"\n", 1},
      // A key or a widget asks for its reset in its outcome: app is above them.
      {"input/keyboard.cpp", "#include \"app/reset.h\"\n#include \"app/frame.h\"\n", 2},
      {"panel/panel_contents.cpp", "#include \"app/reset.h\"\n#include \"input/mouse.h\"\n", 1},
      {"input/parameter_keys.cpp", "#include \"app/commands.h\"\n", 1},
      {"panel/control_panel.h", "#include \"platform/window.h\"\n", 1},
      // The user interface's folders include each other and what is below.
      {"input/keyboard.cpp",
       "#include \"core/outcome.h\"\n#include \"overlay/message.h\"\n"
       "#include \"panel/panel_contents.h\"\n#include \"settings/controls.h\"\n",
       0},
      {"panel/panel_contents.cpp",
       "#include \"input/mouse.h\"\n#include \"overlay/message.h\"\n#include \"scene/camera.h\"\n",
       0},
      {"core/frame_state.cpp", "#include \"settings/look.h\"\n", 1},
      {"settings/drifter.cpp", "#include \"core/frame_state.h\"\n", 1},
      {"app/frame.cpp", "#include <GL/glx.h>\n#include <X11/Xlib.h>\n#include <GL/gl.h>\n", 2},
      {"platform/given_window.cpp", "#include <GL/glx.h>\n#include \"app/frame.h\"\n", 0},
      {"scene/flower.cpp",
       "#include \"scene/petal.h\"\n#include \"textures/texture_table.h\"\n"
       "#include \"settings/look.h\"\n#include \"core/frame_state.h\"\n",
       0},
      {"scene/flower.cpp", "#include \"gl/gl_support.h\"\n", 1},
      {"extras/thing.cpp", "", 1},
      {"app/frame.cpp", "// #include \"platform/shell.h\" in a comment\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " <- " + c.source);
    const std::vector<std::string> faults = layerViolations(c.file, c.source);
    EXPECT_EQ(static_cast<int>(faults.size()), c.faults);
    for (const std::string& f : faults) EXPECT_EQ(f.rfind(c.file, 0), 0u) << f;
  }
}

std::vector<std::string> listFolder(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

bool isSource(const std::string& name) {
  const auto ends = [&](const char* tail) {
    const std::string t = tail;
    return name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
  };
  return ends(".cpp") || ends(".h");
}

TEST(LayerRule, EveryIncludeOfTheSourceTreeKeepsToTheLayers) {
  const std::string src = ORVEL_SOURCE_DIR "/src/";
  int files = 0;
  std::vector<std::string> faults;
  for (const std::string& folder : listFolder(src)) {
    for (const std::string& name : listFolder(src + folder)) {
      if (!isSource(name)) continue;
      std::ifstream in(src + folder + "/" + name);
      std::stringstream text;
      text << in.rdbuf();
      ++files;
      for (const std::string& f : layerViolations(folder + "/" + name, text.str())) {
        faults.push_back(f);
      }
    }
  }
  EXPECT_GT(files, 60) << "the source tree was not found at " << src;
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
