#include "engine/services/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace pawlish {

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Warning("url: refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning("url: cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  // The opener may take its time; reap it off the game thread so it never lingers as a zombie.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace pawlish
