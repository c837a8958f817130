/*
 * Talks to a child process over two pipes, one feeding its standard input and one bringing back
 * its standard output. Commands go out as one JSON text per line; what comes back is gathered in a
 * buffer, cut into lines and searched for a wanted key. Lines passed over in that search are
 * dropped, so a test must wait for answers in the order they are printed. The process id is
 * atomic, and whoever swaps it for -1 first, Kill or the destructor, is the one that reaps the
 * child.
 */
#include "tests/scenario/DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

namespace pawlish::scenario {

DriverProcess::DriverProcess(const std::filesystem::path& dataDir) {
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("DriverProcess: no pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("DriverProcess: no fork");
  if (pid_ == 0) {
    ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    // The child must not keep toChild[1]: while it held that write end, its own input would never
    // reach end of file when the parent closes in_.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
    if (!dataDir.empty()) ::setenv("PAWLISH_DATA_DIR", dataDir.c_str(), 1);
    ::execl(PAWLISH_DRIVER_PATH, PAWLISH_DRIVER_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  ::signal(SIGPIPE, SIG_IGN);  // a killed driver must fail a write, not end the test
}

DriverProcess::~DriverProcess() {
  // The input closes first because its end is the driver's cue to finish; 500 looks 10 ms apart
  // then allow about 5 seconds before SIGKILL.
  if (in_ >= 0) ::close(in_);
  if (const pid_t pid = pid_.exchange(-1); pid > 0) {
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 500 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  if (out_ >= 0) ::close(out_);
}

void DriverProcess::Send(const nlohmann::ordered_json& command) {
  const std::string line = command.dump() + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    const ssize_t n = ::write(in_, line.data() + sent, line.size() - sent);
    if (n <= 0) return;  // the driver is gone; Await says so
    sent += static_cast<size_t>(n);
  }
}

std::optional<std::string> DriverProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
  while (true) {
    // Buffered lines are served before the end or the deadline is looked at, so nothing complete
    // is lost: "a\nb" gives "a" and keeps "b" until its newline comes.
    if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    if (ended_) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{out_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[65536];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0)
      ended_ = true;
    else
      buffer_.append(chunk, static_cast<size_t>(n));
  }
}

std::optional<nlohmann::ordered_json> DriverProcess::Await(const std::string& key, std::chrono::milliseconds timeout) {
  // One deadline covers the whole wait, so a stream of other lines cannot stretch it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (auto line = ReadLine(deadline)) {
    auto json = nlohmann::ordered_json::parse(*line, nullptr, /*allow_exceptions=*/false);
    if (json.is_object() && json.contains(key)) return json;
  }
  return std::nullopt;
}

long DriverProcess::RssKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  // "VmRSS:   5120 kB" gives 5120, as stol skips the blanks and stops at the unit. After Kill the
  // id is -1, no such file opens and the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void DriverProcess::Kill() {
  // Pid() turns to -1 before the signal goes out, but Kill returns only once the child is reaped.
  // A second call finds -1 and does nothing.
  const pid_t pid = pid_.exchange(-1);
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace pawlish::scenario
