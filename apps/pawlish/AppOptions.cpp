/*
 * Turns the window app's arguments into an AppOptions value and holds the help text. Parse walks
 * the list once, left to right, and stops at the first bad argument, leaving its message in error;
 * a rule that spans several options is checked after the walk. Nothing is printed, thrown or read
 * from the environment here, so acting on help, version or error is up to the caller.
 */
#include "apps/pawlish/AppOptions.h"

#include <cstdio>
#include <cstdlib>

namespace pawlish {

// One string literal joined from adjacent pieces, so the pointer stays valid for the whole run and
// must not be freed. The text is kept by hand: a new option in Parse, or a changed limit or
// default, has to be repeated here.
const char* AppOptions::Usage() {
  return "usage: pawlish [--size WxH] [--screenshot FILE.png [--after SECONDS] [--script SCRIPT.jsonl]] [--debug]\n"
         "               [--dump-layout]\n"
         "       pawlish --deliver-notifications\n"
         "\n"
         "Options:\n"
         "  --size WxH           window size in points (default 1280x720, at least 64x64)\n"
         "  --screenshot FILE    play without showing a window, save one frame as PNG and exit;\n"
         "                       draws off-screen when there is no display\n"
         "  --after SECONDS      game time before the screenshot (default 1, at most 3600)\n"
         "  --script FILE        pawlish-driver commands (JSON lines) run before the screenshot\n"
         "                       or the frame statistics\n"
         "  --debug              the testers' panel, opened with F12\n"
         "  --deliver-notifications\n"
         "                       show the game's notifications that fell due since the last\n"
         "                       delivery (each once) and exit; for a user timer\n"
         "  --dump-layout        print, as JSON lines on standard output, the window rectangles\n"
         "                       (in points) of the buttons and stations a click reaches, the\n"
         "                       lesson (\"lesson\": \"showing\", \"tapAnywhere\" when a tap anywhere\n"
         "                       goes on, \"spotlights\" with their targets' rectangles) and the\n"
         "                       level's state while one is played; a line whenever they change\n"
         "  --frame-stats SECONDS  quit after that many seconds, printing frame statistics; with\n"
         "                       --script, the script's game is played (a running level by the\n"
         "                       driver's autoplayer) in the window\n"
         "  --version            print the version and exit\n"
         "  --help               print this text and exit\n"
         "\n"
         "Environment:\n"
         "  PAWLISH_DATA_DIR           folder of the save (default: the per-user data folder)\n"
         "  PAWLISH_CONTENT_DIR        folder of the game's content (default: ../share/pawlish/content\n"
         "                             beside the binary when installed, else the source tree's)\n"
         "  PAWLISH_FONT_DIR           extra folder searched first for fonts\n"
         "  PAWLISH_DEBUG=1            the same as --debug\n"
         "  PAWLISH_REMOTE_CONFIG_URL  address of the remote configuration (default: none)\n"
         "  PAWLISH_STORE_REGION       the sandbox store's region: US, EU or JP (default: from the locale)\n"
         "  PAWLISH_STORE_FAIL_INIT=N  the sandbox store fails its first N initialisations\n"
         "  XDG_DATA_HOME, HOME        where per-user fonts are looked for\n"
         "  XDG_CACHE_HOME             the pictures' rasters are kept in its pawlish/rasters\n"
         "                             (default: ~/.cache/pawlish/rasters); safe to delete\n"
         "  LC_ALL, LC_TIME, LANG      the locale of dates and times\n"
         "  DISPLAY, WAYLAND_DISPLAY   the display the window opens on\n"
         "  SDL_VIDEODRIVER            SDL's video driver (offscreen for --screenshot without a display)\n";
}

// Expects the arguments without the program's name, which would be refused as unknown. A repeated
// option overwrites the earlier value. Check error before using the rest: fields set before the
// failure, and even the rejected value itself, stay in the result.
AppOptions AppOptions::Parse(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last fails its own branch and falls through to the
    // final else, which is why that message says "unknown or incomplete". The next argument is
    // taken as the value whatever it looks like, so "--script --debug" names a script called
    // "--debug".
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--debug") {
      o.debug = true;
    } else if (arg == "--deliver-notifications") {
      o.deliverNotifications = true;
    } else if (arg == "--dump-layout") {
      o.dumpLayout = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--size" && hasValue) {
      int w = 0, h = 0;
      char tail = 0;
      // The trailing %c catches leftovers: "800x600" converts two fields and passes, "800x600p"
      // converts three and "800" only one, so both are refused. The ++i moves onto the value,
      // which the message below then reads as args[i].
      if (std::sscanf(args[++i].c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
        o.error = "--size wants WxH, at least 64x64, not " + args[i];
      o.width = w;
      o.height = h;
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = args[++i];
    } else if (arg == "--after" && hasValue) {
      char* end = nullptr;
      o.after = std::strtof(args[++i].c_str(), &end);
      // strtof leaves end at the start when it finds no number and short of the terminator when
      // text follows, so "abc" and "5s" are both refused. Writing the range as !(x >= 0) also
      // refuses "nan", for which every ordered comparison is false.
      if (end == args[i].c_str() || *end != '\0' || !(o.after >= 0.f) || o.after > 3600.f)
        o.error = "--after wants seconds between 0 and 3600, not " + args[i];
    } else if (arg == "--frame-stats" && hasValue) {
      char* end = nullptr;
      o.frameStats = std::strtof(args[++i].c_str(), &end);
      // Zero is refused here, unlike for --after, because a frameStats of 0 means the option was
      // not given.
      if (end == args[i].c_str() || *end != '\0' || !(o.frameStats > 0.f) || o.frameStats > 3600.f)
        o.error = "--frame-stats wants seconds between 0 and 3600, not " + args[i];
    } else if (arg == "--script" && hasValue) {
      o.script = args[++i];
    } else {
      o.error = "unknown or incomplete argument " + arg;
    }
  }
  // Checked after the loop so that the order of the options does not matter: --script may come
  // before the --screenshot or --frame-stats it depends on. An earlier error is kept.
  if (o.error.empty() && !o.script.empty() && o.screenshot.empty() && o.frameStats <= 0.f)
    o.error = "--script goes with --screenshot or --frame-stats";
  return o;
}

}  // namespace pawlish
