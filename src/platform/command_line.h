#pragma once
// Orvel's command line, read before glutInit opens the display, so that
// --help, --version and a usage error need no display at all. GLUT's own
// options pass through, with their values, to glutInit unchanged.
//
// The parser is pure: argv in, a record out. main() prints and exits; the
// start-up acts on the start options after the first reset.

#include "core/start_options.h"
#include "settings/look.h"

enum class CommandAction { Run, Help, Version, UsageError, PrintLook };

constexpr int kMaxGlutArgs = 32;  // argv[0] and GLUT's options with their values
constexpr int kMinMaxFps = 1;     // bounds of --max-fps
constexpr int kMaxMaxFps = 1000;
constexpr int kMinScale = 1;  // bounds of --scale
constexpr int kMaxScale = 4;
constexpr int kCommandErrorSize = 256;

struct CommandLine {
  CommandAction action = CommandAction::Run;
  StartOptions start;
  Look look;                          // the look options; the defaults for those not given
  bool geometryGiven = false;         // GLUT's -geometry was among the options
  const char* displayName = nullptr;  // GLUT's -display value, else nullptr
  // Where the start look comes from before the look options: the user's
  // file (configFile instead when given; neither with noConfig), then lookFile.
  const char* configFile = nullptr;
  bool noConfig = false;
  const char* lookFile = nullptr;
  // argv[0] and GLUT's options, pointing into the caller's argv, for glutInit.
  int glutArgc = 0;
  char* glutArgv[kMaxGlutArgs + 1] = {};
  // The one line a usage error prints (no newline), naming the option.
  char error[kCommandErrorSize] = {};
};

// Reads argv. Never fails to return: a bad command line is a UsageError
// record with its message. The look options are read over `base`: the
// defaults, or the look the files gave, which the command line overrides
// wherever its options stand.
void parseCommandLine(int argc, char** argv, CommandLine& out, const Look& base = Look{});

// An X window id as daemons and dialogs write it: decimal, or hexadecimal
// after 0x or 0X; at most 32 bits and never 0. Nothing else may follow.
bool readWindowId(const char* text, unsigned long& id);

// The --help text, every option included, ending in a newline.
const char* helpText();
// The --version line, ending in a newline: "orvel" and the build's version.
const char* versionText();

// Exit statuses of the command line.
constexpr int kUsageErrorStatus = 2;
