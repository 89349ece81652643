/*
 * Starts programs with fork and exec and follows each until waitpid() has reaped it. After
 * start(), alive() polls without blocking and hands the status of an ended child to reaped();
 * waitExit() and waitShellStatus() loop on alive(), while end() signals the child and blocks. Once
 * reaped_ is set the pid is neither signalled nor waited for again, since the system may give the
 * number to another process. run() puts two pipes round a Process. The functions after it read
 * /proc and need no Process.
 */
#include "e2e/support/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "e2e/support/clock.h"

namespace e2e {

bool Process::start(const Launch& launch) {
  if (launch.argv.empty()) return false;
  end();
  pid_ = -1;
  group_ = launch.ownGroup;
  reaped_ = false;
  exitStatus_ = -1;
  termSignal_ = 0;
  coreDumped_ = false;
  std::vector<char*> argv;
  for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // What the test has printed but not yet written would be written again by
  // the child's redirected output.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (launch.ownGroup) setpgid(0, 0);
    // A test killed by its timeout must not leave the program running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The folder comes before the output file, so a relative output path is taken from the new
    // folder.
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(126);
    if (!launch.output.empty()) {
      if (!std::freopen(launch.output.c_str(), "w", stdout)) _exit(126);
      if (dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
    }
    // putenv() keeps the pointer, not a copy, so the strings must last until the exec. A name both
    // set and unset ends up unset.
    for (const std::string& v : launch.environment) putenv(const_cast<char*>(v.c_str()));
    for (const std::string& name : launch.unset) unsetenv(name.c_str());
    if (launch.inChild) launch.inChild();
    execvp(argv[0], argv.data());
    // Reached only when the exec fails; _exit() skips the exit handlers and buffers inherited from
    // the test.
    _exit(127);
  }
  // Set on both sides, so that the group is there whichever runs first.
  if (launch.ownGroup) setpgid(pid, pid);
  pid_ = pid;
  return true;
}

void Process::reaped(int status) {
  reaped_ = true;
  if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    termSignal_ = WTERMSIG(status);
    coreDumped_ = WCOREDUMP(status);
  }
}

bool Process::alive() {
  // Never waitpid(-1): that would reap whichever child of the test ended.
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    reaped(status);
    return false;
  }
  // waitpid() gives 0 while the child runs; an error counts as not running but leaves reaped_
  // unset.
  return r == 0;
}

int Process::waitExit(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    if (!alive()) return termSignal_ ? -1 : exitStatus_;
    sleepMs(20);
  }
  return -1;
}

int Process::waitShellStatus(double timeoutSeconds) {
  const int status = waitExit(timeoutSeconds);
  // waitExit() gives -1 for a signal and a timeout alike; termSignal_ tells them apart. SIGKILL,
  // 9, becomes 137.
  if (status < 0 && reaped_ && termSignal_ != 0) return 128 + termSignal_;
  return status;
}

void Process::end() {
  if (pid_ <= 0 || reaped_) return;
  // A negative pid addresses the whole group. The wait below has no time limit, so the end signal
  // must be one the program obeys.
  kill(group_ ? -pid_ : pid_, endSignal_);
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_) {
    reaped(status);
  } else {
    reaped_ = true;
  }
}

RunResult run(const Launch& launch, double timeoutSeconds) {
  RunResult r;
  int out[2], err[2];
  if (pipe(out) != 0) return r;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return r;
  }
  Launch piped = launch;
  piped.inChild = [&] {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(err[0]);
    if (launch.inChild) launch.inChild();
  };
  Process program(SIGKILL);
  const bool started = program.start(piped);
  // The parent's copies of the write ends must go, or the reads below would never see the end of
  // the output.
  close(out[1]);
  close(err[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&r.out, &r.err};
  const double end = now() + timeoutSeconds;
  int open = started ? 2 : 0;
  while (open > 0 && now() < end) {
    // Both pipes are watched together, so a program that fills one is not left blocked while the
    // other is read. Waking after at most 100 ms lets the loop check the time.
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  if (!started) return r;
  while (program.alive()) {
    if (now() > end) {
      // termSignal stays 0 on this path, so our kill does not look like a signal of the program's
      // own; output read so far is kept.
      program.end();
      r.timedOut = true;
      return r;
    }
    sleepMs(10);
  }
  r.termSignal = program.termSignal();
  r.coreDumped = program.coreDumped();
  r.status = r.termSignal ? -1 : program.exitStatus();
  return r;
}

namespace {
// The fields of /proc/PID/stat from the third (the state) on; none when the
// process is gone. The command name before them may hold spaces and
// brackets, so they count from after its last ')'.
std::vector<std::string> statFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream words(stat.substr(close + 1));
  for (std::string w; words >> w;) fields.push_back(w);
  return fields;
}
// Indices are the field number less 3, as statFields() starts at the third: field 14 is at 11.
constexpr size_t kState = 0;        // field 3
constexpr size_t kUserTime = 11;    // field 14
constexpr size_t kSystemTime = 12;  // field 15
}  // namespace

double cpuSeconds(pid_t pid) {
  const std::vector<std::string> fields = statFields(pid);
  if (fields.size() <= kSystemTime) return -1;
  const long ticks = std::stol(fields[kUserTime]) + std::stol(fields[kSystemTime]);
  return static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
}

double cpuSecondsOver(pid_t pid, double seconds) {
  const double before = cpuSeconds(pid);
  sleepMs(static_cast<int>(seconds * 1000));
  const double after = cpuSeconds(pid);
  return before < 0 || after < 0 ? -1 : after - before;
}

bool waitCpuStill(pid_t pid, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  double before = cpuSeconds(pid);
  while (now() < end) {
    sleepMs(250);
    const double after = cpuSeconds(pid);
    // A process that is gone reads -1 twice, which must not pass for standing still. Exact
    // comparison works, as both values come from whole ticks by the same division.
    if (after >= 0 && after == before) return true;
    before = after;
  }
  return false;
}

long residentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kb = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kb;
}

bool running(pid_t pid) {
  const std::vector<std::string> fields = statFields(pid);
  return fields.size() > kState && fields[kState] != "Z";
}

std::vector<std::string> wordsOf(const std::string& file) {
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  for (size_t at = 0; at < all.size();) {
    const size_t end = all.find('\0', at);
    // With no NUL left, end is npos and substr() takes the rest. A final NUL adds no empty word.
    words.push_back(all.substr(at, end - at));
    at = end == std::string::npos ? all.size() : end + 1;
  }
  return words;
}

pid_t findProcess(const std::string& binary, const std::string& argument) {
  const char* display = std::getenv("DISPLAY");
  const std::string ours = std::string("DISPLAY=") + (display ? display : "");
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::vector<std::string> words = wordsOf((entry.path() / "cmdline").string());
    if (words.size() < 2 || words[0] != binary || words[1] != argument) continue;
    // The daemon may name the screen too (":N.0").
    for (const std::string& v : wordsOf((entry.path() / "environ").string())) {
      // The test on the next character keeps display :5 from matching :55, while :5 and :5.0 both
      // match. An environ that cannot be read gives no words, so its process is passed over.
      if (v.compare(0, ours.size(), ours) == 0 &&
          (v.size() == ours.size() || v[ours.size()] == '.'))
        return std::stoi(name);
    }
  }
  return -1;
}

}  // namespace e2e
