#include "engine/io/PrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"

namespace pawlish {

namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAllAndSync(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

void SyncFolder(const fs::path& folder) {
  // Makes the renames durable; a failure here only weakens crash safety, so it is not an error.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Keeps a file that did not parse (or holds a damaged value) next to the store under a name no
// later flush touches.
void SetAside(const fs::path& file, const char* what = "unreadable") {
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

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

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
  if (!dirty_) return true;
  if (!file_.empty() && !WriteFile()) return false;
  dirty_ = false;
  reportedFailure_ = false;
  return true;
}

bool PrefStore::WriteFile() {
  Json j = Json::object();
  for (const auto& [key, value] : values_) std::visit([&, &k = key](const auto& v) { j[k] = v; }, value);
  const std::string text = j.dump(2) + "\n";

  const fs::path tmp = WithSuffix(file_, ".tmp");
  const fs::path bak = WithSuffix(file_, ".bak");
  const fs::path folder = file_.parent_path();
  auto fail = [&](const std::string& what) {
    if (!reportedFailure_) Log::Error("Preferences: could not save " + file_.string() + ": " + what);
    reportedFailure_ = true;
    std::error_code ec;
    fs::remove(tmp, ec);
    return false;
  };

  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (!WriteAllAndSync(tmp, text)) return fail("writing " + tmp.filename().string() + ": " + ErrnoText());

  // The current file becomes the backup.  A hard link keeps the primary in place throughout; where
  // links are unsupported a rename leaves a moment with only the backup, which Load also handles.
  if (fs::exists(file_, ec)) {
    fs::remove(bak, ec);
    if (::link(file_.c_str(), bak.c_str()) != 0) {
      fs::rename(file_, bak, ec);
      if (ec) return fail("keeping the backup: " + ec.message());
    }
  }
  fs::rename(tmp, file_, ec);
  if (ec) return fail("replacing the file: " + ec.message());
  SyncFolder(folder);
  return true;
}

bool PrefStore::ReadFile(const fs::path& path, std::map<std::string, Value, std::less<>>& out) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto j = ParseJson(buffer.str());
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
  std::map<std::string, Value, std::less<>> backup;
  if (!ReadFile(WithSuffix(file_, ".bak"), backup)) return std::nullopt;
  auto it = backup.find(key);
  if (it == backup.end()) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

void PrefStore::SetAsideLoadedFile() {
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  SetAside(file_, "damaged");
  dirty_ = true;  // nothing is on disk but the backup until the next flush
}

bool PrefStore::Load() {
  values_.clear();
  dirty_ = false;
  if (file_.empty()) return true;

  const fs::path bak = WithSuffix(file_, ".bak");
  const std::string name = file_.filename().string();
  std::error_code ec;
  const bool hasPrimary = fs::exists(file_, ec);
  const bool hasBackup = fs::exists(bak, ec);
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
  return false;
}

}  // namespace pawlish
