#include "platform/saver_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/user_files.h"

const char kOrvelEntry[] = "  GL: \t\t\t\torvel --root\t\t\t    \\n";

namespace {

constexpr char kProgramsName[] = "programs:";
constexpr char kProgramsLine[] = "programs:\t\t\t\t\t\t\t\t      \\\n";

// The file cut into lines, each with its newline if it has one, so that
// joining them gives the same bytes.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l;
  return out;
}

bool hasNewline(const std::string& line) {
  return !line.empty() && line.back() == '\n';
}

// The line without its newline.
std::string body(const std::string& line) {
  return hasNewline(line) ? line.substr(0, line.size() - 1) : line;
}

// A resource's value goes on to the next line after a backslash at the
// very end of the line.
bool continues(const std::string& line) {
  const std::string b = body(line);
  return !b.empty() && b.back() == '\\';
}

bool isSpace(char c) {
  return c == ' ' || c == '\t';
}

// Whether an entry line of the list runs Orvel: after the disabled mark
// ("-"), a visual ("GL:") and a quoted name, the command's first word is
// orvel or a path ending in /orvel.
bool runsOrvel(const std::string& line) {
  const std::string b = body(line);
  size_t at = 0;
  const auto skipSpace = [&] {
    while (at < b.size() && isSpace(b[at])) ++at;
  };
  skipSpace();
  if (at < b.size() && b[at] == '-') ++at;
  skipSpace();
  // A visual: one word ending in a colon.
  size_t word = at;
  while (word < b.size() && !isSpace(b[word]) && b[word] != ':' && b[word] != '"') ++word;
  if (word < b.size() && b[word] == ':' && word > at) {
    at = word + 1;
    skipSpace();
  }
  if (at < b.size() && b[at] == '"') {
    const size_t close = b.find('"', at + 1);
    if (close == std::string::npos) return false;
    at = close + 1;
    skipSpace();
  }
  size_t end = at;
  while (end < b.size() && !isSpace(b[end]) && b[end] != '\\') ++end;
  const std::string program = b.substr(at, end - at);
  const size_t slash = program.rfind('/');
  return (slash == std::string::npos ? program : program.substr(slash + 1)) == "orvel";
}

ListResult unparsable(const char* reason) {
  ListResult r;
  r.edit = ListEdit::Unparsable;
  r.reason = reason;
  return r;
}

ListResult changed(const std::vector<std::string>& lines) {
  ListResult r;
  r.edit = ListEdit::Changed;
  r.text = joined(lines);
  return r;
}

}  // namespace

std::string newProgramsFile() {
  return std::string(kProgramsLine) + kOrvelEntry + "\n";
}

ListResult editProgramsList(const std::string& file, ListAction action) {
  if (file.find('\0') != std::string::npos) return unparsable("it holds a NUL byte");
  std::vector<std::string> lines = linesOf(file);
  size_t first = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].compare(0, sizeof kProgramsName - 1, kProgramsName) != 0) continue;
    if (first != lines.size()) return unparsable("it has two programs lists");
    first = i;
  }
  if (first == lines.size()) {
    if (action == ListAction::Remove) return ListResult{ListEdit::NotThere, "", ""};
    // A list of Orvel's entry only: the dialog merges the stock hacks in.
    if (!lines.empty() && !hasNewline(lines.back())) lines.back() += "\n";
    lines.push_back(kProgramsLine);
    lines.push_back(std::string(kOrvelEntry) + "\n");
    return changed(lines);
  }
  size_t last = first;
  while (continues(lines[last])) {
    if (last + 1 == lines.size()) return unparsable("its programs list does not end");
    ++last;
  }

  if (action == ListAction::Add) {
    for (size_t i = first + 1; i <= last; ++i) {
      if (runsOrvel(lines[i])) return ListResult{ListEdit::AlreadyThere, "", ""};
    }
    // A list whose every entry goes on to the next line, ended by a blank
    // one, as hand-edited files often are: Orvel's entry goes on the same
    // way, before the blank line.
    if (last > first && body(lines[last]).find_first_not_of(" \t") == std::string::npos) {
      lines.insert(lines.begin() + static_cast<long>(last), std::string(kOrvelEntry) + "\\\n");
      return changed(lines);
    }
    // The list's last entry goes on to Orvel's, which ends the list as it
    // did; a last line without a newline keeps none.
    const bool newline = hasNewline(lines[last]);
    lines[last] = body(lines[last]) + "\\\n";
    lines.insert(lines.begin() + static_cast<long>(last) + 1,
                 std::string(kOrvelEntry) + (newline ? "\n" : ""));
    return changed(lines);
  }

  bool found = false;
  for (size_t i = last; i > first; --i) {
    if (!runsOrvel(lines[i])) continue;
    found = true;
    if (i == last) {
      // The entry before becomes the last: it loses its continuation, and
      // keeps a newline only where the removed line had one.
      const std::string before = body(lines[i - 1]);
      lines[i - 1] = before.substr(0, before.size() - 1) + (hasNewline(lines[i]) ? "\n" : "");
    }
    lines.erase(lines.begin() + static_cast<long>(i));
    --last;
  }
  if (!found) return ListResult{ListEdit::NotThere, "", ""};
  return changed(lines);
}

