/*
 * Sends named events to the two analytics classes and checks what they keep, count and write.
 * RecordingAnalytics is checked in memory and through a sink, FileAnalytics by parsing
 * analytics.jsonl back from a temporary folder. Where times matter, the clock is a lambda over a
 * local variable, so they are exact. A RecordingLog stands beside each FileAnalytics to show which
 * errors it reported.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/debug_log.h"
#include "temp_folder.h"

namespace qh {
namespace {

using qh::testing::TempFolder;

// Needs one complete JSON document per line, so a raw line break inside an event name would split
// a record and make parse throw. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(nlohmann::json::parse(line));  // throws on a bad line
  return lines;
}

TEST(RecordingAnalytics, KeepsOrderCountsAndFeedsSinks) {
  RecordingAnalytics analytics;
  double now = 0.0;
  // The clock reads now by reference, so assigning to now moves the time for later events only.
  analytics.SetClock([&] { return now; });
  std::vector<std::string> sunk;
  analytics.AddSink([&](const AnalyticsEvent& e) { sunk.push_back(e.name + "@" + std::to_string(e.time)); });

  analytics.Send("Start");
  now = 3.0;
  analytics.Send("Knock");
  analytics.Send("Start");

  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"Start", "Knock", "Start"}));
  EXPECT_EQ(analytics.Count("Start"), 2u);
  EXPECT_EQ(analytics.Count("Knock"), 1u);
  // Names are matched with their case.
  EXPECT_EQ(analytics.Count("knock"), 0u);
  EXPECT_EQ(sunk.size(), 3u);
  EXPECT_EQ(sunk[1], "Knock@" + std::to_string(3.0));
}

TEST(FileAnalytics, AppendsOneValidJsonLinePerEventWithNameAndTime) {
  TempFolder folder;
  RecordingLog log;
  // Quote, backslash, tab and newline must be escaped in JSON, while the multi-byte characters
  // have to come back unchanged.
  const std::vector<std::string> names = {
      "Congratulations GameOver",
      "said \"hello\" \\ back\tslash",
      "Müll – 夜 – 🌙",
      "line\nbreak",
  };
  {
    FileAnalytics analytics(folder.Path(), log);
    double now = 12.5;
    analytics.SetClock([&] { return now; });
    for (const std::string& name : names) {
      analytics.Send(name);
      now += 1.0;
    }
    EXPECT_EQ(analytics.Count("Congratulations GameOver"), 1u);  // records in play too
  }
  {
    // A second session appends instead of starting the file over.
    FileAnalytics analytics(folder.Path(), log);
    analytics.Send("Second session");
  }
  const auto lines = ReadLines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), names.size() + 1);
  // The clock started at 12.5 and moved by 1 after each event, so the line at index 2 carries
  // 14.5.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(lines[i].at("event").get<std::string>(), names[i]);
    EXPECT_DOUBLE_EQ(lines[i].at("time").get<double>(), 12.5 + static_cast<double>(i));
  }
  EXPECT_EQ(lines.back().at("event").get<std::string>(), "Second session");
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(FileAnalytics, InvalidUtf8NameStillWritesAValidLine) {
  TempFolder folder;
  RecordingLog log;
  FileAnalytics analytics(folder.Path(), log);
  // The bytes ff and fe never occur in UTF-8, and nlohmann's dump throws on them by default. Only
  // the readable start of the name is checked, so replacing or dropping the bad bytes would both
  // pass.
  analytics.Send(std::string("bad \xff\xfe bytes"));
  const auto lines = ReadLines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].at("event").get<std::string>().find("bad "), std::string::npos);
}

TEST(FileAnalytics, WriteFailureIsReportedOnceAndCountingGoesOn) {
  TempFolder folder;
  // A regular file where the folder should be: open fails with ENOTDIR whoever runs the test.
  qh::testing::WriteFile(folder / "not-a-folder", "x");
  RecordingLog log;
  FileAnalytics analytics(folder / "not-a-folder", log);
  analytics.Send("A");
  analytics.Send("B");
  analytics.Send("A");
  EXPECT_EQ(analytics.Count("A"), 2u);
  // Three sends fail to reach the file, yet one error is logged.
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines()[0].text.find((folder / "not-a-folder" / "analytics.jsonl").string()),
            std::string::npos)
      << log.Lines()[0].text;
}

}  // namespace
}  // namespace qh
