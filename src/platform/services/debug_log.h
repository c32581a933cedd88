#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qh {

// One line of the debug log as it was written.
struct LogLine {
  std::string text;
  bool error = false;
  double time = 0.0;  // game clock when the line was written
};

// Where the engine and the game write what a developer should see. Only two kinds of line: plain
// and error, because nothing downstream filters on anything finer.
class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void Log(std::string line) = 0;
  virtual void Error(std::string line) = 0;
};

// Keeps every line and hands each one to the sinks as it arrives. This is the log in play too:
// the command-line runner prints through a sink and checks lines afterwards, so there is no
// separate "real" form that would forget them.
class RecordingLog : public DebugLog {
 public:
  using Sink = std::function<void(const LogLine&)>;
  using Clock = std::function<double()>;

  void Log(std::string line) override;
  void Error(std::string line) override;

  // The clock stamps each line; without one every line is stamped 0.
  void SetClock(Clock clock);
  void AddSink(Sink sink);

  const std::vector<LogLine>& Lines() const { return lines_; }
  // Lines whose text is exactly `line`, errors and plain alike.
  std::size_t Count(const std::string& line) const;
  std::size_t ErrorCount() const;
  void Clear() { lines_.clear(); }

 private:
  void Write(std::string line, bool error);

  std::vector<LogLine> lines_;
  std::vector<Sink> sinks_;
  Clock clock_;
};

}  // namespace qh
