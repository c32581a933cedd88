/*
 * Exercises the engine's coroutines: when each kind of wait resumes, what stops a routine, and how
 * starts by name and delayed calls behave and fail. Runner supplies small routines that write to
 * its own journal around their waits. The tests start them, advance the engine by a set number of
 * frames, then look at that journal, the engine's log and the live count. Frames last 1/60 s
 * unless a test says otherwise, so most expectations are frame counts set against a wait's length.
 */
#include <gtest/gtest.h>

#include "platform/core/by_name.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

class Runner : public Behaviour {
  QH_OBJECT(Runner, Behaviour)
 public:
  std::vector<std::string> log;
  int calls = 0;

  Routine Scaled(double s) {
    // Written before the first wait, so a test can tell an immediate start from one put off to the
    // next frame.
    log.push_back("scaled-start");
    co_await Seconds(s);
    log.push_back("scaled-end");
  }
  Routine Real(double s) {
    co_await RealSeconds(s);
    log.push_back("real-end");
  }
  // Not to be confused with the fixture's Frames, which runs the engine; this is a routine that
  // waits n frames.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i)
      co_await NextFrame();
    log.push_back("frames-end");
  }
  Routine Named(float s) {
    co_await Seconds(s);
    log.push_back("named-end");
  }
  Routine Later(float s) {
    co_await Seconds(s);
    log.push_back("later-end");
  }
  Routine ToEnd() {
    co_await EndOfFrame();
    log.push_back("end-of-frame");
  }
  Routine ToFixed() {
    co_await FixedStep();
    log.push_back("fixed");
  }
  // Stops itself while its own body is running. The body still carries on to its next co_await,
  // but must not be resumed from there.
  Routine StopsItself() {
    log.push_back("before");
    StopAllCoroutines();
    co_await NextFrame();
    log.push_back("after");
  }
  void Ping() { ++calls; }
  Routine WaitFrame() {
    co_await NextFrame();
    log.push_back("waited");
  }

  // Just these four can be reached by name through StartCoroutine, Invoke or CallOperation; the
  // other routines are started by calling them directly.
  static void Describe(TypeBuilder<Runner>& t) {
    t.Operation("Named", &Runner::Named)
        .Operation("Later", &Runner::Later)
        .Operation("Ping", &Runner::Ping)
        .Operation("WaitFrame", &Runner::WaitFrame);
  }
};

// Starts an end-of-frame wait from its first Update and journals the frame of each step, so the test can tell
// an end-of-frame resume from a next-frame one.
class EndOfFrameProbe : public Behaviour {
  QH_OBJECT(EndOfFrameProbe, Behaviour)
 public:
  std::vector<std::string> log;
  bool started = false;
  static void Describe(TypeBuilder<EndOfFrameProbe>&) {}

  Routine ToEnd() {
    co_await EndOfFrame();
    log.push_back("resumed " + Frame());
  }

 protected:
  void Update() override {
    log.push_back("update " + Frame());
    // The flag records whether the start succeeded, so there is one successful start and a failed
    // one would be tried again at the next Update.
    if (!started) started = static_cast<bool>(StartCoroutine(ToEnd()));
  }
  void LateUpdate() override { log.push_back("late " + Frame()); }

 private:
  std::string Frame() { return std::to_string(engine().time().frameCount); }
};

struct Routines : EngineFixture {
  Routines() { RegisterType<Runner>(); }
  // Member initialisers run before the constructor's body, so this component is added before
  // RegisterType<Runner> is called. The lookups by name come later, in the tests.
  Runner& runner = engine.CreateObject("r").AddComponent<Runner>();
  bool Has(const std::string& s) const { return Count(s) > 0; }
  // Counts in the runner's journal. The fixture's own `log` is a different thing, the record of
  // what the engine reported.
  long Count(const std::string& s) const { return std::count(runner.log.begin(), runner.log.end(), s); }
};

TEST_F(Routines, StartRunsToTheFirstWaitAtOnce) {
  runner.StartCoroutine(runner.Scaled(0.5));
  EXPECT_EQ(runner.log, std::vector<std::string>{"scaled-start"});
}

