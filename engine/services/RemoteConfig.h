#pragma once
// The remote configuration service: one fetch of the newest configuration document.
#include <functional>
#include <string>

namespace pawlish {

struct RemoteConfigResult {
  bool ok = false;
  std::string gameDataVersion;  // "major.minor"
  std::string gameData;         // the configuration document as text
  std::string error;            // why it failed, for the log line
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Starts one fetch.  `done` runs once when it ends, possibly on another thread; an offline
  // service never calls it.  Destroying the service cancels a running fetch without calling it.
  virtual void Fetch(std::function<void(RemoteConfigResult)> done) = 0;
};

// Reads the answer body
//   {"gameDataVersion": "1.5", "gameData": "<configuration document as text>"}
// a result with ok false and an error otherwise.
RemoteConfigResult ParseRemoteConfigAnswer(const std::string& body);

}  // namespace pawlish
