#include <gtest/gtest.h>

#include "platform/core/report.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

// Rings two bells each frame; a scene may leave either unset.
class Bell : public Behaviour {
  QH_OBJECT(Bell, Behaviour)
 public:
  int rung = 0;
  void Ring() { ++rung; }
  static void Describe(TypeBuilder<Bell>& t) { t.Operation("Ring", &Bell::Ring); }
};
class BellRinger : public Behaviour {
  QH_OBJECT(BellRinger, Behaviour)
 public:
  Ref<Bell> first, second;
  int stepsFinished = 0;
  static void Describe(TypeBuilder<BellRinger>& t) {
    t.Field("first", &BellRinger::first).Field("second", &BellRinger::second);
  }

 protected:
  void Update() override {
    if (Bell* b = Need(*this, first, "first")) b->Ring();
    if (Bell* b = Need(*this, second, "second")) b->Ring();
    ++stepsFinished;
  }
};

struct ReportTest : EngineFixture {
  ReportTest() {
    RegisterType<Bell>();
    RegisterType<BellRinger>();
  }
};

TEST_F(ReportTest, ACallIntoAnUnsetReferenceIsSkippedWithOneLineAndTheRestOfTheStepRuns) {
  GameObject& hall = engine.CreateObject("hall");
  Bell& bell = engine.CreateObject("bell", &hall).AddComponent<Bell>();
  BellRinger& ringer = hall.AddComponent<BellRinger>();
  ringer.second = &bell;  // `first` is left unset, as a scene may leave it
  Frames(1);
  EXPECT_EQ(bell.rung, 1) << "the call after the skipped one still runs";
  EXPECT_EQ(ringer.stepsFinished, 1);
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(log.Lines().back().text, "BellRinger on \"hall\": first is not set");
}

TEST_F(ReportTest, AReferenceWhoseTargetWasDestroyedReadsAsUnset) {
  GameObject& hall = engine.CreateObject("hall");
  GameObject& bellObject = engine.CreateObject("bell", &hall);
  BellRinger& ringer = hall.AddComponent<BellRinger>();
  ringer.first = &bellObject.AddComponent<Bell>();
  ringer.second = ringer.first;
  Frames(1);
  EXPECT_EQ(log.ErrorCount(), 0u);
  engine.Destroy(&bellObject);
  Frames(1);  // the bell goes at the end of this frame
  log.Clear();
  Frames(1);
  EXPECT_EQ(log.Count("BellRinger on \"hall\": first is not set"), 1u);
  EXPECT_EQ(log.Count("BellRinger on \"hall\": second is not set"), 1u);
  EXPECT_EQ(ringer.stepsFinished, 3);
}

}  // namespace
}  // namespace qh::test
