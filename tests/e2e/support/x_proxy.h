// A display that passes its clients' connections through to a real server,
// and can cut them the way a dead server's socket meets a client that writes
// before it reads: its writes fail, while its reads see no end.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace e2e {

class XProxy {
 public:
  ~XProxy() { stop(); }
  // Listens on a free display number and passes its clients through to
  // the server at `display` (":N"); false when no number could be taken.
  bool start(const std::string& display);
  // From now on the clients' writes fail (EPIPE, and SIGPIPE unless it is
  // ignored); what the server sends still reaches them.
  void cut();
  void stop();
  // Its own display name, ":M".
  const std::string& display() const { return display_; }

 private:
  void pass();

  int listener_ = -1;
  int number_ = -1;
  std::string serverPath_;
  std::string display_;
  std::atomic<bool> cut_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace e2e
