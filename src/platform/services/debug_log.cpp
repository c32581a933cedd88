/*
 * Keeps log lines in memory and passes each to the sinks. Plain lines and errors share one path,
 * which stores the line before any sink runs, so a sink that reads the log finds it there.
 */
#include "platform/services/debug_log.h"

#include <algorithm>
#include <utility>

namespace qh {

void RecordingLog::Log(std::string line) {
  Write(std::move(line), false);
}

void RecordingLog::Error(std::string line) {
  Write(std::move(line), true);
}

void RecordingLog::SetClock(Clock clock) {
  clock_ = std::move(clock);
}

void RecordingLog::AddSink(Sink sink) {
  // Calling an empty std::function throws, so none is stored.
  if (sink) sinks_.push_back(std::move(sink));
}

// Counts exact matches of the whole text.
std::size_t RecordingLog::Count(const std::string& line) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == line; }));
}

std::size_t RecordingLog::ErrorCount() const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [](const LogLine& l) { return l.error; }));
}

void RecordingLog::Write(std::string line, bool error) {
  lines_.push_back(LogLine{std::move(line), error, clock_ ? clock_() : 0.0});
  // Index, not reference: a sink may write to this log and grow the vector under us.
  const std::size_t index = lines_.size() - 1;
  for (std::size_t i = 0; i < sinks_.size(); ++i) {
    // The copy stays valid while a sink's own writes reallocate the vector.
    const LogLine copy = lines_[index];
    sinks_[i](copy);
  }
}

}  // namespace qh
