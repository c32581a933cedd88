#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qh {

class DebugLog;

struct AnalyticsEvent {
  std::string name;
  double time = 0.0;  // game clock when it was sent
};

// Named custom events, no parameters: the game only ever asks "how often did this happen".
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Send(std::string name) = 0;
};

// Keeps every event in order and hands each to the sinks, so tests and the command-line runner
// can count what the game reported.
class RecordingAnalytics : public Analytics {
 public:
  using Sink = std::function<void(const AnalyticsEvent&)>;
  using Clock = std::function<double()>;

  void Send(std::string name) override;

  void SetClock(Clock clock);
  void AddSink(Sink sink);

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  std::vector<std::string> Names() const;
  std::size_t Count(const std::string& name) const;

 protected:
  double Now() const { return clock_ ? clock_() : 0.0; }

 private:
  std::vector<AnalyticsEvent> events_;
  std::vector<Sink> sinks_;
  Clock clock_;
};

// Appends one JSON line per event to analytics.jsonl in `folder` and records like the form above.
// Appending (never rewriting) means a crash loses at most the line being written.
class FileAnalytics : public RecordingAnalytics {
 public:
  FileAnalytics(const std::filesystem::path& folder, DebugLog& log);
  ~FileAnalytics() override;
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  void Send(std::string name) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  bool Append(const std::string& line, std::string& why);

  std::filesystem::path file_;
  DebugLog& log_;
  int fd_ = -1;
  bool failing_ = false;  // a failure is reported once, until a write works again
};

}  // namespace qh
