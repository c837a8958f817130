#pragma once
// The built pawlish-driver as a child process that a test talks to line by line, for what a
// whole script at once cannot show: memory between commands, a kill at any moment, a server
// answering while frames run.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pawlish::scenario {

class DriverProcess {
 public:
  // `dataDir` becomes PAWLISH_DATA_DIR (empty: the driver's own temporary folder).
  explicit DriverProcess(const std::filesystem::path& dataDir = {});
  // Closes its input and waits for it (killing it when it does not end within seconds).
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  void Send(const nlohmann::ordered_json& command);
  // The next output line that is an object with `key`; nullopt when the driver ends or the
  // time runs out first.
  std::optional<nlohmann::ordered_json> Await(const std::string& key,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(120));
  // Resident memory now, from /proc.
  long RssKb() const;
  // SIGKILL; safe from another thread while this one sends and waits.
  void Kill();
  pid_t Pid() const { return pid_; }

 private:
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);

  std::atomic<pid_t> pid_{-1};
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace pawlish::scenario
