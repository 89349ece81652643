#pragma once
// A command line parsed from words, as main() parses argv ("orvel" first),
// and the options beside the look's, as they are documented.
#include <string>
#include <vector>

#include "platform/command_line.h"

inline CommandLine parseWords(std::vector<std::string> args) {
  args.insert(args.begin(), "orvel");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  CommandLine line;
  parseCommandLine(static_cast<int>(args.size()), argv.data(), line);
  return line;
}

// The program's and GLUT's options, beside the look options of
// settings/look.h: the names --help lists on one line, and the name of the
// value for those that take one.
struct OwnOption {
  const char* shortName;  // nullptr when there is only the one
  const char* name;
  const char* valueName;  // nullptr for a flag
};
inline constexpr OwnOption kOwnOptions[] = {
    {"-h", "--help", nullptr},
    {nullptr, "--version", nullptr},
    {nullptr, "--add-to-xscreensaver", nullptr},
    {nullptr, "--remove-from-xscreensaver", nullptr},
    {nullptr, "--window", nullptr},
    {nullptr, "--fps", nullptr},
    {nullptr, "--max-fps", "N"},
    {"-delay", "--delay", "N"},
    {"-no-fps", "--no-fps", nullptr},
    {"-install", "--install", nullptr},
    {"-noinstall", "--noinstall", nullptr},
    {"-mono", "--mono", nullptr},
    {"-visual", "--visual", "V"},
    {nullptr, "--title", nullptr},
    {nullptr, "--no-title", nullptr},
    {nullptr, "--scale", "N"},
    {"-window-id", "--window-id", "ID"},
    {"-root", "--root", nullptr},
    {nullptr, "--config", "FILE"},
    {nullptr, "--no-config", nullptr},
    {nullptr, "--look", "FILE"},
    {nullptr, "--print-look", nullptr},
    {nullptr, "-display", "DISPLAY"},
    {nullptr, "-geometry", "WxH+X+Y"},
    {nullptr, "-iconic", nullptr},
    {nullptr, "-direct", nullptr},
    {nullptr, "-indirect", nullptr},
    {nullptr, "-gldebug", nullptr},
    {nullptr, "-sync", nullptr},
};
