#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/services/atomic_file.h"
#include "platform/services/debug_log.h"
#include "platform/services/settings_store.h"
#include "platform/services/user_data.h"

namespace qh {

namespace {

using nlohmann::json;

// The whole file, or nullopt with errno set. ENOENT means there is simply nothing saved yet.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// nlohmann's message starts with its own exception tag; the player's log only needs where and why.
std::string ParseMessage(const json::parse_error& e) {
  std::string what = e.what();
  const std::string marker = "parse error at ";
  const auto at = what.find(marker);
  if (at != std::string::npos) return what.substr(at + marker.size());
  return what;
}

// Fills `out` from the parsed document, or returns what is wrong with it.
std::optional<std::string> Decode(const json& doc, SettingsStore::Values& out) {
  if (!doc.is_object()) return std::string("expected an object at the top, found ") + doc.type_name();
  const auto version = doc.find("version");
  if (version == doc.end()) return std::string("no \"version\"");
  if (!version->is_number_integer() || version->get<std::int64_t>() != FileSettings::kVersion) {
    return "unsupported \"version\" " + version->dump() + " (this game reads " +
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
      return "value of \"" + key + "\" is " + value.dump() + ", neither an integer in int range nor a string";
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
  const std::optional<std::string> text = ReadWhole(file_);
  if (!text) {
    // Nothing saved yet; ENOTDIR when the folder itself is missing behind a file of that name.
    if (errno == ENOENT || errno == ENOTDIR) return;
    KeepAside(std::string("cannot read: ") + std::strerror(errno));
    return;
  }
  json doc;
  try {
    doc = json::parse(*text);
  } catch (const json::parse_error& e) {
    KeepAside(ParseMessage(e));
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
  const std::string stamp = Stamp();
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + stamp;
  // Two bad starts in one second must not overwrite the first file kept aside.
  for (int n = 2; n < 1000; ++n) {
    std::error_code ec;
    if (!std::filesystem::exists(aside, ec) && !ec) break;
    aside = file_;
    aside += ".corrupt-" + stamp + "-" + std::to_string(n);
  }
  std::string message = "settings: " + file_.string() + ": " + what;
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
