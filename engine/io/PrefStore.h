#pragma once
// The key-value preference store: text and integer values kept in memory and written as one JSON
// object file.  A flush replaces the file atomically (temporary file, fsync, rename, fsync of the
// folder) and keeps the previous good file as "<file>.bak", so a crash at any point leaves a
// readable copy.  An empty path keeps the store in memory only.
//
// FlushInBackground hands a copy of the values to a writer thread of the store, which does the
// same write off the caller's thread.  It never waits: a copy handed while a write is under way
// replaces the one still waiting, so at most one write is under way and one waits, the latest.
// Flush stays synchronous.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace pawlish {

class PrefStore {
 public:
  explicit PrefStore(std::filesystem::path file = {});
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(std::string_view key) const;
  // A key holding the other kind of value reads as the default.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  int GetInt(std::string_view key, int def = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key, in order.
  std::vector<std::string> Keys() const;

  // Changed since the last successful Flush or Load.
  bool Dirty() const { return dirty_; }
  // Writes the file if dirty, on this thread, after any background write has ended; false (and
  // still dirty) when the write failed.  For the moments a save must be on disk when it returns
  // (a purchase granted, quitting, losing the focus).
  bool Flush();
  // If dirty, hands the values to the writer thread and returns at once.  A write that fails
  // makes the store dirty again (unless a later copy is already handed) and is reported by the
  // next call of either flush.
  void FlushInBackground();
  // Returns once what the background flushes were given is on disk (or has failed: the store is
  // dirty again and the failure reported), a hand-off put off to the next frame included.
  void WaitForBackgroundWrite();
  // Replaces the values by the file's.  No file: empty.  A primary that is missing or unreadable
  // falls back to the backup; an unreadable primary is renamed "<file>.corrupt-<n>" so it is never
  // overwritten.  False when nothing readable was found and the store starts empty.  A value that
  // is an object or array is read as its JSON text (a record stored unquoted); other kinds are
  // skipped.
  bool Load();

  const std::filesystem::path& File() const { return file_; }

  // For a value that reads but does not load (a damaged record inside a file that parses): the
  // text under `key` in the backup file, if it has one.
  std::optional<std::string> BackupString(std::string_view key) const;
  // Moves the loaded file aside ("<file>.corrupt-<n>") so that the next flush does not turn it
  // into the backup: the backup stays the last copy before the damage.  The next flush writes a
  // new primary.
  void SetAsideLoadedFile();

 private:
  using Value = std::variant<std::string, int>;
  using Values = std::map<std::string, Value, std::less<>>;
  void Set(std::string_view key, Value value);
  bool ReadFile(const std::filesystem::path& path, Values& out) const;
  // Writes `values` to the file; on failure, what went wrong.  Safe on any thread.
  std::optional<std::string> WriteFile(const Values& values) const;
  void ReportFailure(const std::string& what);
  // How the background writes ended since it was last taken: taken under the lock, applied
  // (dirty again, the error line) off it.
  struct Outcome {
    std::optional<std::string> failure;
    uint64_t failedSerial = 0, writtenSerial = 0;
  };
  Outcome TakeOutcome();
  void Apply(const Outcome& outcome);
  // Waits for the writer to have nothing under way and takes in how its writes ended.
  void TakeInWrite();
  // Only waits: for readers of the files beside the store.
  void AwaitIdle() const;
  void WriterLoop();

  std::filesystem::path file_;
  Values values_;
  bool dirty_ = false;
  bool reportedFailure_ = false;  // one error line per run of failing flushes, not one per frame
  bool deferred_ = false;         // a background flush found the writer's lock taken while dirty

  // The writer thread, started by the first background flush.
  std::thread writer_;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;
  std::optional<Values> handed_;  // waiting for the writer
  bool writing_ = false;          // handed_ taken, not yet written
  uint64_t handOffs_ = 0;         // numbers the hand-offs; written by the caller's thread only
  // The latest failed and written hand-offs; the failure's text until taken in.
  uint64_t failedSerial_ = 0, writtenSerial_ = 0;
  std::optional<std::string> failure_;
  bool stopping_ = false;
};

}  // namespace pawlish
