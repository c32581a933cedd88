/*
 * MemorySettings is used to pin down the rules for values, types and change tracking, and
 * FileSettings to check what reaches the disk and what is reported. The usual path is to set
 * values, end the frame or call Save, and then read the file back through another store or as
 * plain JSON, with a RecordingLog catching the messages. Setters only mark a change; the write
 * comes with EndOfFrame, Save or destruction. Tests that need fewer rights or a file size limit
 * run the store in a forked child, which returns its findings as one string with bars between the
 * parts.
 */
#include "platform/services/settings_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "platform/services/atomic_file.h"
#include "platform/services/debug_log.h"
#include "temp_folder.h"

namespace qh {
namespace {

using qh::testing::ReadFile;
using qh::testing::RunInChild;
using qh::testing::TempFolder;
using qh::testing::WriteFile;

TEST(SettingsStore, ReadsDefaultsForMissingKeysAndWrongTypes) {
  MemorySettings s;
  EXPECT_EQ(s.GetInt("Score"), 0);
  EXPECT_EQ(s.GetInt("Score", 7), 7);
  EXPECT_EQ(s.GetString("Name"), "");
  EXPECT_EQ(s.GetString("Name", "nobody"), "nobody");
  // Asking for a key with a default must not create it.
  EXPECT_FALSE(s.HasKey("Score"));

  s.SetInt("Score", 120);
  s.SetString("DoorCode", "4711");
  EXPECT_EQ(s.GetInt("Score", 7), 120);
  EXPECT_EQ(s.GetString("Score", "def"), "def");  // an int is not read as a string
  EXPECT_EQ(s.GetInt("DoorCode", -1), -1);        // nor "4711" as an int
  EXPECT_EQ(s.GetString("DoorCode"), "4711");
}

TEST(SettingsStore, SettingTheOtherTypeReplacesTheValue) {
  MemorySettings s;
  s.SetInt("k", 5);
  s.SetString("k", "five");
  EXPECT_EQ(s.GetString("k"), "five");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  s.SetInt("k", 6);
  EXPECT_EQ(s.GetInt("k"), 6);
  EXPECT_EQ(s.GetString("k", "gone"), "gone");
  // Both types share one set of keys, so three calls on "k" leave one entry and not one per type.
  EXPECT_EQ(s.All().size(), 1u);
}

TEST(SettingsStore, DeleteKeyAndDeleteAll) {
  MemorySettings s;
  s.SetInt("a", 1);
  s.SetString("b", "x");
  s.DeleteKey("a");
  // Deleting a key that was never set is allowed and leaves the other keys alone.
  s.DeleteKey("never there");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.HasKey("b"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_TRUE(s.All().empty());
}

TEST(SettingsStore, WritesAtMostOncePerFrameAndOnlyAfterAChange) {
  MemorySettings s;
  s.EndOfFrame();
  EXPECT_EQ(s.WriteCount(), 0u);  // nothing changed yet

  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.SetString("c", "three");
  // Four changes in one frame, one of them undoing another, still make a single write.
  s.DeleteKey("b");
  s.EndOfFrame();
  EXPECT_EQ(s.WriteCount(), 1u);
  s.EndOfFrame();
  EXPECT_EQ(s.WriteCount(), 1u);

  // Setting what is already there, or deleting what is not, changes nothing.
  s.SetInt("a", 1);
  s.SetString("c", "three");
  s.DeleteKey("b");
  s.EndOfFrame();
  EXPECT_EQ(s.WriteCount(), 1u);

  s.SetString("a", "1");  // same text, other type: a change
  s.EndOfFrame();
  EXPECT_EQ(s.WriteCount(), 2u);

  s.Save();  // nothing pending
  EXPECT_EQ(s.WriteCount(), 2u);
  // Clearing the store is a change too, and Save writes it at once, which takes the count from 2
  // to 3; the frame's end then finds nothing left to do.
  s.DeleteAll();
  s.Save();
  s.EndOfFrame();  // already written by Save
  EXPECT_EQ(s.WriteCount(), 3u);
}

TEST(FileSettings, RoundTripsThroughTheFile) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  RecordingLog log;
  {
    FileSettings s(file, log);
    EXPECT_TRUE(s.All().empty());  // no file yet is simply an empty store
    s.SetInt("Score", 120);
    s.SetString("DoorCode", "4711");
    // The two ends of the int range must survive the trip; one step past either end is refused as
    // corrupt, as the cases further down show.
    s.SetInt("Min", INT_MIN);
    s.SetInt("Max", INT_MAX);
    // A quote, a line break and a character of several bytes each need correct escaping or
    // encoding in the file.
    s.SetString("Quote", "say \"hi\"\n夜");
    s.SetInt("Gone", 1);
    s.DeleteKey("Gone");
    s.EndOfFrame();
  }
  // Parsed without the store, so this checks the format on disk and not just that the store can
  // read its own output.
  const auto doc = nlohmann::json::parse(ReadFile(file));
  EXPECT_EQ(doc.at("version"), 1);
  EXPECT_EQ(doc.at("values").at("Score"), 120);
  EXPECT_EQ(doc.at("values").at("DoorCode"), "4711");
  EXPECT_FALSE(doc.at("values").contains("Gone"));

  // The first store was ended by its block, so its write is finished and the folder is free again.
  FileSettings again(file, log);
  EXPECT_EQ(again.GetInt("Score"), 120);
  EXPECT_EQ(again.GetString("DoorCode"), "4711");
  EXPECT_EQ(again.GetString("Score", "not a string"), "not a string");
  EXPECT_EQ(again.GetInt("Min"), INT_MIN);
  EXPECT_EQ(again.GetInt("Max"), INT_MAX);
  EXPECT_EQ(again.GetString("Quote"), "say \"hi\"\n夜");
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(FileSettings, DestructionSavesWhatTheLastFrameDidNot) {
  TempFolder folder;
  RecordingLog log;
  { FileSettings(folder / "settings.json", log).SetInt("late", 3); }
  // The store above was a temporary that died at the end of its statement without EndOfFrame or
  // Save, so its destructor must have written the 3.
  EXPECT_EQ(FileSettings(folder / "settings.json", log).GetInt("late"), 3);
}

// Gives 0 when the file cannot be examined, which is why the caller checks its first result
// against 0 before comparing others with it.
ino_t Inode(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(FileSettings, FileIsReplacedOncePerChangedFrameOnly) {
  // Each write renames a fresh file over the old one, so the inode tells whether a frame wrote.
  TempFolder folder;
  const auto file = folder / "settings.json";
  RecordingLog log;
  FileSettings s(file, log);
  s.SetInt("a", 1);
  s.SetInt("a", 2);
  s.SetString("b", "x");
  s.EndOfFrame();
  const ino_t first = Inode(file);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(s.WriteCount(), 1u);

  s.EndOfFrame();
  // Setting the value already held is no change, so the two frame ends around it must leave both
  // the inode and the count alone.
  s.SetInt("a", 2);
  s.EndOfFrame();
  EXPECT_EQ(Inode(file), first);
  EXPECT_EQ(s.WriteCount(), 1u);

  s.SetInt("a", 3);
  // Hold the old file open so its inode number cannot be handed straight to the new one.
  const int keep = ::open(file.c_str(), O_RDONLY);
  s.EndOfFrame();
  EXPECT_NE(Inode(file), first);
  EXPECT_EQ(s.WriteCount(), 2u);
  ::close(keep);
  EXPECT_TRUE(LeftoverTempFiles(file).empty());
}

struct CorruptCase {
  const char* what;
  std::string contents;
  // Only a part of the message; the path and the name of the kept copy are checked separately for
  // each case.
  std::string expected_in_message;
};

TEST(FileSettings, CorruptFileIsReportedKeptAsideAndTheStoreStartsEmpty) {
  const std::vector<CorruptCase> cases = {
      {"empty file", "", "line 1, column 1"},
      {"truncated", "{\"version\":1,\"values\":{\"Score\":12", "line 1"},
      {"bad token on line 3", "{\n  \"version\": 1,\n  \"values\": {x}\n}", "line 3, column 14"},
      {"not an object", "[1,2,3]", "expected an object"},
      {"no version", "{\"values\":{}}", "no \"version\""},
      {"future version", "{\"version\":2,\"values\":{}}", "unsupported \"version\" 2"},
      {"no values", "{\"version\":1}", "no \"values\""},
      {"values not an object", "{\"version\":1,\"values\":[]}", "\"values\" is array"},
      {"float value", "{\"version\":1,\"values\":{\"Score\":1.5}}", "\"Score\" is 1.5"},
      {"too big for int", "{\"version\":1,\"values\":{\"Score\":2147483648}}", "\"Score\" is 2147483648"},
      {"too small for int", "{\"version\":1,\"values\":{\"S\":-2147483649}}", "\"S\" is -2147483649"},
      {"bool value", "{\"version\":1,\"values\":{\"On\":true}}", "\"On\" is true"},
      {"null value", "{\"version\":1,\"values\":{\"N\":null}}", "\"N\" is null"},
      {"nested value", "{\"version\":1,\"values\":{\"O\":{\"a\":1}}}", "\"O\" is {\"a\":1}"},
      {"bad utf-8", "{\"version\":1,\"values\":{\"S\":\"\xff\"}}", "line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto file = folder / "settings.json";
    WriteFile(file, c.contents);
    RecordingLog log;
    FileSettings s(file, log);

    EXPECT_TRUE(s.All().empty());
    // One error per bad file, so a player gets a single message with the cause and the kept copy
    // together.
    ASSERT_EQ(log.ErrorCount(), 1u);
    const std::string& message = log.Lines()[0].text;
    EXPECT_NE(message.find(file.string() + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected_in_message), std::string::npos) << message;

    // Kept aside byte for byte, and named in the message so a player can find it.
    EXPECT_FALSE(std::filesystem::exists(file));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // rfind with position 0 can only match at the start, so it serves as a prefix test; what
    // follows the prefix varies and is left open.
    EXPECT_EQ(aside[0].filename().string().rfind("settings.json.corrupt-", 0), 0u) << aside[0];
    EXPECT_EQ(ReadFile(aside[0]), c.contents);
    EXPECT_NE(message.find("kept aside as " + aside[0].string()), std::string::npos) << message;

    // The game goes on and its next save is a good file again.
    s.SetInt("Score", 1);
    s.EndOfFrame();
    RecordingLog reload_log;
    // The first store is still open, so this one may only read the folder. That is enough to see
    // the saved 1, and sharing is not logged as an error. It has its own log because the other
    // already holds the error from loading.
    EXPECT_EQ(FileSettings(file, reload_log).GetInt("Score"), 1);
    EXPECT_EQ(reload_log.ErrorCount(), 0u);
  }
}

TEST(FileSettings, SecondCorruptionInTheSameSecondDoesNotOverwriteTheFirst) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  RecordingLog log;
  // Neither "first" nor "second" is JSON, so each load moves the file aside and leaves the name
  // free for the next one.
  WriteFile(file, "first");
  { FileSettings s(file, log); }
  WriteFile(file, "second");
  { FileSettings s(file, log); }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    kept.push_back(ReadFile(entry));
  // Directory order is unspecified, so the contents are sorted before they are compared.
  std::sort(kept.begin(), kept.end());
  // Exactly two entries also shows that a store without changes writes no settings file when it
  // ends.
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST(FileSettings, LeftoverTempFileDoesNotConfuseLoading) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  WriteFile(file, R"({"version":1,"values":{"n":4}})");
  // This leftover bears the bare prefix as its name and breaks off inside the JSON, so loading it
  // instead of the real file would give an error and not 4.
  WriteFile(AtomicTempPrefix(file), R"({"version":1,"values":{"n":)");  // a write killed halfway
  RecordingLog log;
  FileSettings s(file, log);
  EXPECT_EQ(s.GetInt("n"), 4);
  s.SetInt("n", 5);
  s.EndOfFrame();
  EXPECT_EQ(log.ErrorCount(), 0u);
  EXPECT_EQ(FileSettings(file, log).GetInt("n"), 5);
}

TEST(FileSettings, WriteIntoMissingFolderIsReportedOnceAndRetriedOnTheNextChange) {
  TempFolder folder;
  const auto blocked = folder / "data";
  // A plain file in the folder's place stops even root, so unlike the tests that rely on
  // permissions this one needs no child process.
  WriteFile(blocked, "a file where the folder should be");
  const auto file = blocked / "settings.json";
  RecordingLog log;
  FileSettings s(file, log);
  ASSERT_EQ(log.ErrorCount(), 0u);  // unreachable file on load is like a missing one

  s.SetInt("a", 1);
  s.EndOfFrame();
  s.EndOfFrame();  // a failure does not retry every frame
  s.SetInt("a", 2);
  s.EndOfFrame();  // but on the next change, silently
  // WriteCount counts attempts, failed ones included: one for the first change, none for the idle
  // frame, one for the second change.
  EXPECT_EQ(s.WriteCount(), 2u);
  // Two attempts failed but only the first is reported, so a lasting fault does not fill the log.
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("could not save"), std::string::npos) << log.Lines()[0].text;

  // With a real folder in place, the same store succeeds on its next change and needs no restart.
  std::filesystem::remove(blocked);
  std::filesystem::create_directory(blocked);
  s.SetInt("a", 3);
  s.EndOfFrame();
  EXPECT_EQ(FileSettings(file, log).GetInt("a"), 3);
  // Still the one error from before: neither the successful save nor the extra store that reads
  // the file adds another.
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(FileSettings, ReadOnlyFolderReportsTheFailureAndDoesNotCrash) {
  TempFolder folder;
  const auto readonly = folder / "readonly";
  std::filesystem::create_directory(readonly);
  const auto file = readonly / "settings.json";
  // The file has to be written before the folder loses its write permission below.
  WriteFile(file, R"({"version":1,"values":{"kept":9}})");
  // The outer folder becomes 0755, so the ordinary user in the child can pass through it to reach
  // the inner one.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all &
                                                  ~std::filesystem::perms::others_write &
                                                  ~std::filesystem::perms::group_write);
  // The inner folder becomes 0555: the file in it can be found and read, but no entry can be
  // created, renamed or removed there.
  std::filesystem::permissions(readonly,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // Root ignores folder permissions, so the store runs as an ordinary user.
  const auto as_nobody = [] { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); };
  // The limits and rights are changed in the child alone, because the test process could not take
  // root back after giving it up.
  const auto result = RunInChild(as_nobody, [&] {
    RecordingLog log;
    FileSettings s(file, log);
    s.SetInt("kept", 10);
    s.EndOfFrame();
    s.SetInt("kept", 11);
    s.Save();
    std::string out = std::to_string(s.GetInt("kept")) + "|" + std::to_string(s.WriteCount()) + "|" +
                      std::to_string(log.ErrorCount()) + "|";
    if (!log.Lines().empty()) out += log.Lines()[0].text;
    return out;
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user here";
  // 11 is the latest value, still held in memory; 2 counts both failed attempts, one from the
  // frame's end and one from Save; 1 is the single error reported for them.
  const std::string prefix = "11|2|1|settings: " + file.string() + ": could not save (";
  EXPECT_EQ(result->rfind(prefix, 0), 0u) << *result;
  EXPECT_NE(result->find("Permission denied"), std::string::npos) << *result;
  // The old file is untouched.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file)).at("values").at("kept"), 9);
}

TEST(FileSettings, WriteCutShortLeavesTheOldFileWhole) {
  // A file size limit makes the write fail halfway, as a full disk would; the store must have
  // been writing somewhere other than the real file.
  TempFolder folder;
  const auto file = folder / "settings.json";
  const std::string old_contents = R"({"version":1,"values":{"n":1}})";
  WriteFile(file, old_contents);
  const auto limit_file_size = [] {
    ::signal(SIGXFSZ, SIG_IGN);  // get EFBIG instead of being killed
    // 64 * 1024 is 65536 bytes, set as both the soft and the hard limit. An ordinary process
    // cannot raise a hard limit again, so this too must happen in a child.
    const rlimit limit{64 * 1024, 64 * 1024};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  const auto result = RunInChild(limit_file_size, [&] {
    RecordingLog log;
    FileSettings s(file, log);
    s.SetInt("n", 2);
    // 262144 characters, four times the limit, so the write is sure to break off partway and not
    // at its first byte.
    s.SetString("pad", std::string(256 * 1024, 'p'));
    s.Save();
    return std::to_string(log.ErrorCount()) + "|" + (log.Lines().empty() ? "" : log.Lines()[0].text);
  });
  if (!result) GTEST_SKIP() << "cannot limit the file size here";
  EXPECT_EQ(result->rfind("1|settings: " + file.string() + ": could not save (", 0), 0u) << *result;
  // The system's text for EFBIG, which shows that the limit stopped the write and not some other
  // fault.
  EXPECT_NE(result->find("File too large"), std::string::npos) << *result;
  // Compared as raw text, so even a rewrite with the same values but other spacing would fail
  // here.
  EXPECT_EQ(ReadFile(file), old_contents);
  EXPECT_TRUE(LeftoverTempFiles(file).empty());  // no half-written temp left to clutter the folder
}

}  // namespace
}  // namespace qh