bool settingsDialogAmong(const ProcessSeen* processes, int count, unsigned uid) {
  for (int i = 0; i < count; ++i) {
    if (processes[i].uid != uid) continue;
    const std::string& p = processes[i].program;
    const size_t slash = p.rfind('/');
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (name == "xscreensaver-settings" || name == "xscreensaver-demo") return true;
  }
  return false;
}

bool settingsDialogRunning(unsigned uid) {
  std::vector<ProcessSeen> seen;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return false;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const std::string dir = std::string("/proc/") + entry->d_name;
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) continue;
    FILE* cmdline = std::fopen((dir + "/cmdline").c_str(), "r");
    if (cmdline == nullptr) continue;
    std::string argv0;
    for (int c; (c = std::fgetc(cmdline)) != EOF && c != '\0';) argv0 += static_cast<char>(c);
    std::fclose(cmdline);
    seen.push_back({static_cast<unsigned>(st.st_uid), argv0});
  }
  closedir(proc);
  return settingsDialogAmong(seen.data(), static_cast<int>(seen.size()), uid);
}

int runListCommand(ListAction action, const std::string& givenPath, const char* shownPath,
                   bool dialogRunning) {
  if (dialogRunning) {
    std::fprintf(stderr,
                 "orvel: xscreensaver-settings is running: close it first, or its next save "
                 "undoes the change\n");
    return 1;
  }
  // Through a link, the file it points at is the one replaced.
  std::string path = givenPath;
  char resolved[PATH_MAX];
  if (realpath(givenPath.c_str(), resolved) != nullptr) path = resolved;

  std::string text, reason;
  bool missing = false;
  mode_t mode = 0;
  ListResult result;
  if (readTextFile(path, text, reason, missing)) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
      std::fprintf(stderr, "orvel: cannot read %s: %s\n", shownPath, std::strerror(errno));
      return 1;
    }
    mode = st.st_mode & 07777;
    result = editProgramsList(text, action);
  } else if (missing && action == ListAction::Add) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
    result.edit = ListEdit::Changed;
    result.text = newProgramsFile();
  } else if (missing) {
    result.edit = ListEdit::NotThere;
  } else {
    std::fprintf(stderr, "orvel: cannot read %s: %s\n", shownPath, reason.c_str());
    return 1;
  }

  switch (result.edit) {
    case ListEdit::AlreadyThere:
      std::printf("Orvel is already in %s; nothing changed\n", shownPath);
      return 0;
    case ListEdit::NotThere:
      std::printf("Orvel is not in %s; nothing changed\n", shownPath);
      return 0;
    case ListEdit::Unparsable:
      std::fprintf(stderr, "orvel: %s left as it is: %s\n", shownPath, result.reason);
      return 1;
    case ListEdit::Changed:
      break;
  }
  const FileReplaced replaced = replaceFileWhole(path, result.text, mode);
  if (replaced.failed != FileReplaced::Done) {
    std::fprintf(stderr, "orvel: %s left as it is: cannot write beside it: %s\n", shownPath,
                 std::strerror(replaced.error));
    return 1;
  }
  if (action == ListAction::Add) {
    std::printf("added Orvel to %s; open xscreensaver-settings to choose it\n", shownPath);
  } else {
    std::printf("took Orvel out of %s\n", shownPath);
  }
  return 0;
}
