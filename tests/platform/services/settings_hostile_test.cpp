// Settings files as a hostile or unlucky player leaves them: nested beyond reason, huge, not a file at all,
// unreadable, or shared by two launches at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "platform/services/atomic_file.h"
#include "platform/services/debug_log.h"
#include "platform/services/settings_store.h"
#include "temp_folder.h"

namespace qh {
namespace {

using qh::testing::ReadFile;
using qh::testing::RunInChild;
using qh::testing::TempFolder;
using qh::testing::WriteFile;

// The order of a directory listing is unspecified, which does no harm here because each caller
// expects exactly one entry.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    out.push_back(entry.path());
  return out;
}

// The brackets are balanced, so the text is valid JSON and depth is the only thing wrong with it:
// Nested(2) puts [[]] under "Deep".
std::string Nested(int depth) {
  return R"({"version":1,"values":{"Deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

TEST(FileSettingsHostile, DeeplyNestedValueIsReportedBrieflyAndKeptAsideByteForByte) {
  // Both depths must be refused with the same message. The larger one would also strain any code
  // that recurses once per level, be it while parsing or while freeing the result.
  for (const int depth : {100, 100000}) {
    SCOPED_TRACE(depth);
    TempFolder folder;
    const auto file = folder / "settings.json";
    const std::string contents = Nested(depth);
    WriteFile(file, contents);
    RecordingLog log;
    FileSettings s(file, log);
    EXPECT_TRUE(s.All().empty());
    ASSERT_EQ(log.ErrorCount(), 1u);
    const std::string& message = log.Lines()[0].text;
    // The deeper file is over 200000 characters long, so a message that quoted the value whole
    // would break this bound.
    EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
    EXPECT_NE(message.find("nested deeper than"), std::string::npos) << message.substr(0, 400);
    const auto kept = Entries(folder.Path());
    // The store is still open here, so the single entry also rules out any helper file of its own
    // beside the kept one.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(message.find("kept aside as " + kept[0].string()), std::string::npos) << message.substr(0, 400);
    EXPECT_EQ(ReadFile(kept[0]), contents);
  }
}

TEST(FileSettingsHostile, LongBadValueIsQuotedOnlyByItsStart) {
  const std::string huge_key(100000, 'k');
  const std::string huge_number(100000, '7');
  // Long text in four places: a key together with its list value, a number too big for an int, a
  // version, and a number ended by a stray x, which is a syntax error and not a bad value. Each
  // must be cut short in the message on its own path through the loader.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"version":1,"values":{")" + huge_key + R"(":[")" + std::string(100000, 'x') + "\"]}}", "[\"xxx"},
      {R"({"version":1,"values":{"n":)" + huge_number + "}}", "7777"},
      {R"({"version":)" + huge_number + R"(,"values":{}})", "7777"},
      {R"({"version":1,"values":{"n":)" + huge_number + "x}}", "7777"},
  };
  for (const auto& [contents, quoted] : cases) {
    SCOPED_TRACE(quoted);
    TempFolder folder;
    const auto file = folder / "settings.json";
    WriteFile(file, contents);
    RecordingLog log;
    FileSettings s(file, log);
    ASSERT_EQ(log.ErrorCount(), 1u);
    const std::string& message = log.Lines()[0].text;
    EXPECT_LT(message.size(), 500u) << message.substr(0, 500);
    EXPECT_NE(message.find(quoted), std::string::npos) << message.substr(0, 500);
    EXPECT_NE(message.find("kept aside as"), std::string::npos) << message.substr(0, 500);
  }
}

struct OddFile {
  const char* what;
  // Makes `file` inside the folder.
  void (*make)(const std::filesystem::path& file);
  // The type of the entry itself and not of what it points to, so a symlink has to be kept as a
  // symlink.
  std::filesystem::file_type kept_as;
  const char* expected_in_message;
};

TEST(FileSettingsHostile, FileThatIsNoFileOrTooLargeIsKeptAsideWithoutReadingItWhole) {
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer in
  // OddFile.
  const std::vector<OddFile> cases = {
      {"a FIFO nobody writes to", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       std::filesystem::file_type::fifo, "not a regular file"},
      {"a symlink to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
       std::filesystem::file_type::symlink, "not a regular file"},
      {"a folder", [](const auto& f) { std::filesystem::create_directory(f); },
       std::filesystem::file_type::directory, "not a regular file"},
      {"a valid file of 8 MB",
       [](const auto& f) {
         // 8 << 20 is 8388608 characters of padding in otherwise valid JSON, so size is the only
         // reason to refuse it.
         WriteFile(f, R"({"version":1,"values":{"pad":")" + std::string(8 << 20, 'p') + "\"}}");
       },
       std::filesystem::file_type::regular, "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto file = folder / "settings.json";
    c.make(file);
    // In a child with an alarm: a store that blocks on the FIFO or reads /dev/zero for ever fails here
    // instead of hanging the run.
    const auto result = RunInChild([] { return ::alarm(20), true; },
                                   [&] {
                                     // A failed EXPECT in the child would be lost with the child,
                                     // so it sends its findings back as text and the parent does
                                     // the checking.
                                     RecordingLog log;
                                     FileSettings s(file, log);
                                     std::string out = std::to_string(s.All().size()) + "|" +
                                                       std::to_string(log.ErrorCount()) + "|";
                                     if (!log.Lines().empty()) out += log.Lines()[0].text;
                                     return out;
                                   });
    // This only shows that the child ran. A child ended by the alarm still yields a string, "child
    // died, status ...", and fails on the prefix check below.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rfind("0|1|settings: " + file.string() + ": ", 0), 0u) << *result;
    EXPECT_NE(result->find(c.expected_in_message), std::string::npos) << *result;
    const auto kept = Entries(folder.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("settings.json.corrupt-", 0), 0u) << kept[0];
    // symlink_status does not follow links; plain status would report the type of /dev/zero for
    // the symlink case.
    EXPECT_EQ(std::filesystem::symlink_status(kept[0]).type(), c.kept_as);
    EXPECT_NE(result->find("kept aside as " + kept[0].string()), std::string::npos) << *result;
  }
}

TEST(FileSettingsHostile, UnreadableFileIsReportedLeftInPlaceAndNeverSavedOver) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  const std::string contents = R"({"version":1,"values":{"Score":900}})";
  WriteFile(file, contents);
  // The folder is open to everyone, so the child would be able to rename or replace the file. That
  // it stays put is then the store's own decision and not a refusal by the system.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // Root reads any file, so the store runs as an ordinary user.
  const auto as_nobody = [] { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); };
  // as_nobody changes the group before the user, because a process that has given up root may no
  // longer change its group. If either call fails, RunInChild returns nullopt and the test is
  // skipped.
  const auto result = RunInChild(as_nobody, [&] {
    RecordingLog log;
    std::string out;
    {
      // The inner block ends the store before the log is read, so the end of the frame, Save and
      // destruction have all had their chance to write or complain.
      FileSettings s(file, log);
      out = std::to_string(s.GetInt("Score", -1)) + "|";
      s.SetInt("Score", 5);
      s.EndOfFrame();
      s.Save();
    }
    out += std::to_string(log.ErrorCount()) + "|";
    for (const auto& line : log.Lines())
      out += line.text + "\n";
    return out;
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user here";
  // The -1 is the default, as the saved 900 could not be read, and the 1 means a single error
  // covers the load and the later attempts to save.
  EXPECT_EQ(result->rfind("-1|1|settings: " + file.string() + ": cannot read", 0), 0u) << *result;
  EXPECT_NE(result->find("Permission denied"), std::string::npos) << *result;
  EXPECT_NE(result->find("in memory only"), std::string::npos) << *result;
  EXPECT_EQ(result->find("kept aside"), std::string::npos) << *result;
  // The test may itself run as an ordinary user, who needs this right back to compare the
  // contents.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(Entries(folder.Path()), std::vector<std::filesystem::path>{file});
  EXPECT_EQ(ReadFile(file), contents);
}

// Both stores live in one process here, so the claim on the folder has to hold between two
// objects; a lock counted per process would not tell them apart.
TEST(FileSettingsHostile, SecondStoreOnOneFolderKeepsItsSettingsInMemoryAndSaysSo) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  RecordingLog first_log;
  auto first = std::make_unique<FileSettings>(file, first_log);
  first->SetInt("n", 1);
  first->Save();
  EXPECT_TRUE(first->SavesToDisk());

  RecordingLog second_log;
  {
    FileSettings second(file, second_log);
    EXPECT_FALSE(second.SavesToDisk());
    EXPECT_EQ(second.GetInt("n"), 1);  // it still starts from what is saved
    second.SetInt("n", 2);
    second.EndOfFrame();
    second.Save();
  }
  // Sharing the folder is worth one line in the log but does not count as an error.
  EXPECT_EQ(second_log.ErrorCount(), 0u);
  ASSERT_EQ(second_log.Lines().size(), 1u);
  EXPECT_NE(second_log.Lines()[0].text.find("in use by another launch"), std::string::npos)
      << second_log.Lines()[0].text;
  EXPECT_NE(second_log.Lines()[0].text.find("in memory only"), std::string::npos)
      << second_log.Lines()[0].text;
  // Still 1: neither the end of the frame, nor Save, nor the second store's destruction wrote its
  // 2.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file)).at("values").at("n"), 1);

  // The folder is free again once the first launch ends.
  first.reset();
  RecordingLog third_log;
  FileSettings third(file, third_log);
  EXPECT_TRUE(third.SavesToDisk());
  third.SetInt("n", 3);
  third.Save();
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file)).at("values").at("n"), 3);
  EXPECT_EQ(third_log.Lines().size(), 0u);
}

TEST(FileSettingsHostile, WritesGoThroughAUniqueTemporaryAndLeftoversAreCleared) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  // Something in the way of the one fixed temporary name a write used to take.
  std::filesystem::create_directory(AtomicTempPrefix(file));
  // The name is the prefix plus a suffix, and the text is not JSON, so loading it by mistake would
  // show up as an error.
  WriteFile(AtomicTempPrefix(file).string() + "-a1b2c3", "left by a write killed halfway");
  RecordingLog log;
  {
    FileSettings s(file, log);
    s.SetInt("n", 7);
    s.Save();
  }
  EXPECT_EQ(log.ErrorCount(), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file)).at("values").at("n"), 7);
  // A stale temporary of a dead launch is removed by the next launch that owns the folder; the folder in
  // the way is not a temporary of ours and stays.
  EXPECT_EQ(LeftoverTempFiles(file), std::vector<std::filesystem::path>{});
  EXPECT_TRUE(std::filesystem::is_directory(AtomicTempPrefix(file)));
}

}  // namespace
}  // namespace qh
