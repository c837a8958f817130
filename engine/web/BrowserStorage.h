#pragma once
// The save folder of a page: Emscripten's file system keeps files in memory, so the folder is
// mounted on the browser's IndexedDB (IDBFS), read back once at the start, and copied out after
// every file the game replaces (engine/io/AtomicFile) and when the page is hidden.
#include <string>

namespace pawlish {

class BrowserStorage {
 public:
  // Mounts `folder` on IndexedDB and starts reading it back; Ready() says when it is done.
  static void Mount(const std::string& folder);
  static bool Ready();
  // Copies the folder out to IndexedDB; calls while a copy runs make one more copy after it.
  static void Sync();
};

}  // namespace pawlish
