#include "e2e/support/x_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace e2e {

namespace {
std::string socketPath(int number) {
  return "/tmp/.X11-unix/X" + std::to_string(number);
}

bool fill(sockaddr_un& address, const std::string& path) {
  if (path.size() >= sizeof address.sun_path) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Everything one read gives, written whole; false once either side is gone.
bool relay(int from, int to) {
  char buffer[65536];
  const ssize_t got = read(from, buffer, sizeof buffer);
  if (got <= 0) return false;
  for (ssize_t sent = 0; sent < got;) {
    const ssize_t n = send(to, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}
}  // namespace

bool XProxy::start(const std::string& display) {
  if (display.size() < 2 || display[0] != ':') return false;
  serverPath_ = socketPath(std::atoi(display.c_str() + 1));
  // Numbers far above the servers' keep clear of them; bind refuses a
  // number whose socket is there already, and the next is tried.
  for (int n = 700 + static_cast<int>(getpid() % 200); n < 1000 && listener_ < 0; ++n) {
    sockaddr_un address;
    if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0 ||
        !fill(address, socketPath(n)))
      continue;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(fd, 1) == 0) {
      listener_ = fd;
      number_ = n;
    } else {
      close(fd);
    }
  }
  if (listener_ < 0) return false;
  display_ = ":" + std::to_string(number_);
  thread_ = std::thread([this] { pass(); });
  return true;
}

void XProxy::pass() {
  // One pair of ends per client: Orvel asks whether the display opens
  // before it connects for the run.
  struct Pair {
    int client;
    int server;
    bool cut;
  };
  std::vector<Pair> pairs;
  while (!stopping_) {
    for (Pair& p : pairs) {
      if (cut_ && !p.cut && p.client >= 0) {
        // Shutting this end for reading shuts the client's for writing: its
        // next write fails at once, and its reads see neither data nor an end.
        shutdown(p.client, SHUT_RD);
        p.cut = true;
      }
    }
    std::vector<pollfd> ends{{listener_, POLLIN, 0}};
    for (const Pair& p : pairs) {
      ends.push_back({p.client, static_cast<short>(p.cut ? 0 : POLLIN), 0});
      ends.push_back({p.server, POLLIN, 0});
    }
    if (poll(ends.data(), ends.size(), 50) <= 0) continue;
    if ((ends[0].revents & POLLIN) != 0) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address;
      if (client >= 0 && server >= 0 && fill(address, serverPath_) &&
          connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        pairs.push_back({client, server, false});
      } else {
        if (client >= 0) close(client);
        if (server >= 0) close(server);
      }
    }
    for (size_t i = 0; i < pairs.size() && 2 * i + 2 < ends.size(); ++i) {
      Pair& p = pairs[i];
      bool open = true;
      if ((ends[2 * i + 1].revents & (POLLIN | POLLHUP)) != 0) open = relay(p.client, p.server);
      // The server's words still reach the client after the cut: a reply to
      // a request sent before it is not waited for in vain, and the
      // client's reads never see an end.
      if (open && (ends[2 * i + 2].revents & (POLLIN | POLLHUP)) != 0)
        open = relay(p.server, p.client);
      if (!open) {
        close(p.client);
        close(p.server);
        p.client = p.server = -1;
      }
    }
    pairs.erase(
        std::remove_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.client < 0; }),
        pairs.end());
  }
  for (const Pair& p : pairs) {
    close(p.client);
    close(p.server);
  }
}

void XProxy::cut() {
  cut_ = true;
}

void XProxy::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) {
    close(listener_);
    unlink(socketPath(number_).c_str());
    listener_ = -1;
  }
}

}  // namespace e2e
