/*
 * Drives RecordingLog with plain and error lines and checks what it stores, counts and passes on.
 * Each line is kept with its text, kind and clock time, then handed to the sinks during the same
 * call, including lines a sink logs itself.
 */
#include "platform/services/debug_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh {
namespace {

TEST(RecordingLog, KeepsLinesInOrderWithKindAndClockStamp) {
  RecordingLog log;
  double now = 1.5;
  log.SetClock([&] { return now; });
  log.Log("door opened");
  now = 2.25;
  log.Error("door jammed");

  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "door opened");
  EXPECT_FALSE(log.Lines()[0].error);
  EXPECT_DOUBLE_EQ(log.Lines()[0].time, 1.5);
  EXPECT_EQ(log.Lines()[1].text, "door jammed");
  EXPECT_TRUE(log.Lines()[1].error);
  EXPECT_DOUBLE_EQ(log.Lines()[1].time, 2.25);
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(RecordingLog, CountsExactLinesOnly) {
  RecordingLog log;
  log.Log("Congratulations");
  log.Error("Congratulations");
  log.Log("Congratulations!");
  log.Log("congratulations");
  // Count ignores the kind, so one Log and one Error with the same text make 2. Different case or
  // a mere prefix does not match.
  EXPECT_EQ(log.Count("Congratulations"), 2u);
  EXPECT_EQ(log.Count("Congratulations!"), 1u);
  EXPECT_EQ(log.Count("Congrat"), 0u);
}

TEST(RecordingLog, SinksSeeEveryLineAsItHappensEvenWhenTheyLogThemselves) {
  RecordingLog log;
  std::vector<std::string> first;
  std::vector<std::size_t> seen_size;
  // Also records how many lines the log holds during delivery: 1 for "ping" means the line is
  // stored before sinks run.
  log.AddSink([&](const LogLine& line) {
    first.push_back((line.error ? "E:" : "L:") + line.text);
    seen_size.push_back(log.Lines().size());
  });
  int echoes = 0;
  log.AddSink([&](const LogLine& line) {
    // A sink that writes back must not invalidate the line the other sinks are handed.
    if (line.text == "ping") {
      ++echoes;
      log.Log("pong");
    }
  });
  log.Log("ping");
  log.Error("bad");

  // The "pong" is logged from inside the delivery of "ping", so it lands before "bad". It does not
  // equal "ping", so the echo ends after one round.
  EXPECT_EQ(first, (std::vector<std::string>{"L:ping", "L:pong", "E:bad"}));
  EXPECT_EQ(seen_size.front(), 1u);  // delivered right away, not batched
  EXPECT_EQ(echoes, 1);
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace qh
