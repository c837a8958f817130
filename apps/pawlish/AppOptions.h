#pragma once
#include <string>
#include <vector>

namespace pawlish {

// Command line of the window app:
//   pawlish [--size WxH] [--screenshot FILE [--after SECONDS] [--script SCRIPT]] [--debug] [--dump-layout] [--deliver-notifications] [--version] [--help]
struct AppOptions {
  int width = 1280;
  int height = 720;
  std::string screenshot;  // non-empty: run headless-friendly, save one frame and exit
  float after = 1.f;       // seconds of game time before the screenshot
  std::string script;      // driver commands (JSON lines) run before those seconds
  bool debug = false;      // the testers' panel on F12 (also PAWLISH_DEBUG=1)
  bool dumpLayout = false; // print what a click reaches, for tests driving the window
  float frameStats = 0.f;  // > 0: play that many seconds, print the frame statistics and quit
  bool help = false;       // print Usage() and exit
  bool version = false;    // print the version and exit
  bool deliverNotifications = false;  // show the notifications that fell due, then exit
  std::string error;       // set when the arguments do not parse

  static AppOptions Parse(const std::vector<std::string>& args);
  // The options and every environment variable the game reads.
  static const char* Usage();
};

}  // namespace pawlish