TEST_F(Routines, ScaledWaitFollowsTheTimeScaleAndRealWaitDoesNot) {
  // Frozen (the pause value) and zero both stop scaled time; real time goes on.
  for (float scale : {0.f, FrameTime::kFrozenTimeScale}) {
    runner.log.clear();
    // Ends whatever the previous scale left behind, so each pass of the loop starts from nothing.
    runner.StopAllCoroutines();
    engine.SetTimeScale(scale);
    runner.StartCoroutine(runner.Scaled(0.1));
    runner.StartCoroutine(runner.Real(0.1));
    Frames(60);  // a real second
    EXPECT_TRUE(Has("real-end")) << "scale " << scale;
    EXPECT_FALSE(Has("scaled-end")) << "scale " << scale;
    engine.SetTimeScale(1);
    // Seven frames at full scale are about 0.117 s, just past the 0.1 s wait.
    Frames(7);
    EXPECT_TRUE(Has("scaled-end")) << "scale " << scale;
  }
}

TEST_F(Routines, ScaledWaitEndsOnTime) {
  runner.StartCoroutine(runner.Scaled(0.5));
  Frames(29);  // 0.483 s
  EXPECT_FALSE(Has("scaled-end"));
  // The thirtieth frame brings the total to 0.5 s, and the wait must end in that very frame, not
  // one later through rounding.
  Frames(1);
  EXPECT_TRUE(Has("scaled-end"));
}

TEST_F(Routines, ZeroWaitStillWaitsOneFrame) {
  runner.StartCoroutine(runner.Scaled(0));
  // The wait has no length, yet the start must still return with the routine suspended.
  EXPECT_FALSE(Has("scaled-end"));
  Frames(1);
  EXPECT_TRUE(Has("scaled-end"));
  runner.log.clear();
  runner.StartCoroutine(runner.Frames(2));
  Frames(1);
  EXPECT_FALSE(Has("frames-end"));
  Frames(1);
  EXPECT_TRUE(Has("frames-end"));
}

TEST_F(Routines, StopByHandleAndStopAll) {
  RoutineHandle a = runner.StartCoroutine(runner.Scaled(0.1));
  runner.StartCoroutine(runner.Real(0.1));
  runner.StopCoroutine(a);
  Frames(10);
  EXPECT_FALSE(Has("scaled-end"));
  EXPECT_TRUE(Has("real-end"));
  runner.log.clear();
  runner.StartCoroutine(runner.Scaled(0.1));
  runner.StartCoroutine(runner.Real(0.1));
  EXPECT_EQ(engine.routines().liveCount(), 2u);
  runner.StopAllCoroutines();
  EXPECT_EQ(engine.routines().liveCount(), 0u);
  Frames(10);
  // The one entry left was written by the start itself, before StopAllCoroutines.
  EXPECT_EQ(runner.log, std::vector<std::string>{"scaled-start"});
}

TEST_F(Routines, ARoutineMayStopItsOwnComponentsRoutines) {
  runner.StartCoroutine(runner.StopsItself());
  Frames(3);
  EXPECT_EQ(runner.log, std::vector<std::string>{"before"});
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, SeveralInFlightAtOnce) {
  for (int i = 0; i < 3; ++i)
    runner.StartCoroutine(runner.Scaled(0.05 * (i + 1)));
  // The waits are 0.05, 0.10 and 0.15 s; twelve frames are 0.2 s, enough for the longest.
  Frames(12);
  EXPECT_EQ(Count("scaled-end"), 3);
}

TEST_F(Routines, DeactivationAndDestructionEndThem) {
  runner.StartCoroutine(runner.Scaled(0.1));
  // No frame runs between off and on, so the routine has to end at the deactivation itself, and
  // switching the object on again must not bring it back.
  runner.gameObject().SetActive(false);
  runner.gameObject().SetActive(true);
  Frames(10);
  EXPECT_FALSE(Has("scaled-end")) << "deactivating the object ends its routines";

  runner.SetEnabled(false);
  // Started after the component was switched off, so this covers the start as well as the wait.
  runner.StartCoroutine(runner.Scaled(0.1));
  Frames(10);
  EXPECT_TRUE(Has("scaled-end")) << "switching the component off does not";

  runner.StartCoroutine(runner.Scaled(0.1));
  engine.Destroy(&runner);
  // One frame is far shorter than the 0.1 s wait, so a count of zero comes from the destruction
  // and not from the routine finishing.
  Frames(1);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
  runner.gameObject().SetActive(false);
  EXPECT_FALSE(runner.StartCoroutine(runner.Scaled(0.1)));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, EndOfFrameAndFixedStepWaits) {
  runner.StartCoroutine(runner.ToEnd());
  runner.StartCoroutine(runner.ToFixed());
  Frames(1, 0.01);  // shorter than a physics step: no fixed step this frame
  EXPECT_TRUE(Has("end-of-frame"));
  EXPECT_FALSE(Has("fixed"));
  // The two frames of 0.01 s add up to one physics step of 0.02 s, so time too short for a step is
  // carried over.
  Frames(1, 0.01);
  EXPECT_TRUE(Has("fixed"));
}

