#pragma once

#include <filesystem>
#include <string>

namespace qh {

// An advisory lock (flock) on a folder for as long as this object lives. Two launches of the game on one
// data folder would otherwise both write its files; the second learns that the first holds it. The system
// drops the lock when the holder dies, however it dies, so a killed launch never locks out the next one.
class FolderLock {
 public:
  enum class State {
    Held,           // this launch owns the folder
    HeldElsewhere,  // another process holds it
    Unavailable,    // the folder cannot be opened (missing, not a folder): nobody can write there anyway
  };

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace qh
