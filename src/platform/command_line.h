#pragma once
// Orvel's command line, read before glutInit opens the display, so that
// --help, --version and a usage error need no display at all. GLUT's own
// options pass through, with their values, to glutInit unchanged.
//
// The parser is pure: argv in, a record out. main() prints and exits; the
// start-up acts on the start options after the first reset.

#include "core/start_options.h"
#include "settings/look.h"

// AddToList and RemoveFromList edit the programs list of ~/.xscreensaver
// (platform/saver_list.h) and need no display; PrintLook neither.
enum class CommandAction { Run, Help, Version, UsageError, AddToList, RemoveFromList, PrintLook };

constexpr int kMaxGlutArgs = 32;  // argv[0] and GLUT's options with their values
constexpr int kMinMaxFps = 1;     // bounds of --max-fps
constexpr int kMaxMaxFps = 1000;
constexpr int kMaxDelayUs = 10000000;  // -delay's bound; 0 is its low end, no cap
constexpr int kMinScale = 1;           // bounds of --scale
constexpr int kMaxScale = 4;
// Room for a quoted value at its longest (kQuotedCapacity) and the words around it.
constexpr int kCommandErrorSize = 640;

struct CommandLine {
  CommandAction action = CommandAction::Run;
  StartOptions start;
  Look look;                          // the look options; the defaults for those not given
  bool geometryGiven = false;         // GLUT's -geometry was among the options
  const char* geometry = nullptr;     // its value, else nullptr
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

// A -visual value as the stock screensaver hacks take it: one of the names
// default, best, truecolor and gl, in any case. Every one of them means the
// OpenGL visual Orvel picks itself.
bool readVisualName(const char* text);

// The bits of what XParseGeometry found that matter here (Xlib's WidthValue
// and HeightValue), and the largest side X's 16-bit sizes hold.
constexpr int kGeometryWidth = 0x4;
constexpr int kGeometryHeight = 0x8;
constexpr unsigned kMaxGeometrySide = 65535;

// Whether a -geometry value, as XParseGeometry read it (mask 0: not read at
// all), may go to GLUT: a position alone will do, a size must be 1 to
// kMaxGeometrySide each way. When not, error holds the one line to print.
bool geometryUsable(const char* value, int mask, unsigned width, unsigned height, char* error,
                    int errorSize);

// The --help text, every option included, ending in a newline.
const char* helpText();
// The --version line, ending in a newline: "orvel" and the build's version.
const char* versionText();

// Exit statuses of the command line.
constexpr int kUsageErrorStatus = 2;