TEST_F(Routines, AnEndOfFrameWaitStartedInUpdateResumesAfterLateUpdateOfTheSameFrame) {
  RegisterType<EndOfFrameProbe>();
  auto& probe = engine.CreateObject("probe").AddComponent<EndOfFrameProbe>();
  Frames(2);
  ASSERT_TRUE(probe.started);
  // After two frames frameCount holds the number of the second, so f is the first frame and g the
  // second.
  const std::string f = std::to_string(engine.time().frameCount - 1);
  const std::string g = std::to_string(engine.time().frameCount);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"update " + f, "late " + f, "resumed " + f, "update " + g,
                                                 "late " + g}));
}

TEST_F(Routines, AByNameStartThatCannotRunSaysWhyAndReportsFailure) {
  // Named takes one argument and gets none here, so the name is found but the call cannot be made.
  EXPECT_FALSE(runner.StartCoroutine("Named"));
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines().back().text.find("argument"), std::string::npos)
      << "a wrong argument count is not a missing routine: " << log.Lines().back().text;
  runner.gameObject().SetActive(false);
  EXPECT_FALSE(runner.StartCoroutine("Named", Value(0.1f))) << "nothing runs on an inactive object";
  EXPECT_EQ(log.ErrorCount(), 2u);
  const Value seconds(0.1f);
  // Unlike the start by name above, CallOperation hands the failure back in its result and logs
  // nothing, which keeps the error from being reported twice.
  CallResult r = CallOperation(runner, "Named", std::span<const Value>(&seconds, 1));
  EXPECT_FALSE(r.ok()) << "a call whose routine could not start is not a success";
  EXPECT_EQ(log.ErrorCount(), 2u) << "the caller reports it, once";
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, AFailedDelayedCallNamesItsClassAndObject) {
  runner.Invoke("WaitFrame", 0.1f);
  // No such operation exists. Its error is expected second, after WaitFrame's, so the name must be
  // checked when the call falls due and not here at Invoke.
  runner.Invoke("Nope", 0.1f);
  runner.gameObject().SetActive(false);  // routines stop; delayed calls go on, and this one cannot start
  Frames(10);
  ASSERT_EQ(log.ErrorCount(), 2u);
  for (const auto& line : log.Lines())
    EXPECT_NE(line.text.find("on \"r\""), std::string::npos) << line.text;
  EXPECT_NE(log.Lines()[0].text.find("Runner.WaitFrame"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[1].text.find("Runner"), std::string::npos) << log.Lines()[1].text;
}

TEST_F(Routines, SystemsMadeOnFirstUseMayBeAddedWhileTheEngineWalksItsSystems) {
  struct Late : EngineSystem {};
  struct Maker : EngineSystem {
    Engine* engine;
    // Kept across steps, so the additions stop at 64 however many fixed steps run.
    int made = 0;
    explicit Maker(Engine* e) : engine(e) {}
    void FixedStep(float) override {
      // Enough additions to make the list of systems move in memory.
      for (int i = 0; i < 64 && made < 64; ++i, ++made)
        engine->AddSystem<Late>();
    }
  };
  Maker& maker = engine.AddSystem<Maker>(&engine);
  engine.AddSystem<Late>();  // one after it, so the walk goes on past the additions
  // A single frame of 1/60 s is shorter than a 0.02 s physics step, so several are needed before
  // FixedStep runs at all.
  Frames(3);
  EXPECT_EQ(maker.made, 64);
}

TEST_F(Routines, ManyFinishedRoutinesLeaveTheRunningOnesStoppableByHandleNameAndAll) {
  RoutineHandle longest = runner.StartCoroutine(runner.Scaled(10));
  ASSERT_TRUE(runner.StartCoroutine("Named", Value(10.f)));
  runner.Invoke("Ping", 0.5f);
  // Far more short ones than running ones, finishing oldest first, then more started after them.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i)
      runner.StartCoroutine(runner.Frames(1 + i % 3));
    // The routines last one, two or three frames, so four frames see the whole batch finish before
    // the next is started.
    Frames(4);
  }
  EXPECT_EQ(Count("frames-end"), 120);
  // The three are the long Scaled, Named and the pending Ping: a delayed call counts as live until
  // it has run.
  EXPECT_EQ(engine.routines().liveCount(), 3u);
  RoutineHandle later = runner.StartCoroutine(runner.Scaled(10));
  runner.StopCoroutine(longest);
  EXPECT_EQ(engine.routines().liveCount(), 3u);
  // The old handle must still mean the routine it was given for, after 120 others have come and
  // gone, and must not hit the newest one.
  EXPECT_TRUE(engine.routines().IsRunning(later));
  runner.StopCoroutine("Named");
  EXPECT_EQ(engine.routines().liveCount(), 2u);
  runner.StopAllCoroutines();
  EXPECT_EQ(engine.routines().liveCount(), 1u) << "the delayed call goes on";
  // The rounds took 12 frames and these make 42, or 0.7 s, past the 0.5 s delay of Ping but far
  // short of the 10 s waits.
  Frames(30);
  EXPECT_EQ(runner.calls, 1);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
  EXPECT_FALSE(Has("scaled-end"));
  EXPECT_FALSE(Has("named-end"));
}

