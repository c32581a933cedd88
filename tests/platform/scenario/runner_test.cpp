/*
 * Runs whole scripts through a ScenarioRunner against small test rooms and judges them by the
 * printed output, the error text, the counts of checks and the exit code. The room's RunnerProbe
 * gives scripts fields to read and operations to call, and its RunnerTripwire counts what passes
 * by. The fixture registers both, and its Run plays a list of scripts in one runner and returns an
 * Outcome. Many expectations contain the game clock in brackets or a script's line number, so
 * adding a line or a frame to a script changes them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/app_services.h"
#include "platform/app/web_client.h"
#include "platform/core/describe.h"
#include "platform/core/transform.h"
#include "platform/register_platform.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/extensions.h"
#include "platform/scenario/runner.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"

namespace qh {
namespace {

// Scripts write a mood by its name. The fixture registers the names with their numbers by hand, so
// a change here must be made there too.
enum class Mood { Calm, Angry };

// A component with one field of every kind a script reads and writes, and operations that report.
class RunnerProbe : public Behaviour {
  QH_OBJECT(RunnerProbe, Behaviour)
 public:
  int count = 0;
  float speed = 1.5f;
  Mood mood = Mood::Calm;
  Vec3 offset{};
  std::vector<int> marks;
  std::string label = "probe";
  Ref<GameObject> partner;
  bool done = false;
  // Belongs to the class and not to an object, so unloading a room does not touch it. The restart
  // test uses it to show that a new launch puts static fields back to their first values.
  static int launches;

  // Adds to the count and does not set it, so the sum shows how many times a repeat ran.
  void Add(int n) { count += n; }
  void SetMood(Mood m) { mood = m; }
  // Stores the count as it is at the call: two marks after the count has reached 5 give [5, 5].
  void Mark() { marks.push_back(count); }
  void Pair(Ref<GameObject> o) { partner = o; }
  // The label is part of the event, so a script can tell which probe sent it.
  void Ping() { engine().analytics().Send("Ping " + label); }
  void Say(std::string s) { engine().log().Log(s); }
  // Logs the number drawn, because a script can search the log for it. The seed test makes the
  // same Range call on a generator of its own, so the two must keep the same bounds.
  void Roll() { engine().log().Log(std::to_string(engine().random().Range(0, 1000))); }
  // The scripts step a frame after this call before they look at the new room.
  void Load(std::string name) { engine().LoadScene(name); }
  // What the game asks of the device around it.
  void Open(std::string url) { AppServices::Of(engine())->OpenURL(url); }
  void Leave() { AppServices::Of(engine())->Quit(); }
  void Today() { engine().log().Log("day " + std::to_string(AppServices::Of(engine())->DayOfYear())); }
  // Asks for an address and logs whether an answer came in time. With an answer or a plain refusal
  // the log line is there right after the call; with "online silent" it comes when the timeout has
  // passed.
  Routine Fetch(float timeout) {
    TimedWebRequest check = StartWebRequest(engine(), "https://example.org/", timeout);
    // Gives the frame back after each look. Without the wait the loop would hold up the very
    // frames in which the timeout runs down.
    while (check.Pending(engine()))
      co_await NextFrame();
    engine().log().Log(check.Succeeded() ? "fetched" : "offline");
  }
  // Proves that a routine started by a call goes on over later frames: nothing is set or logged
  // until the given seconds have passed on the game clock.
  Routine Later(float seconds) {
    co_await Seconds(seconds);
    done = true;
    engine().log().Log("later");
  }

  static void Describe(TypeBuilder<RunnerProbe>& t) {
    // Scripts reach a field or an operation by the name given here. "launches" is registered as
    // static, so it is addressed as "static:RunnerProbe", while the same form with "count" is
    // refused.
    t.Field("count", &RunnerProbe::count)
        .Field("speed", &RunnerProbe::speed)
        .Field("mood", &RunnerProbe::mood)
        .Field("offset", &RunnerProbe::offset)
        .Field("marks", &RunnerProbe::marks)
        .Field("label", &RunnerProbe::label)
        .Field("partner", &RunnerProbe::partner)
        .Field("done", &RunnerProbe::done)
        .StaticField("launches", &RunnerProbe::launches)
        .Operation("Add", &RunnerProbe::Add)
        .Operation("SetMood", &RunnerProbe::SetMood)
        .Operation("Mark", &RunnerProbe::Mark)
        .Operation("Pair", &RunnerProbe::Pair)
        .Operation("Ping", &RunnerProbe::Ping)
        .Operation("Say", &RunnerProbe::Say)
        .Operation("Roll", &RunnerProbe::Roll)
        .Operation("Load", &RunnerProbe::Load)
        .Operation("Open", &RunnerProbe::Open)
        .Operation("Leave", &RunnerProbe::Leave)
        .Operation("Today", &RunnerProbe::Today)
        .Operation("Fetch", &RunnerProbe::Fetch)
        .Operation("Later", &RunnerProbe::Later);
  }
};
int RunnerProbe::launches = 0;

// Counts how often the watched object comes within its radius, checked once a frame like a trigger volume.
class RunnerTripwire : public Behaviour {
  QH_OBJECT(RunnerTripwire, Behaviour)
 public:
  Ref<GameObject> watched;
  float radius = 1;
  int trips = 0;
  static void Describe(TypeBuilder<RunnerTripwire>& t) {
    t.Field("watched", &RunnerTripwire::watched)
        .Field("radius", &RunnerTripwire::radius)
        .Field("trips", &RunnerTripwire::trips);
  }

 protected:
  void Update() override {
    // With nothing to watch the frame is skipped, and inside_ keeps its last value.
    if (!watched) return;
    bool in = Distance(watched->transform().position(), transform().position()) < radius;
    // Counts the change from outside to inside, not the frames spent inside. An object that stays
    // within the radius for ten frames makes one trip, and it must be seen outside before it can
    // make another.
    if (in && !inside_) ++trips;
    inside_ = in;
  }

 private:
  // Starts as false, so an object that is already within the radius in the first frame counts as a
  // trip.
  bool inside_ = false;
};

struct Outcome {
  std::string out, err;
  // The exit code is 0 when all went well, 1 when a line failed and 2 when a file could not be run
  // to its end. It starts at -1, which is none of these.
  int passed = 0, failed = 0, exit = -1;
};

struct ScenarioRun : ::testing::Test {
  ScenarioRun() {
    RegisterPlatformTypes();
    // The fixture is built anew for each test, but a static is initialised once in the program, so
    // the enum is registered a single time. The comma turns the call into a value for it.
    static const bool once = (RegisterEnum<Mood>("Mood", {{"Calm", 0}, {"Angry", 1}}), true);
    (void)once;
    RegisterType<RunnerProbe>();
    RegisterType<RunnerTripwire>();
  }
  // The failure test depends on this: its rows for hold, move and played expect "not available
  // yet". A test that needs such commands registers them itself.
  ScenarioCommands::Scope commands;  // no engine part's commands, whatever the test program registered

  // Runs the scripts in order as files of the runner's test data folder.
  static Outcome Run(const std::vector<std::pair<std::string, std::string>>& files,
                     long long maxFramesPerFile = ScenarioOptions{}.maxFramesPerFile) {
    std::ostringstream out, err;
    ScenarioOptions options;
    options.maxFramesPerFile = maxFramesPerFile;
    options.out = &out;
    options.err = &err;
    // The folder for rooms that the game loads by name, as the probe's Load does.
    options.gameScenesDir = std::filesystem::path(QH_TEST_DATA) / "runner";
    // One runner takes all the files, so its counts and its exit code cover them together.
    ScenarioRunner runner(options);
    for (auto& [name, text] : files)
      runner.RunText(text, std::filesystem::path(QH_TEST_DATA) / "runner" / name);
    Outcome o;
    // Must come before the output is read, because the tests also look for the closing line with
    // the totals.
    o.exit = runner.Finish();
    o.out = out.str();
    o.err = err.str();
    o.passed = runner.passed();
    o.failed = runner.failed();
    return o;
  }
  // A single script is called t.scenario, the name that the expected report lines contain.
  static Outcome Run(const std::string& text,
                     long long maxFramesPerFile = ScenarioOptions{}.maxFramesPerFile) {
    return Run({{"t.scenario", text}}, maxFramesPerFile);
  }
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(ScenarioRun, FieldsCallsAndObjectChecksHold) {
  // The count is 3 plus twice 1, so 5, and both marks then store 5. An int may be compared with
  // 4.5. Moving the box moves its lid along, so the lid's position reads the same [1, 2, 3].
  // Setting offset.y leaves the other two parts alone.
  Outcome o = Run(R"(scene probe-room.json
expect scene "probe-room"
call #probe:RunnerProbe Add 3
repeat 2 call #probe:RunnerProbe Add 1
expect #probe:RunnerProbe count == 5
expect #probe:RunnerProbe count > 4.5
call #probe:RunnerProbe SetMood Angry
expect #probe:RunnerProbe mood == Angry
expect #probe:RunnerProbe mood != Calm
set #probe:RunnerProbe speed 2.00005
expect #probe:RunnerProbe speed == 2
expect #probe:RunnerProbe speed != 2 exactly
set #probe:RunnerProbe offset [1, 2, 3]
set #probe:RunnerProbe offset.y 5
expect #probe:RunnerProbe offset == [1, 5, 3]
expect #probe:RunnerProbe offset.z >= 3
repeat 2 call #probe:RunnerProbe Mark
expect #probe:RunnerProbe marks count == 2
expect #probe:RunnerProbe marks == [5, 5]
expect #probe:RunnerProbe partner == #box
call #probe:RunnerProbe Pair none
expect #probe:RunnerProbe partner == none
set #probe:RunnerProbe partner #wire:RunnerTripwire   # a component given, its object kept
expect #probe:RunnerProbe partner == #wire
expect *:RunnerProbe label == "p1"
set #box:Transform position [1, 2, 3]
expect #box:Transform position.z == 3
expect #box/lid:Transform position == [1, 2, 3]
expect #box:GameObject name == "Box"
expect inactive #box/lid
expect active #box
expect exists #box/lid
expect gone #box/nothing
expect exists #probe:RunnerProbe
expect gone #box:RunnerProbe
)");
  EXPECT_EQ(o.failed, 0) << o.out << o.err;
  // One for each expect line. Commands that succeed are not counted, so adding a check to the
  // script means raising this number.
  EXPECT_EQ(o.passed, 24) << o.out;
  EXPECT_EQ(o.exit, 0);
  EXPECT_TRUE(Has(o.out, "[   0.000] scene \"probe-room\"\n")) << o.out;
  EXPECT_TRUE(Has(o.out, "[   0.000] ok   " + std::string(QH_TEST_DATA) +
                             "/runner/t.scenario:5 expect #probe:RunnerProbe count == 5\n"))
      << o.out;
  EXPECT_TRUE(Has(o.out, "\n24 passed, 0 failed\n")) << o.out;
}

// A line that fails must name the reason, count once and let the script go on, whether it is a
// check or a command. A check for "gone" with an unknown class fails too: a misspelt class would
// otherwise pass for ever, as no object has it. 1e39 is refused because a float ends at about
// 3.4e38.
TEST_F(ScenarioRun, FailuresSayWhatWasExpectedAndFoundAndTheRunGoesOn) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect #probe:RunnerProbe count == 1", ": expected == 1, found 0"},
      {"expect #probe:RunnerProbe mood == Angry", ": expected == Angry, found Calm"},
      {"expect #probe:RunnerProbe offset.x > 0", ": expected > 0, found 0"},
      {"expect #probe:RunnerProbe nothing == 1", ": RunnerProbe has no field nothing"},
      {"expect #probe:RunnerProbe label < \"a\"", "compares with == or != only"},
      {"expect #probe:RunnerProbe count count == 0", "not a list"},
      {"expect #nobody:RunnerProbe count == 1", "no object \"nobody\""},
      {"expect active #nobody", "no object \"nobody\""},
      {"expect active #box/lid", "expected active, found inactive"},
      {"expect exists #box:RunnerProbe", "found nothing"},
      {"expect gone #box", "found #Box"},
      {"expect gone #box:NoSuchClass", "unknown class \"NoSuchClass\""},
      {"expect gone #nobody:NoSuchClass", "unknown class \"NoSuchClass\""},
      {"expect event \"Ping p1\"", "expected at least 1, found 0"},
      {"expect log \"x\" 2", "expected exactly 2, found 0"},
      {"expect pref Score == 3", "expected == 3, found 0 (not set)"},
      {"expect timescale < 1", "expected < 1, found 1"},
      {"expect scene \"other\"", "expected \"other\", found \"probe-room\""},
      {"call #probe:RunnerProbe Add \"x\"", "argument 1: expected int, got \"x\""},
      {"call #probe:RunnerProbe Add", "does not take 0 argument(s)"},
      {"call #probe:RunnerProbe Fly", "RunnerProbe has no operation Fly"},
      {"call #probe:GameObject Fly", "GameObject has no operation Fly"},
      {"set #probe:RunnerProbe mood Wolves", "no enumerator \"Wolves\" in Mood (Calm, Angry)"},
      {"set #probe:RunnerProbe count 1.5", "expected int, got 1.5"},
      {"set #probe:RunnerProbe speed 1e39", "number 1e39 is beyond what a float holds"},
      {"set #probe:RunnerProbe offset.x -1e39", "number -1e39 is beyond what a float holds"},
      {"set #probe:RunnerProbe offset.q 1", "RunnerProbe.offset (vector3) has no component .q"},
      {"set #probe:Transform forward [0, 0, 1]", "read-only"},
      {"set static:RunnerProbe count 1", "not a static field"},
      {"teleport #nobody 0 0 0", "no object \"nobody\""},
      {"hold CnYell", "not available yet"},
      {"move 1 0 2", "not available yet"},
      {"expect played yell1", "not available yet"},
  };
  std::string script = "scene probe-room.json\n";
  for (auto& c : cases)
    script += std::string(c.line) + "\n";
  // Passes only if the refused calls and sets above, such as Add "x" and count 1.5, left the count
  // alone.
  script += "expect #probe:RunnerProbe count == 0\n";  // the run went on to the end
  Outcome o = Run(script);
  EXPECT_EQ(o.exit, 1);
  EXPECT_EQ(o.passed, 1);
  EXPECT_EQ(o.failed, static_cast<int>(std::size(cases)));
  std::istringstream lines(o.out);
  std::string line;
  // From here on the output is read in step with the table, one report line per row. A row that
  // logged something besides its failure would shift all the rows after it.
  std::getline(lines, line);  // the scene line
  for (auto& c : cases) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(Has(line, "] FAIL ")) << line;
    EXPECT_TRUE(Has(line, std::string(" ") + c.line + ": ")) << line;
    EXPECT_TRUE(Has(line, c.message)) << c.line << " gave " << line;
  }
}

TEST_F(ScenarioRun, LogLinesEventsAndRoutinesAreStampedWithTheGameClock) {
  // A frame of 0.125 s is exact in binary, so the stamps add up without rounding. Four frames
  // reach 0.500, five more reach 1.125 and pass 1.000, where Later ends, and five steps then reach
  // 1.750, the time of the event. The message to the box finds no Ping there; that is no failure
  // and sends no event.
  Outcome o = Run(R"(scene probe-room.json
frame 0.125
call #probe:RunnerProbe Say "hello"
call #probe:RunnerProbe Later 1
wait 0.5
expect #probe:RunnerProbe done == false
wait 0.625
expect #probe:RunnerProbe done == true
expect log "later" 1
expect log "hello"
step 5
send #probe Ping
send #box Ping
expect event "Ping p1" 1
expect no event "Ping p2"
)");
  EXPECT_EQ(o.failed, 0) << o.out;
  EXPECT_TRUE(Has(o.out, "[   0.000] log hello\n")) << o.out;
  EXPECT_TRUE(Has(o.out, "[   1.000] log later\n")) << o.out;
  EXPECT_TRUE(Has(o.out, "[   0.500] ok   ")) << o.out;
  EXPECT_TRUE(Has(o.out, "[   1.750] event \"Ping p1\"\n")) << o.out;
}

TEST_F(ScenarioRun, WalkMovesAFrameAtATimeSoWatchersOnTheWaySeeIt) {
  // At 5 units a second and 0.1 s a frame the walker moves 0.5 units at a time, so the tripwire's
  // Update finds it on the way. The step after the second teleport matters: it lets Update run
  // once more, and only then does the unchanged count show that a teleport passes unseen.
  Outcome o = Run(R"(scene probe-room.json
frame 0.1
teleport #walker 0 0 -10
walk #walker 0 0 10 5
expect #wire:RunnerTripwire trips == 1
expect #walker:Transform position == [0, 0, 10]
teleport #walker 0 0 -10
step
expect #wire:RunnerTripwire trips == 1
)");
  EXPECT_EQ(o.failed, 0) << o.out;
  EXPECT_EQ(o.passed, 3);
  // 20 units at 5 per second take 4 seconds of 0.1 s frames; the teleport back jumps over the wire.
  EXPECT_TRUE(Has(o.out, "[   4.000] ok   ")) << o.out;
}

TEST_F(ScenarioRun, EachFileIsAFreshLaunchAndRestartKeepsOnlyTheStoredSettings) {
  // The first file ends by setting the static field to 7, so the second would find it if anything
  // were carried over. Settings survive the restart inside a file but not the change to the next
  // file, where Score reads 0 and Name is empty.
  Outcome o = Run({{"a.scenario", R"(set static:RunnerProbe launches 5
expect static:RunnerProbe launches == 5
pref set Score 12
pref set Name "Ann"
scene probe-room.json
restart
expect static:RunnerProbe launches == 0
expect pref Score == 12
expect pref Name == "Ann"
expect scene ""
expect gone #probe
set static:RunnerProbe launches 7
)"},
                   {"b.scenario", R"(expect static:RunnerProbe launches == 0
expect pref Score == 0
expect pref Name == ""
)"}});
  EXPECT_EQ(o.failed, 0) << o.out;
  EXPECT_EQ(o.passed, 9);
  EXPECT_TRUE(Has(o.out, "b.scenario:1 expect static")) << o.out;
}

TEST_F(ScenarioRun, SeedMakesTheGameRandomGeneratorRepeat) {
  // The expected number comes from the same generator with the same seed, so the test holds no
  // number that a change of the generator would make wrong.
  Random r(42);
  std::string roll = std::to_string(r.Range(0, 1000));
  // Seeding a second time must bring the same number again, so its log line is found once and then
  // twice.
  Outcome o = Run("scene probe-room.json\nseed 42\ncall #probe:RunnerProbe Roll\nexpect log \"" + roll +
                  "\" 1\nseed 42\ncall #probe:RunnerProbe Roll\nexpect log \"" + roll + "\" 2\n");
  EXPECT_EQ(o.failed, 0) << o.out;
  EXPECT_EQ(o.passed, 2);
}

TEST_F(ScenarioRun, ScenesLoadedByNameAreReported) {
  // The count of 2 drops to 0 because loading the same room again builds it afresh. A refused name
  // and a missing file leave the current room in place and are printed as errors, but the line
  // that asked for them does not fail.
  Outcome o = Run(R"(scene probe-room.json
call #probe:RunnerProbe Add 2
call #probe:RunnerProbe Load "probe-room"
step
expect #probe:RunnerProbe count == 0
call #probe:RunnerProbe Load "../escape"
step
expect scene "probe-room"
call #probe:RunnerProbe Load "missing-room"
step
expect scene "probe-room"
)");
  EXPECT_EQ(o.failed, 0) << o.out;
  size_t first = o.out.find("scene \"probe-room\"\n");
  ASSERT_NE(first, std::string::npos) << o.out;
  // Searches behind the first report, since the room is announced once by the script's own line
  // and once by the probe's load. The second comes a frame of 1/60 s later, which prints as 0.017.
  EXPECT_NE(o.out.find("[   0.017] scene \"probe-room\"\n", first + 1), std::string::npos) << o.out;
  EXPECT_TRUE(Has(o.out, "] error scene name \"../escape\" refused")) << o.out;
  EXPECT_TRUE(Has(o.out, "] error ")) << o.out;
  EXPECT_TRUE(Has(o.out, "missing-room.json")) << o.out;
}

TEST_F(ScenarioRun, ABrokenFileStopsWithExitTwoAndTheOthersStillRun) {
  // A file with a line that can't be parsed runs none of its lines, not even the good ones, yet
  // all its bad lines are reported. A missing room is noticed while running and ends the file
  // there, so the check after it is not counted.
  Outcome o = Run({{"bad.scenario", "step\njump 3\nexpect timescale == 1\nwait x\n"},
                   {"missing.scenario", "scene no-such-room.json\nexpect timescale == 1\n"},
                   {"good.scenario", "expect timescale == 1\n"}});
  EXPECT_EQ(o.exit, 2);
  EXPECT_EQ(o.passed, 1);  // only good.scenario's check ran
  EXPECT_EQ(o.failed, 0);
  EXPECT_TRUE(Has(o.err, "bad.scenario:2: unknown command \"jump\"")) << o.err;
  EXPECT_TRUE(Has(o.err, "bad.scenario:4: ")) << o.err;
  EXPECT_TRUE(Has(o.err, "missing.scenario:1: the scene ")) << o.err;
  EXPECT_TRUE(Has(o.err, "no-such-room.json: no such scene file")) << o.err;  // the loader's own message
  EXPECT_TRUE(Has(o.out, "good.scenario:1")) << o.out;
  EXPECT_TRUE(Has(o.out, "1 passed, 0 failed\n")) << o.out;
}

struct CapCase {
  const char* script;
  // The same number limits the frames and the commands, as the row with nested repeats of a check
  // shows.
  long long cap;
  int line;          // where the file stops
  const char* what;  // "frames" or "commands"
  int passed;        // checks that ran before it
};

TEST_F(ScenarioRun, AFileStopsWithAClearErrorPastTheFramesAndCommandsItMayRun) {
  // The fourth row needs 3 times 400, so 1200 frames, and is refused before the repeat begins. In
  // the fifth the first 600 frames leave 400, too few for the next 600. The wait needs 10 / 0.001,
  // so 10000 frames, and the walk covers 0.1 units a frame over 10010 units.
  const CapCase cases[] = {
      // Known ahead: refused before a frame of it runs, however large.
      {"step 100000000\nexpect timescale == 1\n", ScenarioOptions{}.maxFramesPerFile, 1, "frames", 0},
      {"repeat 100000000 step 100000000\n", ScenarioOptions{}.maxFramesPerFile, 1, "frames", 0},
      {"repeat 100000000 repeat 100000000 expect timescale == 1\n", ScenarioOptions{}.maxFramesPerFile, 1,
       "commands", 0},
      {"expect timescale == 1\nrepeat 3 repeat 400 step\n", 1000, 2, "frames", 1},
      // Counted as they run: the second repeat, the wait and the walk go past what is left.
      {"repeat 600 step\nexpect timescale == 1\nrepeat 600 step\n", 1000, 3, "frames", 1},
      {"frame 0.001\nwait 10\n", 1000, 2, "frames", 0},
      {"scene probe-room.json\nframe 0.1\nteleport #walker 0 0 -10\nwalk #walker 0 0 10000 1\n", 1000, 4,
       "frames", 0},
  };
  for (const CapCase& k : cases) {
    // Adds the script to the message of a failure below, since the expectations print just the
    // output.
    SCOPED_TRACE(k.script);
    Outcome o = Run(k.script, k.cap);
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.passed, k.passed) << o.out;
    EXPECT_TRUE(Has(o.err, "t.scenario:" + std::to_string(k.line) + ": ")) << o.err;
    EXPECT_TRUE(Has(o.err, "the file would run more than " + std::to_string(k.cap) + " " + k.what)) << o.err;
  }
  // Up to the cap is fine.
  Outcome o = Run("repeat 2 step 500\nexpect timescale == 1\n", 1000);
  // Twice 500 is exactly the cap of 1000: a file is stopped for going past it, not for reaching
  // it.
  EXPECT_EQ(o.exit, 0) << o.err;
  EXPECT_EQ(o.passed, 1);
}

TEST_F(ScenarioRun, AWalkTooSlowToArriveIsRefusedAndOneTooFastArrivesInAFrame) {
  // 5e-324 is the smallest positive double, so the parser accepts it as a speed above 0, but the
  // walk would take longer than can be run. The line fails before the walker moves, and the file
  // goes on. At 1e300 one frame's way is far longer than the path, and the walker must still stop
  // at its end.
  Outcome o = Run(R"(scene probe-room.json
teleport #walker 0 0 -10
walk #walker 0 0 10 5e-324
expect #walker:Transform position == [0, 0, -10]
walk #walker 0 0 10 1e300
expect #walker:Transform position == [0, 0, 10]
)");
  EXPECT_EQ(o.passed, 2) << o.out;
  EXPECT_EQ(o.failed, 1) << o.out;
  EXPECT_TRUE(Has(o.out, "t.scenario:3 walk #walker 0 0 10 5e-324: the walk would take more than")) << o.out;
  EXPECT_TRUE(Has(
      o.out, "[   0.017] ok   " + (std::filesystem::path(QH_TEST_DATA) / "runner" / "t.scenario:6").string()))
      << o.out;  // one frame of 1/60 s
}

TEST_F(ScenarioRun, EngineCommandsAndPlayedClipsComeFromRegisteredParts) {
  // The hook below holds a reference to this local, so it must not be called once the test has
  // ended.
  int launches = 0;
  // Runs at each launch: once at the start of the file and once at the restart, which makes the 2
  // expected below.
  ScenarioCommands::AddLaunchHook([&](ScenarioContext&) { ++launches; });
  // A handler returns an empty string when it succeeded and otherwise the reason for the failure.
  // It may run frames itself, and the clock goes on with them: the check after the tap is stamped
  // 0.017.
  ScenarioCommands::Register("tap", [](ScenarioContext& ctx, const ScenarioCommand& c) {
    ctx.log().Log("tapped " + c.name);
    ctx.RunFrame();
    return std::string();
  });
  // The returned text is printed after the failing line as it stands.
  ScenarioCommands::Register("key", [](ScenarioContext&, const ScenarioCommand& c) {
    return "no key " + c.name + " on this keyboard";
  });
  // Commands have to be registered before Run, because that is where the script is parsed and
  // unknown verbs are refused.
  ScenarioCommands::Register("shout", [](ScenarioContext& ctx, const ScenarioCommand& c) {
    ctx.log().Log("shout " + std::to_string(c.args.size()));
    return std::string();
  });
  // The clip counts once before the restart and twice after it, so what was played in an earlier
  // launch of the file is still counted.
  ScenarioCommands::SetPlayedHook([](ScenarioContext& ctx) { ctx.NotePlayed("jingle"); });
  Outcome o = Run(R"(tap Use
expect log "tapped Use"
shout "a" 2
expect log "shout 2"
key N
expect played jingle 1
restart
expect played jingle 2
expect played bark 0
)");
  EXPECT_EQ(launches, 2);
  EXPECT_EQ(o.passed, 5) << o.out;
  EXPECT_EQ(o.failed, 1) << o.out;
  EXPECT_TRUE(Has(
      o.out, "FAIL " + std::string(QH_TEST_DATA) + "/runner/t.scenario:5 key N: no key N on this keyboard"))
      << o.out;
  EXPECT_TRUE(Has(o.out, "[   0.017] ok   ")) << o.out;  // tap ran its frame
}

}  // namespace
}  // namespace qh

namespace qh {
namespace {

TEST_F(ScenarioRun, TheDeviceIsSetByTheScriptAndWhatTheGameAskedOfItIsChecked) {
  // The day is 1 until the script sets it, and requests are answered until it says otherwise. With
  // "silent" the request has a timeout of 2 s, so the second "offline" is missing at 1.9 s and
  // there at 2.1 s. Containing "" fits every opened address, so its 1 shows that the refused file
  // address was not counted. The day, the opened addresses, the log and the quit all outlast a
  // restart.
  Outcome o = Run(R"(scene probe-room.json
expect opened containing "" 0
expect no quit
call #probe:RunnerProbe Today
expect log "day 1"
today 45
call #probe:RunnerProbe Today
expect log "day 45"
call #probe:RunnerProbe Fetch 2
expect log "fetched" 1
online no
call #probe:RunnerProbe Fetch 2
expect log "offline" 1
online silent
call #probe:RunnerProbe Fetch 2
wait 1.9
expect log "offline" 1
wait 0.2
expect log "offline" 2
call #probe:RunnerProbe Open "https://example.org/rate?id=1"
call #probe:RunnerProbe Open "file:///etc/passwd"
expect opened "https://example.org/rate?id=1" 1
expect opened containing "rate?id=" 1
expect opened containing "" 1
call #probe:RunnerProbe Leave
expect quit
restart
scene probe-room.json
call #probe:RunnerProbe Today
expect log "day 45" 2
expect opened "https://example.org/rate?id=1" 1
expect quit
expect opened "https://example.org/other"
)");
  EXPECT_EQ(o.failed, 1) << o.out << o.err;
  EXPECT_EQ(o.passed, 15) << o.out;
  // A failed check for an address also tells how many were opened and which was the last, so a
  // slightly different address is easy to spot.
  EXPECT_TRUE(Has(o.out,
                  "expect opened \"https://example.org/other\": expected at least 1, found 0 of 1 "
                  "address(es) opened, the last \"https://example.org/rate?id=1\""))
      << o.out;
  EXPECT_TRUE(Has(o.out, "error OpenURL refused \"file:///etc/passwd\"")) << o.out;
}

TEST_F(ScenarioRun, PathsResultsAndRecordsSayWhatFailedAndWhere) {
  // Makes press, slide, mixer and the checks that belong to them available, which the fixture's
  // empty scope leaves out.
  RegisterEngineScenarioCommands();
  // The order of the rows matters. A row with an empty message must succeed and prepares the ones
  // after it: the lift's Stop makes the last call one that returned nothing, and the GoLift sent
  // with 4 is what the message checks then find or miss.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect #crate:MeshRenderer material.color == [1, 0, 0, 1]",
       "expected == [1, 0, 0, 1], found [0, 0, 0, 1]"},
      {"expect #lift:Animation clips[2].name == \"x\"",
       "Animation.clips has 2 element(s): [2] is past its end"},
      {"expect #lift:Animation clips[0].title == \"x\"",
       "Animation.clips[0] (AnimationClipEntry) has no title (it has name, length, loop)"},
      {"expect #door:Animator parameters.Opn == true",
       "Animator.parameters (record) has no Opn (it has Kick, Open"},
      {"set #door:Animator parameters.Open true", "Animator.parameters is read-only"},
      {"set #box:MeshRenderer sharedMaterial.nothing 1",
       "MeshRenderer.sharedMaterial (Material) has no field nothing"},
      {"expect #box:MeshRenderer mesh.x == 1", "MeshRenderer.mesh is a PrimitiveMesh: it has no .x"},
      {"expect #lift:Animation clips.name == 1",
       "Animation.clips is a list of AnimationClipEntry: it has no .name"},
      {"expect result == 1", "no call has been made yet"},
      {"call static:QualitySettings Nope", "QualitySettings has no operation Nope"},
      {"expect result == 1", "the last call (QualitySettings.Nope) failed, so it returned nothing"},
      {"call #lift:Animation Stop", ""},
      {"expect result == 1", "the last call (Animation.Stop) returned nothing"},
      {"call static:Animation Stop", "Animation.Stop is not a static operation"},
      {"send #lift GoLift 4", ""},
      {"expect message #lift \"GoLift\" with 5",
       "expected at least 1, found 0 (and 1 with another argument)"},
      {"expect no message #lift \"GoLift\"", "expected none, found 1"},
      {"expect message #lift \"GoLift\" > 1", "expected > 1, found 1"},
      {"expect pref DoorCode matches \"[0-9]{4}\"", "expected to match \"[0-9]{4}\", found \"\" (not set)"},
      {"expect #lift:Animation clips matches \"x\"", "matches compares text, and clips is a list of"},
      {"expect #plain:Text fontSize == field #plain:Text text", "cannot compare int with string"},
      {"press #lamp", "#lamp has neither a Button nor a Toggle to press"},
      {"slide #lamp 1", "#lamp has no Slider to drag"},
      {"mixer master Bass 1",
       "the mixer \"master\" exposes no parameter \"Bass\" (it has LowpassSimple, Volume)"},
      {"mixer nobody Bass 1", "the loaded scene has no mixer \"nobody\""},
      {"expect mixer master Volume > 0", "expected > 0, found 0"},
      {"expect material white color == [0, 0, 0, 1]", "the loaded scene has no material \"white\""},
      {"expect shake 2 3 0.1 0.5", "expected at least 1, found 0 of 0 shake(s) started"},
  };
  std::string script = "scene ../engine/paths-ui.json\n";
  int failing = 0;
  for (auto& c : cases) {
    script += std::string(c.line) + "\n";
    // Counts the rows that have a message, as the others are expected to succeed.
    failing += *c.message != 0;
  }
  Outcome o = Run(script);
  EXPECT_EQ(o.failed, failing) << o.out;
  // The rows that succeed are commands, and those are not counted as passed checks.
  EXPECT_EQ(o.passed, 0) << o.out;
  for (auto& c : cases) {
    if (!*c.message) continue;
    // The message must follow the line directly, so a report with other words in front of the
    // reason does not match.
    EXPECT_TRUE(Has(o.out, std::string(" ") + c.line + ": " + c.message)) << c.line << "\n" << o.out;
  }
}

}  // namespace
}  // namespace qh
