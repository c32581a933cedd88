#include "platform/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/atomic_file.h"
#include "platform/services/debug_log.h"

namespace qh {

void RecordingAnalytics::Send(std::string name) {
  events_.push_back(AnalyticsEvent{std::move(name), Now()});
  const std::size_t index = events_.size() - 1;
  for (std::size_t i = 0; i < sinks_.size(); ++i) {
    const AnalyticsEvent copy = events_[index];
    sinks_[i](copy);
  }
}

void RecordingAnalytics::SetClock(Clock clock) {
  clock_ = std::move(clock);
}

void RecordingAnalytics::AddSink(Sink sink) {
  if (sink) sinks_.push_back(std::move(sink));
}

std::vector<std::string> RecordingAnalytics::Names() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const AnalyticsEvent& e : events_)
    names.push_back(e.name);
  return names;
}

std::size_t RecordingAnalytics::Count(const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

FileAnalytics::FileAnalytics(const std::filesystem::path& folder, DebugLog& log)
    : file_(folder / "analytics.jsonl"), log_(log) {}

FileAnalytics::~FileAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void FileAnalytics::Send(std::string name) {
  RecordingAnalytics::Send(name);
  nlohmann::json event = {{"event", name}, {"time", Events().back().time}};
  // Replace rather than throw on bad UTF-8: an event name must never take the game down.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string why;
  if (Append(line, why)) {
    failing_ = false;
  } else if (!failing_) {
    failing_ = true;
    log_.Error("analytics: " + file_.string() + ": " + why + "; events are counted but not saved");
  }
}

bool FileAnalytics::Append(const std::string& line, std::string& why) {
  if (fd_ < 0) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      why = std::string("cannot open: ") + std::strerror(errno);
      return false;
    }
  }
  // O_APPEND puts each write at the current end, so two sessions appending at once do not
  // overwrite each other's lines.
  if (!WriteAll(fd_, line)) {
    why = std::string("cannot write: ") + std::strerror(errno);
    // Reopen next time: the file may have been removed or the disk freed meanwhile.
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

}  // namespace qh
