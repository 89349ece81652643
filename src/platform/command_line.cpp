// The command line. One table holds every option, Orvel's and GLUT's; the
// parser reads it and --help is printed from it, so the two cannot drift.
// The look options come from the start settings table (look_options.h).
#include "platform/command_line.h"

#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/terminal_text.h"
#include "platform/look_options.h"

#ifndef ORVEL_VERSION
#error "ORVEL_VERSION comes from the build (the CMake project version)"
#endif

namespace {

// The parser uses the kind in two ways: applyOption switches on it, and findOption asks it whether
// an option is one of GLUT's and so has a fixed spelling. Options that behave alike share a kind:
// -mono and -install are both Accepted.
enum class OptionKind {
  Help,
  Version,
  AddToList,
  RemoveFromList,
  Window,
  Fps,
  MaxFps,
  Delay,
  NoFps,
  Accepted,
  Visual,
  Title,
  NoTitle,
  Scale,
  WindowId,
  Root,
  Config,
  NoConfig,
  LookFile,
  PrintLook,
  GlutFlag,
  GlutValue
};

// A row drives both parsing and help. A valueName makes readArgument demand a value and is also
// printed after the name. Error messages quote name, so a mistake after -delay is reported under
// --delay.
struct Option {
  const char* shortName;  // or nullptr; for some the one-dash form daemons use
  const char* name;
  const char* valueName;  // nullptr when the option takes no value
  OptionKind kind;
  const char* text;
};

// GLUT's options come last, as GLUT spells them: one dash, the value always
// the next argument.
constexpr Option kOptions[] = {
    {"-h", "--help", nullptr, OptionKind::Help, "show this help and exit"},
    {nullptr, "--version", nullptr, OptionKind::Version, "show the version and exit"},
    {nullptr, "--add-to-xscreensaver", nullptr, OptionKind::AddToList,
     "add Orvel to the programs list of ~/.xscreensaver and exit"},
    {nullptr, "--remove-from-xscreensaver", nullptr, OptionKind::RemoveFromList,
     "take Orvel out of that list again and exit"},
    {nullptr, "--window", nullptr, OptionKind::Window,
     "start in a 600 x 600 window (or at -geometry), not full screen"},
    {nullptr, "--fps", nullptr, OptionKind::Fps,
     "start with the frame-rate line on (c switches it, r keeps it)"},
    {nullptr, "--max-fps", "N", OptionKind::MaxFps,
     "at most N frames a second, N a whole number from 1 to 1000"},
    {"-delay", "--delay", "N", OptionKind::Delay,
     "N us between frames: 0 (no cap) to 10000000; --max-fps wins"},
    {"-no-fps", "--no-fps", nullptr, OptionKind::NoFps, "start with the frame-rate line off"},
    {"-install", "--install", nullptr, OptionKind::Accepted,
     "accepted, as by the stock hacks: no colormap to install"},
    {"-noinstall", "--noinstall", nullptr, OptionKind::Accepted, "accepted, as by the stock hacks"},
    {"-mono", "--mono", nullptr, OptionKind::Accepted,
     "accepted, as by the stock hacks: Orvel is never monochrome"},
    {"-visual", "--visual", "V", OptionKind::Visual,
     "default, best, truecolor or gl: the OpenGL visual Orvel picks"},
    {nullptr, "--title", nullptr, OptionKind::Title,
     "the title flies at the start (the default in a window of its own)"},
    {nullptr, "--no-title", nullptr, OptionKind::NoTitle,
     "no title at the start (the default in a given window)"},
    {nullptr, "--scale", "N", OptionKind::Scale,
     "draw text, help and panel N times larger, N from 1 to 4"},
    {"-window-id", "--window-id", "ID", OptionKind::WindowId,
     "draw in the existing window ID (decimal or 0x hex); no keys"},
    {"-root", "--root", nullptr, OptionKind::Root,
     "draw in $XSCREENSAVER_WINDOW, else the root window (a screensaver)"},
    {nullptr, "--config", "FILE", OptionKind::Config,
     "read the look from FILE instead of the user's orvel.conf"},
    {nullptr, "--no-config", nullptr, OptionKind::NoConfig, "start without the user's orvel.conf"},
    {nullptr, "--look", "FILE", OptionKind::LookFile,
     "start from the look in FILE: an orvel.conf or a picture g took"},
    {nullptr, "--print-look", nullptr, OptionKind::PrintLook,
     "print the start look as a command line and exit"},
    {nullptr, "-display", "DISPLAY", OptionKind::GlutValue,
     "GLUT: the X display to open instead of $DISPLAY"},
    {nullptr, "-geometry", "WxH+X+Y", OptionKind::GlutValue,
     "GLUT: size and place of the window GLUT creates"},
    {nullptr, "-iconic", nullptr, OptionKind::GlutFlag, "GLUT: start minimised"},
    {nullptr, "-direct", nullptr, OptionKind::GlutFlag, "GLUT: insist on direct rendering"},
    {nullptr, "-indirect", nullptr, OptionKind::GlutFlag, "GLUT: insist on indirect rendering"},
    {nullptr, "-gldebug", nullptr, OptionKind::GlutFlag, "GLUT: report OpenGL errors after frames"},
    {nullptr, "-sync", nullptr, OptionKind::GlutFlag, "GLUT: synchronous X calls, for debugging"},
};

constexpr char kHelpIntro[] =
    "Usage: orvel [OPTION]...\n"
    "A flower turning in front of a circling light, over two star fields, full\n"
    "screen. Press ? in the window for the controls, Esc to leave.\n"
    "\n"
    "Options:\n";
constexpr char kHelpOutro[] =
    "\n"
    "Options of Orvel's own also take their value as --option=value, and one\n"
    "dash as well as two (-tessellation 40).\n";

// Goes into the messages as a %s argument at the end of each usage error made here.
constexpr char kHelpTry[] = "(see orvel --help)";

// Room for the intro, one line of at most 100 characters per option, the outro.
char helpBuffer[sizeof kHelpIntro + sizeof kHelpOutro + 100 * (sizeof kOptions / sizeof *kOptions) +
                kLookHelpSize];
// An empty first byte means the text is not built yet. Static storage starts out zeroed, so the
// first call of versionText sees it empty.
char versionBuffer[64];

// A whole number from the bounds, written as every whole-number option
// takes it (readWholeText: "30" or "30.0", never "30.5" or "+30").
bool readWholeNumber(const char* text, int lowest, int highest, int& value) {
  // Parsed into a local so that value keeps its earlier setting when the text is malformed or out
  // of bounds.
  int n = 0;
  if (!readWholeText(text, n) || n < lowest || n > highest) return false;
  value = n;
  return true;
}

// Declared apart from the definition because GCC does not take the attribute on a function
// definition. The numbers say that the format is parameter 2 and its arguments start at 3, so the
// compiler can check each call.
bool fail(CommandLine& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The result is false in every case, so a reader can report and stop with one return statement.
// The action is overwritten, even one already asked for: "--help --max-fps" with nothing after it
// ends as a usage error, not as help. Text longer than the error field is cut off.
bool fail(CommandLine& out, const char* format, ...) {
  out.action = CommandAction::UsageError;
  va_list args;
  va_start(args, format);
  std::vsnprintf(out.error, sizeof out.error, format, args);
  va_end(args);
  return false;
}

// Finds the option an argument names; for "--name=value" also the value.
const Option* findOption(const char* arg, const char*& inlineValue) {
  // Cleared for each argument, so that a null afterwards means no value was attached with "=".
  inlineValue = nullptr;
  for (const Option& o : kOptions) {
    if (o.shortName != nullptr && std::strcmp(arg, o.shortName) == 0) return &o;
    if (std::strcmp(arg, o.name) == 0) return &o;
    // GLUT's own options never take "=value" or another number of dashes.
    const bool own = o.kind != OptionKind::GlutFlag && o.kind != OptionKind::GlutValue;
    // Reached only when neither spelling matched exactly. GLUT's rows skip it, so
    // "-geometry=600x600" does not match the -geometry row and goes on to readOtherArgument.
    if (own && namesOwnOption(arg, o.name, inlineValue)) return &o;
  }
  return nullptr;
}

// Keeps the list ended by a null pointer after every addition. The count includes the program name
// in place 0, and the terminator can land at index kMaxGlutArgs, so the array needs one place more
// than that limit. Only the pointer is stored, so the argument strings must outlive out.
bool passToGlut(CommandLine& out, char* arg) {
  if (out.glutArgc >= kMaxGlutArgs) return fail(out, "orvel: too many GLUT options %s", kHelpTry);
  out.glutArgv[out.glutArgc++] = arg;
  out.glutArgv[out.glutArgc] = nullptr;
  return true;
}

// An option's whole-number value; a usage error names the option and the value.
bool readBounded(CommandLine& out, const char* name, const char* value, int lowest, int highest,
                 int& field) {
  // On failure field keeps its value, and the error message carries the same bounds that were
  // tested.
  if (readWholeNumber(value, lowest, highest, field)) return true;
  char bad[kQuotedCapacity];
  quoteForTerminal(bad, sizeof bad, value);
  return fail(out, "orvel: %s needs a whole number from %d to %d, not '%s' %s", name, lowest,
              highest, bad, kHelpTry);
}

// With --root as well, the id still names the window: XScreenSaver's
// settings dialog starts its preview as "orvel --root --window-id ID".
bool readGivenWindow(CommandLine& out, const char* name, const char* value) {
  // The id is written only when the whole text is valid, so a rejected value leaves any earlier id
  // in place.
  if (!readWindowId(value, out.start.windowId)) {
    char bad[kQuotedCapacity];
    quoteForTerminal(bad, sizeof bad, value);
    return fail(out, "orvel: %s needs a window id, decimal or 0x hex, not '%s' %s", name, bad,
                kHelpTry);
  }
  out.start.given = GivenWindow::Id;
  return true;
}

// One argument (and its value, which i then steps over); false on a usage error.
// An argument that names none of the options: a look option, else an
// error.
bool readOtherArgument(int argc, char** argv, int& i, CommandLine& out) {
  // Takes i by reference because a look option may use the next argument as its value too. A Bad
  // result already has its message in lookError, which is passed as an argument and not as the
  // format, so a percent sign in it is printed as it stands.
  char lookError[kCommandErrorSize];
  switch (readLookArgument(argc, argv, i, out.look, lookError, sizeof lookError)) {
    case LookArgument::Read:
      return true;
    case LookArgument::Bad:
      return fail(out, "%s %s", lookError, kHelpTry);
    case LookArgument::None:
      break;
  }
  // Only the first character decides the wording: a lone "-" is an unknown option, while an empty
  // argument is an unexpected one.
  const char* what = argv[i][0] == '-' ? "unknown option" : "unexpected argument";
  char quoted[kQuotedCapacity];
  quoteForTerminal(quoted, sizeof quoted, argv[i]);
  return fail(out, "orvel: %s '%s' %s", what, quoted, kHelpTry);
}

// The first of the options that ask for a command of their own (help,
// version, the list edits, the look printed) wins, as in most programs.
bool askFor(CommandLine& out, CommandAction action) {
  // Run means that nothing was asked for yet, so "--version --help" stays with the version.
  // Returning true lets parsing go on, and a mistake later on the line is still reported.
  if (out.action == CommandAction::Run) out.action = action;
  return true;
}

// Checks the word and stores nothing in out; the result only decides whether parsing goes on.
bool readVisual(CommandLine& out, const char* name, const char* value) {
  if (readVisualName(value)) return true;
  char quoted[kQuotedCapacity];
  quoteForTerminal(quoted, sizeof quoted, value);
  return fail(out, "orvel: %s takes default, best, truecolor or gl, not '%s' %s", name, quoted,
              kHelpTry);
}

// A GLUT option with its value (argv[i]), passed on as it came; the
// display and the geometry are kept for the checks before any window.
bool readGlutValue(CommandLine& out, const char* name, char** argv, int i) {
  // The comparison is with the table's name. When an option is repeated, the last geometry or
  // display is the one kept here, while every pair is still passed on to GLUT.
  if (std::strcmp(name, "-geometry") == 0) {
    out.geometryGiven = true;
    out.geometry = argv[i];
  }
  if (std::strcmp(name, "-display") == 0) out.displayName = argv[i];
  // The option word sits just before its value because GLUT's options never take "=value", so
  // readArgument has always stepped i onto the value. With a single place left the name goes in,
  // the value fails, and the whole line becomes a usage error.
  return passToGlut(out, argv[i - 1]) && passToGlut(out, argv[i]);
}

// What one of the options does, its value read (argv[i] is the last word
// it took).
bool applyOption(const Option& o, const char* value, char** argv, int i, CommandLine& out) {
  // There is no default case, so a compiler that checks switches over enums can point out a kind
  // added without one.
  switch (o.kind) {
    case OptionKind::Help:
      return askFor(out, CommandAction::Help);
    case OptionKind::Version:
      return askFor(out, CommandAction::Version);
    case OptionKind::AddToList:
      return askFor(out, CommandAction::AddToList);
    case OptionKind::RemoveFromList:
      return askFor(out, CommandAction::RemoveFromList);
    case OptionKind::PrintLook:
      return askFor(out, CommandAction::PrintLook);
    case OptionKind::Window:
      out.start.window = true;
      return true;
    case OptionKind::Fps:
    case OptionKind::NoFps:
      // Both switches write the same field, so the last one on the line wins; the title pair below
      // works the same way.
      out.start.fps = o.kind == OptionKind::Fps;
      return true;
    case OptionKind::MaxFps:
      return readBounded(out, o.name, value, kMinMaxFps, kMaxMaxFps, out.start.maxFps);
    case OptionKind::Delay:
      return readBounded(out, o.name, value, 0, kMaxDelayUs, out.start.delayUs);
    case OptionKind::Accepted:
      return true;
    case OptionKind::Visual:
      return readVisual(out, o.name, value);
    case OptionKind::Title:
    case OptionKind::NoTitle:
      out.start.title = o.kind == OptionKind::Title ? TitleChoice::Shown : TitleChoice::Hidden;
      return true;
    case OptionKind::Scale:
      return readBounded(out, o.name, value, kMinScale, kMaxScale, out.start.scale);
    case OptionKind::WindowId:
      return readGivenWindow(out, o.name, value);
    case OptionKind::Root:
      // An id already given is kept. Together with readGivenWindow, which sets Id unconditionally,
      // this makes "--root --window-id 0x1a" and the reverse order both end as Id.
      if (out.start.given != GivenWindow::Id) out.start.given = GivenWindow::Root;
      return true;
    case OptionKind::Config:
      out.configFile = value;
      return true;
    case OptionKind::NoConfig:
      out.noConfig = true;
      return true;
    case OptionKind::LookFile:
      out.lookFile = value;
      return true;
    case OptionKind::GlutFlag:
      // A flag takes no value, so i still points at the flag itself.
      return passToGlut(out, argv[i]);
    case OptionKind::GlutValue:
      return readGlutValue(out, o.name, argv, i);
  }
  return true;
}

// Handles one argument from lookup to effect: findOption picks the row, the value comes from after
// "=" or from the next argument, and applyOption stores it. On return i is at the last word used,
// so the caller's loop goes on with the one after it.
bool readArgument(int argc, char** argv, int& i, CommandLine& out) {
  const char* inlineValue = nullptr;
  const Option* o = findOption(argv[i], inlineValue);
  if (o == nullptr) return readOtherArgument(argc, argv, i, out);
  // A flag with an attached value, such as "--root=1", is refused rather than having the value
  // ignored.
  if (o->valueName == nullptr && inlineValue != nullptr) {
    return fail(out, "orvel: %s takes no value %s", o->name, kHelpTry);
  }
  const char* value = inlineValue;
  if (o->valueName != nullptr && value == nullptr) {
    if (i + 1 >= argc) return fail(out, "orvel: %s needs a value %s", o->name, kHelpTry);
    // The next word is taken whatever it looks like: "--config --root" reads --root as the file
    // name. Stepping i here also keeps the loop from parsing the value as an option.
    value = argv[++i];
  }
  return applyOption(*o, value, argv, i, out);
}

}  // namespace

bool readVisualName(const char* text) {
  // Case is ignored but the whole word must match: "TrueColor" passes, "true" does not.
  for (const char* name : {"default", "best", "truecolor", "gl"}) {
    if (strcasecmp(text, name) == 0) return true;
  }
  return false;
}

bool readWindowId(const char* text, unsigned long& id) {
  // The second character is read only when the first is '0', so an empty text is not read past its
  // end. A bare "0x" leaves no digits and is refused below.
  const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* c = hex ? text + 2 : text;
  if (*c == '\0') return false;
  const unsigned long base = hex ? 16 : 10;
  // Wider than an id on purpose: n is at most 0xFFFFFFFF before each step, so n * 16 + 15 still
  // fits and the range test sees the true value. For "0x1A" n goes 1, then 1 * 16 + 10 = 26.
  unsigned long long n = 0;
  for (; *c != '\0'; ++c) {
    unsigned digit = 0;
    if (*c >= '0' && *c <= '9') {
      digit = static_cast<unsigned>(*c - '0');
    } else if (hex && *c >= 'a' && *c <= 'f') {
      digit = static_cast<unsigned>(*c - 'a' + 10);
    } else if (hex && *c >= 'A' && *c <= 'F') {
      digit = static_cast<unsigned>(*c - 'A' + 10);
    } else {
      return false;
    }
    n = n * base + digit;
    if (n > 0xFFFFFFFFull) return false;  // X ids are 32 bits; also stops overflow
  }
  // Zero is None in X and names no window.
  if (n == 0) return false;
  id = static_cast<unsigned long>(n);
  return true;
}

// The mask tells which parts of the geometry were found; 0 means none, which is refused. The error
// buffer is written only when the result is false.
bool geometryUsable(const char* value, int mask, unsigned width, unsigned height, char* error,
                    int errorSize) {
  // A side that was not given passes whatever its number is, so a geometry with only a position is
  // accepted. A side that was given must not be 0.
  auto sideFits = [&](int bit, unsigned side) {
    return (mask & bit) == 0 || (side >= 1 && side <= kMaxGeometrySide);
  };
  if (mask != 0 && sideFits(kGeometryWidth, width) && sideFits(kGeometryHeight, height)) {
    return true;
  }
  char bad[kQuotedCapacity];
  quoteForTerminal(bad, sizeof bad, value);
  std::snprintf(error, static_cast<size_t>(errorSize),
                "orvel: -geometry needs WxH+X+Y, a width and height from 1 to %u, not '%s' %s",
                kMaxGeometrySide, bad, kHelpTry);
  return false;
}

// Later options act on what earlier ones left in out, starting from base's look. There is no
// return value: the outcome is in out.action, with the message in out.error for a usage error.
// Since out is cleared before base is copied, base must not be out's own look.
void parseCommandLine(int argc, char** argv, CommandLine& out, const Look& base) {
  out = CommandLine{};
  out.look = base;
  out.glutArgc = 1;
  out.glutArgv[0] = argc > 0 ? argv[0] : nullptr;
  for (int i = 1; i < argc; ++i) {
    // Stops at the first mistake, so its message is not replaced by a later one. Settings read
    // before it remain in out.
    if (!readArgument(argc, argv, i, out)) return;
  }
}

// Builds the text at the first call and returns the same static buffer afterwards, so the caller
// must not free it.
const char* helpText() {
  if (helpBuffer[0] != '\0') return helpBuffer;
  // snprintf returns the length the full text would have had, so used can exceed the buffer size.
  // Each later write therefore compares first; otherwise the unsigned subtraction for the
  // remaining room would wrap to a huge number.
  size_t used = static_cast<size_t>(std::snprintf(helpBuffer, sizeof helpBuffer, "%s", kHelpIntro));
  for (const Option& o : kOptions) {
    char names[64];
    // Four blanks stand in for a missing short name, as wide as "-h, ", so the long names line up
    // under --help. Longer one-dash forms such as -delay push their long name to the right.
    std::snprintf(names, sizeof names, "%s%s%s%s%s", o.shortName ? o.shortName : "    ",
                  o.shortName ? ", " : "", o.name, o.valueName ? " " : "",
                  o.valueName ? o.valueName : "");
    if (used < sizeof helpBuffer) {
      // The 31 columns hold the longest entry, --remove-from-xscreensaver, which takes 30 with its
      // blanks. A longer one would not be cut but would shift its description.
      used += static_cast<size_t>(std::snprintf(helpBuffer + used, sizeof helpBuffer - used,
                                                "  %-31s %s\n", names, o.text));
    }
  }
  used = appendLookHelp(helpBuffer, sizeof helpBuffer, used);
  if (used < sizeof helpBuffer) {
    std::snprintf(helpBuffer + used, sizeof helpBuffer - used, "%s", kHelpOutro);
  }
  return helpBuffer;
}

const char* versionText() {
  // Built once like the help text; a version too long for the buffer would be cut, losing the line
  // break at the end.
  if (versionBuffer[0] == '\0') {
    std::snprintf(versionBuffer, sizeof versionBuffer, "orvel %s\n", ORVEL_VERSION);
  }
  return versionBuffer;
}
