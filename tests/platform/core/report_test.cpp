/*
 * Checks what a component's step does when a reference it needs is unset or its target has been
 * destroyed. The ringer asks Need for each bell in Update, and Need either yields the bell or logs
 * one error line and yields null. The tests run frames and then compare the bell's count, the
 * finished steps and the recorded log.
 */
#include <gtest/gtest.h>

#include "platform/core/report.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

// Rings two bells each frame; a scene may leave either unset.
class UnsetBell : public Behaviour {
  QH_OBJECT(UnsetBell, Behaviour)
 public:
  int rung = 0;
  void Ring() { ++rung; }
  static void Describe(TypeBuilder<UnsetBell>& t) { t.Operation("Ring", &UnsetBell::Ring); }
};
class UnsetBellRinger : public Behaviour {
  QH_OBJECT(UnsetBellRinger, Behaviour)
 public:
  Ref<UnsetBell> first, second;
  int stepsFinished = 0;
  static void Describe(TypeBuilder<UnsetBellRinger>& t) {
    t.Field("first", &UnsetBellRinger::first).Field("second", &UnsetBellRinger::second);
  }

 protected:
  void Update() override {
    // The string passed to Need is the field name that appears in the logged line, so it has to
    // match the field.
    if (UnsetBell* b = Need(*this, first, "first")) b->Ring();
    if (UnsetBell* b = Need(*this, second, "second")) b->Ring();
    // Counted last, so a rise shows that Update got past both calls.
    ++stepsFinished;
  }
};

struct ReportTest : EngineFixture {
  ReportTest() {
    RegisterType<UnsetBell>();
    RegisterType<UnsetBellRinger>();
  }
};

TEST_F(ReportTest, ACallIntoAnUnsetReferenceIsSkippedWithOneLineAndTheRestOfTheStepRuns) {
  GameObject& hall = engine.CreateObject("hall");
  UnsetBell& bell = engine.CreateObject("bell", &hall).AddComponent<UnsetBell>();
  UnsetBellRinger& ringer = hall.AddComponent<UnsetBellRinger>();
  ringer.second = &bell;  // `first` is left unset, as a scene may leave it
  Frames(1);
  EXPECT_EQ(bell.rung, 1) << "the call after the skipped one still runs";
  EXPECT_EQ(ringer.stepsFinished, 1);
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(log.Lines().back().text, "UnsetBellRinger on \"hall\": first is not set");
}

TEST_F(ReportTest, AReferenceWhoseTargetWasDestroyedReadsAsUnset) {
  GameObject& hall = engine.CreateObject("hall");
  GameObject& bellObject = engine.CreateObject("bell", &hall);
  UnsetBellRinger& ringer = hall.AddComponent<UnsetBellRinger>();
  ringer.first = &bellObject.AddComponent<UnsetBell>();
  // Both fields point at one bell, so a single destruction must later give two lines, one for each
  // field.
  ringer.second = ringer.first;
  Frames(1);
  EXPECT_EQ(log.ErrorCount(), 0u);
  engine.Destroy(&bellObject);
  Frames(1);  // the bell goes at the end of this frame
  // Cleared so that the counts below come from the last frame alone.
  log.Clear();
  Frames(1);
  EXPECT_EQ(log.Count("UnsetBellRinger on \"hall\": first is not set"), 1u);
  EXPECT_EQ(log.Count("UnsetBellRinger on \"hall\": second is not set"), 1u);
  // One frame with the bell, one in which it was destroyed and one without it: a dead reference
  // never cuts the step short.
  EXPECT_EQ(ringer.stepsFinished, 3);
}

}  // namespace
}  // namespace qh::test
