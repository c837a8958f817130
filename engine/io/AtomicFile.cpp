/*
 * Writes text to a ".tmp" sibling, optionally keeps the previous file as a backup, then renames
 * the sibling into place. The order matters: the data is synced before the rename, and the folder
 * after it. Two writers of the same file would share the sibling's name, so callers must not
 * overlap them.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pawlish {

namespace fs = std::filesystem;

namespace {

bool WriteAllAndSync(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so the loop goes on from what was done.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // Closing comes first in the condition so that the descriptor is released even when the sync
  // failed.
  return ::close(fd) == 0 && synced;
}

void SyncFolder(const fs::path& folder) {
  // Makes the renames durable; a failure here only weakens crash safety, so it is not an error.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void (*afterFileReplaced)() = nullptr;

}  // namespace

void SetAfterFileReplaced(void (*hook)()) { afterFileReplaced = hook; }

std::string WriteFileAtomically(const fs::path& file, const std::string& text, const fs::path& backup) {
  fs::path tmp = file;
  tmp += ".tmp";
  const fs::path folder = file.parent_path();
  auto fail = [&](const std::string& what) {
    std::error_code ec;
    fs::remove(tmp, ec);
    return what;
  };
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (!WriteAllAndSync(tmp, text)) return fail("writing " + tmp.filename().string() + ": " + std::strerror(errno));
  if (!backup.empty() && fs::exists(file, ec)) {
    // A hard link cannot replace an existing name, so the older backup has to go first.
    fs::remove(backup, ec);
    if (::link(file.c_str(), backup.c_str()) != 0) {
      fs::rename(file, backup, ec);
      if (ec) return fail("keeping the backup: " + ec.message());
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) return fail("replacing the file: " + ec.message());
  SyncFolder(folder);
  if (afterFileReplaced) afterFileReplaced();
  return {};
}

}  // namespace pawlish
