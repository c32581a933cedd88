#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace qh {

class DebugLog;
class FolderLock;

// Persistent key -> value store of ints and strings (booleans are ints 1/0). A key holds one type:
// setting the other type replaces it, and reading with the wrong type gives the default.
//
// The values live here; the forms below only decide how a snapshot is written. Writes are
// batched: the engine calls EndOfFrame() once a frame and the store writes at most once then,
// and only if something changed, so a game that sets ten values in a frame pays for one write.
class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value>;

  virtual ~SettingsStore() = default;

  int GetInt(const std::string& key, int def = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, std::string def = "") const;
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes now if anything changed since the last write, or if the last write failed.
  void Save();
  void EndOfFrame();

  const Values& All() const { return values_; }
  // Writes attempted so far: lets tests hold the store to its once-a-frame promise.
  std::size_t WriteCount() const { return writes_; }

 protected:
  // Writes a snapshot. Returns false with the reason in `why` on failure; must not throw.
  virtual bool Write(const Values& values, std::string& why) = 0;
  // A failed write, reported once until a write succeeds again.
  virtual void ReportWriteFailure(const std::string& why) = 0;

  // For loading: fills the store without marking it changed.
  void Replace(Values values) { values_ = std::move(values); }

 private:
  void Set(const std::string& key, Value value);
  void WriteNow();

  Values values_;
  bool dirty_ = false;
  bool failed_ = false;  // the last write failed; retried on the next change or an explicit Save
  std::size_t writes_ = 0;
};

// Keeps everything in memory: tests, and the scenario runner where each scenario starts empty.
class MemorySettings : public SettingsStore {
 protected:
  bool Write(const Values&, std::string&) override { return true; }
  void ReportWriteFailure(const std::string&) override {}
};

// One JSON file, e.g. {"version":1,"values":{"Score":120,"DoorCode":"4711"}}.
//
// A write goes to a temporary file beside it, is flushed to disk, then renamed over the old one,
// and the folder is flushed too: a crash or kill at any moment leaves the old or the new file,
// never a mix and never an empty one.
//
// A file that cannot be understood is reported once to the log with its path and what is wrong,
// renamed aside (players' progress is never deleted) and the store starts empty. One that cannot be
// read at all (its mode) is reported, left alone and never saved over.
//
// The store holds a lock on its folder while it lives: a second launch on the same folder reads the
// settings but keeps its changes in memory only, and says so in the log.
class FileSettings : public SettingsStore {
 public:
  static constexpr int kVersion = 1;

  FileSettings(std::filesystem::path file, DebugLog& log);
  // Writes what the last frame did not get to.
  ~FileSettings() override;
  FileSettings(const FileSettings&) = delete;
  FileSettings& operator=(const FileSettings&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // False when another launch owns the folder or the file could not be read: changes then live in memory
  // only, so neither the other launch's saves nor an unreadable file are overwritten.
  bool SavesToDisk() const { return !memory_only_; }

 protected:
  bool Write(const Values& values, std::string& why) override;
  void ReportWriteFailure(const std::string& why) override;

 private:
  void Load();
  void KeepAside(const std::string& what);

  std::filesystem::path file_;
  DebugLog& log_;
  // Set when an unreadable file could not be moved aside: overwriting it would lose it.
  std::string refuse_writes_;
  bool memory_only_ = false;
  // Held for the store's whole life, which is the launch's.
  std::unique_ptr<FolderLock> folder_lock_;
};

// The file the game's settings live in: settings.json in the user's data folder.
std::filesystem::path DefaultSettingsFile();

}  // namespace qh
