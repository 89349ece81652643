#pragma once
// Orvel's entry in the programs list of XScreenSaver's ~/.xscreensaver, put
// there or taken out by one command. The file is the user's, and the
// settings dialog rewrites it, so the edit changes nothing but Orvel's own
// line (and the continuation mark the list's last entry needs before it),
// and the file is replaced whole or not at all.
#include <string>

enum class ListAction { Add, Remove };

enum class ListEdit {
  Changed,       // text holds the new file
  AlreadyThere,  // Add: an entry of Orvel's is listed; nothing to do
  NotThere,      // Remove: no entry of Orvel's; nothing to do
  Unparsable,    // reason says why; the file must stay as it is
};

struct ListResult {
  ListEdit edit = ListEdit::Unparsable;
  std::string text;
  const char* reason = "";
};

// The entry as the daemon lays out its own: a GL: prefix, tabs, and the
// \n that ends an entry.
extern const char kOrvelEntry[];

// The pure edit of a file's text. Add puts the entry at the end of the
// programs list (so the selected hack's number stays), adding the
// continuation mark the previous last entry needs; a file without a
// programs list gets one holding only Orvel's entry, which the dialog then
// merges the stock hacks into. Remove takes out every entry whose program
// is orvel, and the mark that a new last entry no longer needs.
ListResult editProgramsList(const std::string& file, ListAction action);

// The text of a new file: a programs list holding only Orvel's entry.
std::string newProgramsFile();

// Whether one of the processes (each an owner and the program its command
// line starts with) is the settings dialog of that user: its next save
// would write back the list it read, undoing the change.
struct ProcessSeen {
  unsigned uid;
  std::string program;  // argv[0]
};
bool settingsDialogAmong(const ProcessSeen* processes, int count, unsigned uid);

// The command: edits the file at path (a file that does not exist is
// made, for Add) and prints one line saying what was done or why not.
// shownPath is the name the line gives the file ("~/.xscreensaver").
// Returns the exit status: 0 done or nothing to do, 1 when the file could
// not be read, parsed or replaced, or the dialog runs.
int runListCommand(ListAction action, const std::string& path, const char* shownPath,
                   bool dialogRunning);

// The processes of this machine as /proc lists them, for settingsDialogAmong.
bool settingsDialogRunning(unsigned uid);