TEST_F(Routines, StartByNameAndDelayedCall) {
  EXPECT_TRUE(runner.StartCoroutine("Named", Value(0.1f)));
  EXPECT_FALSE(runner.StartCoroutine("NoSuchRoutine"));
  runner.Invoke("Ping", 0.2f);
  // Seven frames are about 0.117 s: past the 0.1 s wait, short of the 0.2 s delay. The six after
  // them bring it to about 0.217 s.
  Frames(7);
  EXPECT_TRUE(Has("named-end"));
  EXPECT_EQ(runner.calls, 0);
  Frames(6);
  EXPECT_EQ(runner.calls, 1);
  runner.Invoke("Ping", 0.1f);
  runner.CancelInvoke();
  Frames(10);
  EXPECT_EQ(runner.calls, 1);
}

TEST_F(Routines, StopByNameEndsOnlyTheRoutinesStartedUnderThatName) {
  ASSERT_TRUE(runner.StartCoroutine("Named", Value(0.1f)));
  ASSERT_TRUE(runner.StartCoroutine("Named", Value(0.1f)));
  ASSERT_TRUE(runner.StartCoroutine("Later", Value(0.1f)));
  runner.StartCoroutine(runner.Named(0.1f));
  const Value seconds(0.1f);
  ASSERT_TRUE(
      CallOperation(runner, "Named", std::span<const Value>(&seconds, 1)).ok());  // as a script calls it
  runner.StopCoroutine("Named");
  // Five were started. The name covers the two started by StartCoroutine and the one by
  // CallOperation, which leaves Later and the Named routine started directly.
  EXPECT_EQ(engine.routines().liveCount(), 2u);
  Frames(10);
  EXPECT_EQ(Count("named-end"), 1) << "only the one started from its handle";
  EXPECT_TRUE(Has("later-end"));

  // One that has finished stops nothing that runs in its place later.
  runner.log.clear();
  ASSERT_TRUE(runner.StartCoroutine("Named", Value(0.f)));
  Frames(2);
  ASSERT_EQ(engine.routines().liveCount(), 0u);
  // Started directly, so the stop by name below must not touch it, even though a routine of that
  // name ran and finished before.
  runner.StartCoroutine(runner.Named(0.1f));
  runner.StopCoroutine("Named");
  Frames(10);
  EXPECT_TRUE(Has("named-end"));
}

TEST_F(Routines, PhysicsStepsFollowScaledTime) {
  int steps = 0;
  struct Counter : EngineSystem {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void FixedStep(float) override { ++*n; }
  };
  engine.AddSystem<Counter>(&steps);
  Frames(60);  // one second at scale 1: 50 steps of 0.02
  EXPECT_EQ(steps, 50);
  engine.SetTimeScale(0.5f);
  // One second at half scale is 0.5 s of scaled time, or 25 more steps: 50 + 25 = 75. Frozen time
  // then adds none.
  Frames(60);
  EXPECT_EQ(steps, 75);
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  Frames(60);
  EXPECT_EQ(steps, 75);
}

}  // namespace
}  // namespace qh::test
