#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/brief_text.h"
#include "platform/services/atomic_file.h"
#include "platform/services/debug_log.h"
#include "platform/services/folder_lock.h"
#include "platform/services/settings_store.h"
#include "platform/services/user_data.h"

namespace qh {

namespace {

using nlohmann::json;

// Larger than anything this game writes by a wide margin, small enough that reading it is no hardship.
constexpr std::size_t kMaxSettingsBytes = 4 << 20;
// The game's own files are two levels deep; a value nested deeper is not one of ours.
constexpr int kMaxSettingsDepth = 64;

struct ReadResult {
  enum class Status { Read, Missing, Unreadable, Refused };
  Status status = Status::Read;
  std::string text;  // Read: the whole file
  std::string why;   // Unreadable, Refused: what to tell the player
};

// The file, if it is one this game could have written. A FIFO, a device or a file of many megabytes is
// refused from what fstat says, before any of it is read: a FIFO nobody writes to would block the launch
// and /dev/zero would never end.
ReadResult ReadSettingsFile(const std::filesystem::path& path) {
  ReadResult r;
  // O_NONBLOCK so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // Nothing saved yet; ENOTDIR when the folder itself is missing behind a file of that name.
    r.status =
        errno == ENOENT || errno == ENOTDIR ? ReadResult::Status::Missing : ReadResult::Status::Unreadable;
    r.why = std::string("cannot read: ") + std::strerror(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.status = ReadResult::Status::Unreadable;
    r.why = std::string("cannot read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.status = ReadResult::Status::Refused;
    r.why = "not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxSettingsBytes) {
    r.status = ReadResult::Status::Refused;
    r.why = std::to_string(st.st_size) + " bytes, larger than a settings file can be (" +
            std::to_string(kMaxSettingsBytes) + ")";
  }
  if (r.status != ReadResult::Status::Read) {
    ::close(fd);
    return r;
  }
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = ReadResult::Status::Unreadable;
      r.why = std::string("cannot read: ") + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    r.text.append(buffer, static_cast<std::size_t>(n));
    // Still growing while it is read: whatever it is, it is not a settings file.
    if (r.text.size() > kMaxSettingsBytes) {
      r.status = ReadResult::Status::Refused;
      r.why = "larger than a settings file can be (" + std::to_string(kMaxSettingsBytes) + " bytes)";
      break;
    }
  }
  ::close(fd);
  return r;
}

// nlohmann's message starts with its own exception tag; the player's log only needs where and why.
std::string ParseMessage(const json::parse_error& e) {
  std::string what = e.what();
  const std::string marker = "parse error at ";
  const auto at = what.find(marker);
  if (at != std::string::npos) return what.substr(at + marker.size());
  return what;
}

// A bad value as a message quotes it: its start only. The parse bounds the depth, so the dump is safe.
std::string Quoted(const json& value) {
  return BriefText(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// nlohmann's parser keeps its own stack, but a document deep enough still costs its recursion when it is
// dumped or compared; refused while parsing, before anything else sees it.
struct TooDeep {};

json ParseBounded(const std::string& text) {
  return json::parse(text, [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxSettingsDepth) throw TooDeep{};
    return true;
  });
}

// Fills `out` from the parsed document, or returns what is wrong with it.
std::optional<std::string> Decode(const json& doc, SettingsStore::Values& out) {
  if (!doc.is_object()) return std::string("expected an object at the top, found ") + doc.type_name();
  const auto version = doc.find("version");
  if (version == doc.end()) return std::string("no \"version\"");
  if (!version->is_number_integer() || version->get<std::int64_t>() != FileSettings::kVersion) {
    return "unsupported \"version\" " + Quoted(*version) + " (this game reads " +
           std::to_string(FileSettings::kVersion) + ")";
  }
  const auto values = doc.find("values");
  if (values == doc.end()) return std::string("no \"values\"");
  if (!values->is_object()) return std::string("\"values\" is ") + values->type_name() + ", not an object";
  for (const auto& [key, value] : values->items()) {
    if (value.is_string()) {
      out.insert_or_assign(key, value.get<std::string>());
      continue;
    }
    bool fits = false;
    if (value.is_number_unsigned()) {
      fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      fits = v >= INT_MIN && v <= INT_MAX;
    }
    if (!fits) {
      return "value of \"" + BriefText(key) + "\" is " + Quoted(value) +
             ", neither an integer in int range nor a string";
    }
    out.insert_or_assign(key, static_cast<int>(value.get<std::int64_t>()));
  }
  return std::nullopt;
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  if (std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local) == 0) return "unknown";
  return text;
}

}  // namespace

FileSettings::FileSettings(std::filesystem::path file, DebugLog& log) : file_(std::move(file)), log_(log) {
  Load();
}

FileSettings::~FileSettings() {
  Save();
}

void FileSettings::Load() {
  std::filesystem::path folder = file_.parent_path();
  folder_lock_ = std::make_unique<FolderLock>(folder.empty() ? std::filesystem::path(".") : folder);
  if (folder_lock_->state() == FolderLock::State::HeldElsewhere) {
    memory_only_ = true;
    log_.Log("settings: " + folder.string() +
             " is in use by another launch of the game; this one keeps its settings in memory only and "
             "saves nothing");
  } else if (folder_lock_->state() == FolderLock::State::Held) {
    // Only the folder's owner writes there, so a temporary beside the file is a dead launch's leftover.
    for (const auto& stale : LeftoverTempFiles(file_))
      ::unlink(stale.c_str());
  }
  ReadResult read = ReadSettingsFile(file_);
  switch (read.status) {
    case ReadResult::Status::Missing:
      return;
    case ReadResult::Status::Unreadable:
      // Likely a good file with the wrong owner or mode: moving it or saving over it would lose it.
      memory_only_ = true;
      log_.Error("settings: " + file_.string() + ": " + read.why +
                 "; starting with defaults, kept in memory only, and the file is left as it is");
      return;
    case ReadResult::Status::Refused:
      KeepAside(read.why);
      return;
    case ReadResult::Status::Read:
      break;
  }
  json doc;
  try {
    doc = ParseBounded(read.text);
  } catch (const json::parse_error& e) {
    KeepAside(BriefText(ParseMessage(e), 200));
    return;
  } catch (const json::exception& e) {
    // A number too large for any type ("1e999999") is an out-of-range error, not a parse error.
    KeepAside(BriefText(e.what(), 200));
    return;
  } catch (const TooDeep&) {
    KeepAside("nested deeper than " + std::to_string(kMaxSettingsDepth) + " levels");
    return;
  }
  Values values;
  if (auto wrong = Decode(doc, values)) {
    KeepAside(*wrong);
    return;
  }
  Replace(std::move(values));
}

void FileSettings::KeepAside(const std::string& what) {
  std::string message = "settings: " + file_.string() + ": " + what;
  if (memory_only_) {
    // The launch that owns the folder decides what becomes of its file.
    log_.Error(message + "; left in place for the launch that owns the folder, starting with defaults");
    return;
  }
  const std::string stamp = Stamp();
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + stamp;
  // Two bad starts in one second must not overwrite the first file kept aside.
  for (int n = 2; n < 1000; ++n) {
    struct stat st {};
    // lstat: a dangling link kept aside earlier is still a name taken.
    if (::lstat(aside.c_str(), &st) != 0 && errno == ENOENT) break;
    aside = file_;
    aside += ".corrupt-" + stamp + "-" + std::to_string(n);
  }
  if (::rename(file_.c_str(), aside.c_str()) == 0) {
    message += "; kept aside as " + aside.string() + ", starting with defaults";
  } else {
    refuse_writes_ = "not overwriting " + file_.string() + ", which could not be kept aside";
    message += "; could not keep it aside as " + aside.string() + " (" + std::strerror(errno) +
               "), so settings will not be saved this session";
  }
  log_.Error(std::move(message));
}

bool FileSettings::Write(const Values& values, std::string& why) {
  if (memory_only_) return true;  // said once at load; every later change would only repeat it
  if (!refuse_writes_.empty()) {
    why = refuse_writes_;
    return false;
  }
  json doc_values = json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      doc_values[key] = *i;
    } else {
      doc_values[key] = std::get<std::string>(value);
    }
  }
  const json doc = {{"version", kVersion}, {"values", std::move(doc_values)}};
  // Bad UTF-8 in a value is replaced rather than thrown: losing one character beats losing the save.
  // Indented so a player can read and fix it, and a load error's line and column mean something.
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  return WriteFileAtomically(file_, text, why);
}

void FileSettings::ReportWriteFailure(const std::string& why) {
  log_.Error("settings: " + file_.string() + ": could not save (" + why +
             "); will try again on the next change");
}

std::filesystem::path DefaultSettingsFile() {
  return UserDataDir() / "settings.json";
}

}  // namespace qh
