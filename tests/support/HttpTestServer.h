/*
 * Answers HTTP requests with canned responses from one background thread. The constructor has the
 * socket listening before it starts the thread, so Url can be used as soon as the object exists.
 * The thread waits on its current socket together with a pipe; the destructor writes one byte
 * there that is never read out, so each later wait sees the stop too. Routes are shared under a
 * mutex and the request count is atomic, as callers may use both while the thread serves. A
 * stalled or dribbled answer holds up the connections behind it.
 */
#pragma once
// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 on an ephemeral port, answers one
// connection at a time from a table of canned responses, and stops when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pawlish::test {

class HttpTestServer {
 public:
  // hang wins over the other fields: nothing is sent at all. dribbleMs slows the body alone; the
  // status line and headers still go out at once.
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool sendContentLength = true;  // false: the body ends when the connection closes
    bool hang = false;              // read the request, then never answer until stopped
    int dribbleMs = 0;              // > 0: the body goes out one byte at a time, this far apart
  };
  static Response Answer(int status, std::string body) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  // Without a Content-Length the client can tell the end of the body only by the connection
  // closing.
  static Response Unannounced(std::string body) {
    Response r = Answer(200, std::move(body));
    r.sendContentLength = false;
    return r;
  }
  static Response Stall() {
    Response r;
    r.hang = true;
    return r;
  }
  static Response Dribble(std::string body, int msPerByte) {
    Response r = Answer(200, std::move(body));
    r.dribbleMs = msPerByte;
    return r;
  }
  static Response Redirect(std::string location) {
    Response r = Answer(302, "");
    r.headers.emplace_back("Location", std::move(location));
    return r;
  }

  HttpTestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0 || ::pipe(wake_) != 0) throw std::runtime_error("HttpTestServer: no socket");
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 8) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("HttpTestServer: cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    // Started last, with the socket listening and port_ set. A client that connects before Serve
    // reaches accept waits in the backlog.
    thread_ = std::thread([this] { Serve(); });
  }

  // The descriptors are closed only after the join, because the thread polls them until it ends.
  ~HttpTestServer() {
    char c = 1;
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  // The thread holds this, and the descriptors have one owner, so a copy could not work.
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Unknown paths answer 404.
  void Route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Counts requests whose headers arrived in full, including those answered with 404 or never
  // answered.
  int RequestCount() const { return requests_; }

 private:
  // Waits until `fd` is readable; false once the server is stopping.
  bool WaitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    // A negative result, as when a signal interrupts the wait, is tried again.
    while (::poll(fds, 2, -1) < 0) {
    }
    // The stop wins when both are ready. A hang-up or error counts as readable so that the
    // following call on the socket reports it.
    return !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
  }

  void Serve() {
    while (WaitReadable(listen_)) {
      int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }

  void Handle(int client) {
    std::string request;
    char buf[4096];
    // The headers may arrive in several pieces; reading goes on until the blank line that ends
    // them.
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(client)) return;
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    ++requests_;
    const size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a". A query
    // string stays part of the path and so of the route key.
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Response response;
    {
      // The response is copied under the lock and sent after its release, so a slow answer does
      // not block Route.
      std::lock_guard lock(mutex_);
      auto it = routes_.find(path);
      if (it != routes_.end()) response = it->second;
      else response = Answer(404, "not found");
    }
    if (response.hang) {
      // Drops what the client sends until it closes or the server stops, so a hanging request
      // cannot block the destructor.
      while (WaitReadable(client) && ::recv(client, buf, sizeof buf, 0) > 0) {
      }
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    if (response.sendContentLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += "\r\n";
    if (!SendAll(client, head)) return;
    if (response.dribbleMs <= 0) {
      SendAll(client, response.body);
      return;
    }
    for (char c : response.body) {
      pollfd wake{wake_[0], POLLIN, 0};
      // The poll doubles as the pause before each byte: 0 means the time ran out and the byte is
      // due, anything else ends the answer.
      if (::poll(&wake, 1, response.dribbleMs) != 0 || !SendAll(client, std::string(1, c))) return;
    }
  }

  static bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // MSG_NOSIGNAL makes writing to a closed connection return an error instead of raising
      // SIGPIPE, which would end the test process. send may take just part of the data, hence the
      // loop.
      const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;  // the client gave up (an oversize body, for one)
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::thread thread_;
};

}  // namespace pawlish::test
