#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/services/atomic_file.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"
#include "temp_folder.h"

namespace qh {
namespace {

// What the writer tells the test through a pipe. One record per write() is below PIPE_BUF, so a
// kill never leaves half a record.
struct Note {
  char kind;  // 'R' ready (value = n it loaded), 'S' saves to disk (value 1) or not (0), 'A' about to
              // write n, 'C' n is on disk (for a store that saves to disk)
  std::int32_t value;
};

// Large enough that a write takes a while and the kills land inside one, and tied to n so a file
// stitched from two writes would show.
std::string Padding(int n) {
  return std::string(256 * 1024, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

[[noreturn]] void Writer(const std::filesystem::path& file, int out) {
  RecordingLog log;
  FileSettings s(file, log);
  if (log.ErrorCount() != 0) ::_exit(3);
  int n = s.GetInt("n", -1);
  auto note = [&](char kind, int value) {
    const Note record{kind, value};
    if (::write(out, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) ::_exit(4);
  };
  note('R', n);
  note('S', s.SavesToDisk() ? 1 : 0);
  for (;;) {
    ++n;
    note('A', n);
    s.SetInt("n", n);
    s.SetString("pad", Padding(n));
    s.EndOfFrame();
    if (log.ErrorCount() != 0) ::_exit(5);
    note('C', n);
  }
}

TEST(FileSettingsKill, WriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  qh::testing::TempFolder folder;
  const auto file = folder / "settings.json";
  // A temp file left by some earlier crash must neither be loaded nor block the writes.
  qh::testing::WriteFile(AtomicTempPrefix(file), "{\"version\":1,\"values\":{\"n\":99999");

  Random rng(20261222);
  int previous = -1;
  int rounds_with_leftover_temp = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      Writer(file, fds[1]);
    }
    ::close(fds[1]);

    Note ready{};
    ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
    ASSERT_EQ(ready.kind, 'R');
    EXPECT_EQ(ready.value, previous);  // the writer sees what the last round left
    ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
    ASSERT_EQ(ready.kind, 'S');
    EXPECT_EQ(ready.value, 1);  // a killed launch leaves no lock behind

    // Pace the kill by the writer's own progress, not by the clock alone: on a slow machine (or
    // under the sanitizers) a write can take longer than any fixed sleep, and the rounds would
    // then prove nothing. Waiting for the second or third attempt means at least one write was
    // confirmed; the random sleep after it puts the kill anywhere inside the next one.
    int attempted = previous, committed = previous;
    Note note{};
    auto take = [&] {
      if (note.kind == 'A') attempted = note.value;
      if (note.kind == 'C') committed = note.value;
    };
    for (int attempts = 0, target = rng.Range(2, 4); attempts < target;) {
      ASSERT_EQ(::read(fds[0], &note, sizeof note), static_cast<ssize_t>(sizeof note));
      take();
      if (note.kind == 'A') ++attempts;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng.Range(0, 20000)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    while (::read(fds[0], &note, sizeof note) == static_cast<ssize_t>(sizeof note))
      take();
    ::close(fds[0]);
    if (!LeftoverTempFiles(file).empty()) ++rounds_with_leftover_temp;

    RecordingLog log;
    FileSettings loaded(file, log);
    ASSERT_EQ(log.ErrorCount(), 0u) << log.Lines()[0].text;
    const int n = loaded.GetInt("n", -1);
    // Whatever was confirmed on disk is there; at most the one write in flight also made it.
    EXPECT_GE(n, committed);
    EXPECT_LE(n, attempted);
    EXPECT_GE(n, previous);
    if (n >= 0) {
      EXPECT_TRUE(loaded.GetString("pad") == Padding(n)) << "pad does not belong to n = " << n;
    }
    previous = n;
  }
  // Every round confirmed at least one write, so the count moved at least once per round.
  EXPECT_GE(previous, 19);
  ::testing::Test::RecordProperty("final_n", previous);
  ::testing::Test::RecordProperty("rounds_with_leftover_temp", rounds_with_leftover_temp);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

// One writer process of the two-writer rounds, as the test sees it through its pipe.
struct Launch {
  pid_t pid = -1;
  int fd = -1;
  int loaded = -1;
  bool saves_to_disk = false;
  bool ready = false;  // loaded, and told whether it saves to disk
  int attempted = -1, committed = -1;
  int attempts = 0;

  void Start(const std::filesystem::path& file) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      Writer(file, fds[1]);
    }
    ::close(fds[1]);
    fd = fds[0];
  }
  // Reads one note; false when the writer is gone and nothing is left.
  bool Take() {
    Note note{};
    if (::read(fd, &note, sizeof note) != static_cast<ssize_t>(sizeof note)) return false;
    if (note.kind == 'R') loaded = note.value;
    if (note.kind == 'S') saves_to_disk = note.value == 1, ready = true;
    if (note.kind == 'A') attempted = note.value, ++attempts;
    if (note.kind == 'C') committed = note.value;
    return true;
  }
  void Kill() {
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    while (Take()) {
    }
    ::close(fd);
  }
};

TEST(FileSettingsKill, TwoLaunchesWritingAtOnceAndKilledAtAnyMomentLeaveOneWholeFile) {
  qh::testing::TempFolder folder;
  const auto file = folder / "settings.json";
  Random rng(20270101);
  int previous = -1;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    Launch launches[2];
    // Started together, so either may be the one that takes the folder.
    for (auto& launch : launches)
      launch.Start(file);
    for (auto& launch : launches) {
      while (!launch.ready)
        ASSERT_TRUE(launch.Take());
    }
    ASSERT_NE(launches[0].saves_to_disk, launches[1].saves_to_disk) << "exactly one launch owns the folder";
    Launch& disk = launches[0].saves_to_disk ? launches[0] : launches[1];
    Launch& memory = launches[0].saves_to_disk ? launches[1] : launches[0];
    EXPECT_EQ(disk.loaded, previous);
    // Paced by progress, as above: the owner has confirmed a write and the other is busy changing its
    // settings too, then the kills land anywhere in the next writes.
    const int target = rng.Range(2, 4);
    while (disk.attempts < target)
      ASSERT_TRUE(disk.Take());
    while (memory.attempts < 1)
      ASSERT_TRUE(memory.Take());
    std::this_thread::sleep_for(std::chrono::microseconds(rng.Range(0, 20000)));
    const int first = rng.Range(0, 2);
    launches[first].Kill();
    launches[1 - first].Kill();

    RecordingLog log;
    FileSettings loaded(file, log);
    ASSERT_EQ(log.ErrorCount(), 0u) << log.Lines()[0].text;
    const int n = loaded.GetInt("n", -1);
    EXPECT_GE(n, disk.committed);
    EXPECT_LE(n, disk.attempted);
    EXPECT_GE(n, previous);
    if (n >= 0) {
      EXPECT_TRUE(loaded.GetString("pad") == Padding(n)) << "pad does not belong to n = " << n;
    }
    previous = n;
  }
  EXPECT_GE(previous, 11);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace qh
