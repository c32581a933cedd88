#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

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

std::filesystem::path AtomicTempPrefix(const std::filesystem::path& target) {
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  return tmp;
}

std::vector<std::filesystem::path> LeftoverTempFiles(const std::filesystem::path& target) {
  const std::string prefix = AtomicTempPrefix(target).filename().string();
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool ours =
        name == prefix || (name.size() == prefix.size() + 7 && name.rfind(prefix + "-", 0) == 0);
    std::error_code type_ec;
    if (ours && it->symlink_status(type_ec).type() == std::filesystem::file_type::regular)
      out.push_back(it->path());
  }
  return out;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents, std::string& why) {
  // A name of its own, so a second writer on the same folder never truncates or renames this one's file.
  std::string pattern = AtomicTempPrefix(target).string() + "-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  const std::filesystem::path tmp = pattern;
  if (fd < 0) {
    why = Failure("cannot create", tmp);
    return false;
  }
  // mkstemp makes the file private; the settings were always readable by the player's other tools.
  bool ok = ::fchmod(fd, 0644) == 0;
  if (!ok) why = Failure("cannot set the mode of", tmp);
  ok = ok && WriteAll(fd, contents);
  if (!ok && why.empty()) why = Failure("cannot write", tmp);
  // Without this the rename can reach the disk before the data does, and a power cut then
  // leaves an empty file under the real name.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = Failure("cannot flush", tmp);
  }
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
