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
  char kind;  // 'R' ready (value = n it loaded), 'A' about to write n, 'C' n is on disk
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
  qh::testing::WriteFile(AtomicTempFile(file), "{\"version\":1,\"values\":{\"n\":99999");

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
    if (std::filesystem::exists(AtomicTempFile(file))) ++rounds_with_leftover_temp;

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

}  // namespace
}  // namespace qh
