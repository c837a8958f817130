/*
 * Keeps preferences in memory and saves them as one JSON object, with the previous save beside it
 * as ".bak". Setters only mark the store dirty; Flush writes on the calling thread, while
 * FlushInBackground hands a copy to a writer thread started on first need. The mutex guards the
 * handed copy, the writing flag and the write results. The live values and the dirty flag are used
 * without it, so they belong to the calling thread and the writer sees only copies. Hand-offs are
 * numbered so that a late result can be matched to the copy it concerns.
 */
#include "engine/io/PrefStore.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonRecord.h"

namespace pawlish {

namespace fs = std::filesystem;

namespace {

// Appends rather than replacing the extension: "prefs.json" becomes "prefs.json.bak".
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Keeps a file that did not parse (or holds a damaged value) next to the store under a name no
// later flush touches.
void SetAside(const fs::path& file, const char* what = "unreadable") {
  // Takes the first free number, so earlier kept files are not overwritten.
  for (int n = 1;; ++n) {
    fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    fs::rename(file, aside, ec);
    if (ec)
      Log::Error("Preferences: could not move " + file.string() + " aside: " + ec.message());
    else
      Log::Warning(std::string("Preferences: kept the ") + what + " " + file.filename().string() + " as " +
                   aside.filename().string());
    return;
  }
}

}  // namespace

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {}

// Joins the writer without flushing: a copy already handed over is still written, but changes
// never handed over are not.
PrefStore::~PrefStore() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;  // after the write under way, if any: the loop empties handed_ first
  }
  wake_.notify_all();
  writer_.join();
}

void PrefStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return handed_ || stopping_; });
    // Reached without a copy only when stopping, so a pending copy is written before the thread
    // ends.
    if (!handed_) return;
    Values values = std::move(*handed_);
    handed_.reset();
    const uint64_t serial = handOffs_;  // what is handed is always the latest hand-off
    // Set before unlocking; otherwise a waiter would see no handed copy and take the store for
    // idle during the write.
    writing_ = true;
    lock.unlock();
    std::optional<std::string> failed = WriteFile(values);
    values.clear();  // freed off the lock
    lock.lock();
    writing_ = false;
    if (failed) {
      failure_ = std::move(*failed);
      failedSerial_ = serial;
    } else {
      writtenSerial_ = serial;
    }
    // Wakes those waiting for the writer to become idle, in TakeInWrite and AwaitIdle.
    wake_.notify_all();
  }
}

// The caller holds the mutex. The reset is needed because an optional that was moved from still
// counts as holding a value.
PrefStore::Outcome PrefStore::TakeOutcome() {
  Outcome outcome{std::move(failure_), failedSerial_, writtenSerial_};
  failure_.reset();
  return outcome;
}

// Runs on the calling thread, off the lock. If copy 3 failed and copy 4 has been handed over
// since, the failure is logged but the store is not marked dirty again.
void PrefStore::Apply(const Outcome& outcome) {
  if (outcome.failure) {
    ReportFailure(*outcome.failure);
    // Only the latest hand-off matters: a newer one holds everything the failed one did.
    if (outcome.failedSerial == handOffs_) dirty_ = true;
  }
  // A write newer than the last failure lets the next failure be logged again.
  if (outcome.writtenSerial > outcome.failedSerial) reportedFailure_ = false;
}

void PrefStore::TakeInWrite() {
  if (!writer_.joinable()) return;
  Outcome outcome;
  {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return !handed_ && !writing_; });
    outcome = TakeOutcome();
  }
  Apply(outcome);
}

// Leaves the result in place, so a failure is still picked up by the next flush, load or wait.
void PrefStore::AwaitIdle() const {
  if (!writer_.joinable()) return;
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !handed_ && !writing_; });
}

// Logs only the first failure in a row, so retrying every frame does not fill the log.
void PrefStore::ReportFailure(const std::string& what) {
  if (!reportedFailure_) Log::Error("Preferences: could not save " + file_.string() + ": " + what);
  reportedFailure_ = true;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A key holding an integer gives the default; nothing is converted.
std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(def);
}

int PrefStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
  return def;
}

void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Setting an equal value leaves the store clean and costs no write. The type counts too: 1 and
    // "1" differ.
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::vector<std::string> PrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool PrefStore::Flush() {
  // Waits out the writer first, so two writes never share the temporary file and an older copy
  // cannot land on top of this one. A failure taken in here may mark the store dirty again.
  TakeInWrite();
  if (!dirty_) return true;
  if (!file_.empty()) {
    if (auto failed = WriteFile(values_)) {
      ReportFailure(*failed);
      // The store stays dirty, so a later flush tries again.
      return false;
    }
  }
  dirty_ = false;
  reportedFailure_ = false;
  return true;
}

