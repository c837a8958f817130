/*
 * Ties a folder of Emscripten's in-memory file system to IndexedDB. Mount starts an asynchronous
 * read, Ready reports its end, and each later file replacement triggers Sync through the hook set
 * in Mount.
 */
#include "engine/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/io/AtomicFile.h"

namespace pawlish {
namespace {

EM_JS(void, MountOnIndexedDb, (const char* folder), {
  const path = UTF8ToString(folder);
  Module.pawlishStorageReady = false;
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn('storage: cannot mount ' + path + ' on IndexedDB (' + e + '); progress lasts this visit only');
    // Ready even on failure, so that a game waiting for it can start without stored progress.
    Module.pawlishStorageReady = true;
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) console.warn('storage: cannot read the saved game back (' + err + ')');
    Module.pawlishStorageReady = true;
  });
});

EM_JS(int, StorageReady, (), { return Module.pawlishStorageReady ? 1 : 0; });

EM_JS(void, SyncToIndexedDb, (), {
  if (Module.pawlishSyncing) {
    // Only a flag is kept, so three calls during one copy lead to a single further copy.
    Module.pawlishSyncAgain = true;
    return;
  }
  Module.pawlishSyncing = true;
  const done = function(err) {
    if (err) console.warn('storage: cannot write the save to IndexedDB (' + err + ')');
    if (Module.pawlishSyncAgain) {
      Module.pawlishSyncAgain = false;
      // pawlishSyncing stays true through the repeat, so calls made meanwhile still set the flag
      // instead of starting a parallel copy.
      FS.syncfs(false, done);
      return;
    }
    Module.pawlishSyncing = false;
    Module.pawlishSyncs = (Module.pawlishSyncs || 0) + 1;
  };
  FS.syncfs(false, done);
});

}  // namespace

void BrowserStorage::Mount(const std::string& folder) {
  MountOnIndexedDb(folder.c_str());
  SetAfterFileReplaced([] { BrowserStorage::Sync(); });
}

bool BrowserStorage::Ready() { return StorageReady() != 0; }

void BrowserStorage::Sync() { SyncToIndexedDb(); }

}  // namespace pawlish
