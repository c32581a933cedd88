/*
 * Replaces files through a temporary neighbour and writes whole buffers to descriptors. The order
 * is write, flush, close, rename, flush the folder; the first failing step supplies the reason.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qh {

namespace {

// Reads errno, so call it before anything else can change it.
std::string Failure(const char* doing, const std::filesystem::path& path) {
  return std::string(doing) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Without this a write that makes no progress would loop forever; errno is set because write
    // left none.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    // A write may take only part: if 6 of 10 bytes went out, the next round sends the other 4.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::filesystem::path AtomicTempFile(const std::filesystem::path& target) {
  std::filesystem::path tmp = target;
  // Appends, so "save.json" becomes "save.json.tmp" in the same folder; rename cannot cross file
  // systems.
  tmp += ".tmp";
  return tmp;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents, std::string& why) {
  const std::filesystem::path tmp = AtomicTempFile(target);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = Failure("cannot create", tmp);
    return false;
  }
  bool ok = WriteAll(fd, contents);
  if (!ok) why = Failure("cannot write", tmp);
  // Without this the rename can reach the disk before the data does, and a power cut then
  // leaves an empty file under the real name.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = Failure("cannot flush", tmp);
  }
  // Closes after a failure too, but keeps the earlier reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Failure("cannot close", tmp);
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    why = Failure("cannot rename over", target);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    // From here on, false no longer means the old file is in place: the rename has already
    // happened.
    why = Failure("cannot open folder", folder);
    return false;
  }
  if (::fsync(dir) != 0) {
    why = Failure("cannot flush folder", folder);
    ::close(dir);
    return false;
  }
  ::close(dir);
  return true;
}

}  // namespace qh