void PrefStore::FlushInBackground() {
#ifdef PAWLISH_NO_THREADS
  Flush();  // no writer thread in the page: the same write, now
  return;
#endif
  if (file_.empty()) {
    dirty_ = false;  // nothing to write, as Flush
    return;
  }
  if (!writer_.joinable()) {
    if (!dirty_) return;
    // No lock is needed while the writer thread does not exist yet.
    handed_.emplace(values_);
    ++handOffs_;
    dirty_ = false;
    writer_ = std::thread([this] { WriterLoop(); });
    return;
  }
  // Never waits: not for the write under way (the copy replaces one still waiting, which it
  // holds all of), nor for the writer's lock, which it holds for moments; when it has it, the
  // next frame hands off.
  std::optional<Values> copy;
  // Copied before locking, to keep the time under the lock short.
  if (dirty_) copy.emplace(values_);
  Outcome outcome;
  bool hand = false;
  {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
      // Remembers that a save was asked for but not handed over, for WaitForBackgroundWrite to
      // finish.
      deferred_ = dirty_;
      return;
    }
    outcome = TakeOutcome();
    // A failed write of the latest copy is handed again at once.
    hand = dirty_ || (outcome.failure && outcome.failedSerial == handOffs_);
    if (hand) {
      if (!copy) copy.emplace(values_);
      // Any older copy still waiting is swapped out and freed after the lock is released.
      handed_.swap(copy);
      ++handOffs_;
    }
  }
  Apply(outcome);  // after the count: a failure older than the copy just handed leaves it clean
  if (!hand) return;
  deferred_ = false;
  dirty_ = false;
  wake_.notify_one();
}

void PrefStore::WaitForBackgroundWrite() {
  // Hands over only a save that was put off; changes made with no flush requested stay dirty.
  if (deferred_ && dirty_ && writer_.joinable()) {
    std::optional<Values> copy(values_);
    {
      std::lock_guard lock(mutex_);
      handed_.swap(copy);
      ++handOffs_;
    }
    dirty_ = false;
    wake_.notify_one();
  }
  deferred_ = false;
  TakeInWrite();
}

// Uses only its argument and the file path, so the writer can call it without the lock.
std::optional<std::string> PrefStore::WriteFile(const Values& values) const {
  Json j = Json::object();
  // The capture renames key because C++17 lambdas cannot capture a structured binding directly.
  for (const auto& [key, value] : values) std::visit([&, &k = key](const auto& v) { j[k] = v; }, value);
  const std::string text = j.dump(2) + "\n";

  const std::string error = WriteFileAtomically(file_, text, WithSuffix(file_, ".bak"));
  if (error.empty()) return std::nullopt;
  return error;
}

bool PrefStore::ReadFile(const fs::path& path, Values& out) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto j = ParseJson(buffer.str());
  // Returning before the clear leaves out untouched when the text is unusable.
  if (!j || !j->is_object()) return false;
  out.clear();
  for (auto it = j->begin(); it != j->end(); ++it) {
    const Json& v = it.value();
    if (v.is_string()) {
      out.emplace(it.key(), v.get<std::string>());
    } else if (v.is_structured()) {
      Log::Warning("Preferences: " + path.filename().string() + ": key \"" + it.key() +
                   "\" is neither text nor an integer; read as its JSON text");
      out.emplace(it.key(), v.dump(-1, ' ', false, Json::error_handler_t::replace));
    } else if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
               v.get<long long>() <= std::numeric_limits<int>::max()) {
      // Only whole numbers that fit an int are kept: 3000000000, 1.5, true and null are ignored
      // with a warning.
      out.emplace(it.key(), static_cast<int>(v.get<long long>()));
    } else {
      Log::Warning("Preferences: " + path.filename().string() + ": key \"" + it.key() +
                   "\" is neither text nor an integer; ignored");
    }
  }
  return true;
}

std::optional<std::string> PrefStore::BackupString(std::string_view key) const {
  if (file_.empty()) return std::nullopt;
  // The writer replaces the backup during a save, so it must be idle before the backup is read.
  AwaitIdle();
  Values backup;
  if (!ReadFile(WithSuffix(file_, ".bak"), backup)) return std::nullopt;
  auto it = backup.find(key);
  if (it == backup.end()) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

void PrefStore::SetAsideLoadedFile() {
  TakeInWrite();
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  // With the damaged file moved away, the next save finds no previous file to keep and leaves the
  // good backup alone.
  SetAside(file_, "damaged");
  dirty_ = true;  // nothing is on disk but the backup until the next flush
}

bool PrefStore::Load() {
  TakeInWrite();
  // Changes not yet flushed are dropped by a load.
  values_.clear();
  dirty_ = false;
  if (file_.empty()) return true;

  const fs::path bak = WithSuffix(file_, ".bak");
  const std::string name = file_.filename().string();
  std::error_code ec;
  const bool hasPrimary = fs::exists(file_, ec);
  const bool hasBackup = fs::exists(bak, ec);
  // Neither file exists on a first run, which is a success with empty values.
  if (!hasPrimary && !hasBackup) return true;

  if (hasPrimary) {
    if (ReadFile(file_, values_)) return true;
    Log::Warning("Preferences: " + name + " does not parse" + (hasBackup ? "; using the backup" : ""));
    SetAside(file_);
  } else {
    Log::Warning("Preferences: " + name + " is missing; using the backup from an interrupted save");
  }
  if (hasBackup && ReadFile(bak, values_)) {
    dirty_ = true;  // rewrite the primary at the next flush
    return true;
  }
  if (hasBackup) SetAside(bak);
  Log::Error("Preferences: no readable copy of " + name + "; starting with empty preferences");
  // False means that files were there but none could be read.
  return false;
}

}  // namespace pawlish
