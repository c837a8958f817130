#pragma once
// The key-value preference store: text and integer values kept in memory and written as one JSON
// object file.  A flush replaces the file atomically (temporary file, fsync, rename, fsync of the
// folder) and keeps the previous good file as "<file>.bak", so a crash at any point leaves a
// readable copy.  An empty path keeps the store in memory only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pawlish {

class PrefStore {
 public:
  explicit PrefStore(std::filesystem::path file = {});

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
  // Writes the file if dirty; false (and still dirty) when the write failed.
  bool Flush();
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
  void Set(std::string_view key, Value value);
  bool ReadFile(const std::filesystem::path& path, std::map<std::string, Value, std::less<>>& out) const;
  bool WriteFile();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool reportedFailure_ = false;  // one error line per run of failing flushes, not one per frame
};

}  // namespace pawlish
