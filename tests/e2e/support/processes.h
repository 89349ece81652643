#pragma once
// Processes for the e2e tests: a program started (Orvel, or a helper such
// as openbox, xlogo or Xvfb) with its folder, output and environment; its
// end waited for and read; its end brought about; a program run to its end
// with its output captured; and what /proc tells of any process: its CPU
// time, its resident memory, whether it still runs.
#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A shell command with its output thrown away; whether it succeeded.
inline bool runQuietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}
// Whether a program is on the PATH.
inline bool installed(const std::string& program) {
  return runQuietly("command -v " + program);
}

struct Launch {
  // The program (a path, or a name looked up on the PATH) and its arguments.
  std::vector<std::string> argv;
  std::string folder;                    // working folder; empty: the test's own
  std::string output;                    // file for standard output and error; empty: ours
  std::vector<std::string> environment;  // "NAME=value", for the program only
  std::vector<std::string> unset;        // names taken out of its environment
  // A process group of its own, which end() signals whole: a daemon and
  // the programs it starts.
  bool ownGroup = false;
  // The last step in the child before the exec (the caller's pipes).
  std::function<void()> inChild;
};

// Seconds a loaded machine may take to end a run after it is asked to.
constexpr double kEndMargin = 5.0;

// A child process. It dies with the test process, and if it still runs
// when the object goes it gets the end signal and is waited for.
class Process {
 public:
  explicit Process(int endSignal = SIGTERM) : endSignal_(endSignal) {}
  ~Process() { end(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Forks and execs; false if fork failed. A folder or an output file that
  // cannot be had ends the child with status 126, a program that cannot be
  // run with 127. Starting again is allowed once the last run has ended.
  bool start(const Launch& launch);
  bool started() const { return pid_ > 0; }
  // Whether it still runs; the first call after its end reaps it.
  bool alive();
  // Waits for its end: the exit status, or -1 on a timeout or a signal.
  int waitExit(double timeoutSeconds);
  // Waits for its end: the status a shell reads from it, the exit status
  // or 128 + the signal that ended it; -1 on a timeout.
  int waitShellStatus(double timeoutSeconds);
  int exitStatus() const { return exitStatus_; }  // -1 while it runs, or after a signal
  int termSignal() const { return termSignal_; }  // the signal that ended it, or 0
  bool coreDumped() const { return coreDumped_; }
  // Sends the end signal unless it has been reaped, and waits for the end.
  void end();
  pid_t pid() const { return pid_; }

 private:
  void reaped(int status);

  int endSignal_;
  pid_t pid_ = -1;
  bool group_ = false;
  bool reaped_ = false;
  int exitStatus_ = -1;
  int termSignal_ = 0;
  bool coreDumped_ = false;
};

struct RunResult {
  int status = -1;  // exit status; -1 on a signal or a timeout
  int termSignal = 0;
  bool coreDumped = false;
  bool timedOut = false;  // still running when the time was up, then killed
  std::string out, err;
};
// Runs the program to its end with its standard output and error captured,
// for at most timeoutSeconds.
RunResult run(const Launch& launch, double timeoutSeconds);

// User plus system CPU seconds the process has used (10 ms steps), or -1.
double cpuSeconds(pid_t pid);
// CPU seconds the process uses over the next `seconds`, or -1 when either
// reading fails (the process is gone).
double cpuSecondsOver(pid_t pid, double seconds);
// Waits until the process's CPU time stands still over a quarter of a
// second: it has stopped drawing. False if it never did in the time.
bool waitCpuStill(pid_t pid, double timeoutSeconds);
// Resident memory of a process in kilobytes (VmRSS), or -1.
long residentKb(pid_t pid);
// Whether a process that need not be ours runs: neither gone nor a zombie
// that its (departed) parent never reaped.
bool running(pid_t pid);
// The words of a /proc file of NUL-separated strings (cmdline, environ).
std::vector<std::string> wordsOf(const std::string& file);
// The process running the binary with this first argument on this test's
// display (another run of the suite may have its own daemon on another), or
// -1.
pid_t findProcess(const std::string& binary, const std::string& argument);

}  // namespace e2e
