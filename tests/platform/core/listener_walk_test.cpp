// A rule about listeners walks every event a class has through the reflection table: events of its own, of
// its base, and inside records and lists of records, each named by where it sits.
#include <gtest/gtest.h>

#include "platform/core/describe.h"
#include "platform/core/event.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

// Cue is used both as a plain field and as a list element, so one description gives the walk two
// kinds of nested path to build. The names passed to t.Field are the parts that show up in those
// paths.
struct Cue {
  QH_RECORD(Cue)
  int at = 0;
  Event onCue;
  static void Describe(TypeBuilder<Cue>& t) { t.Field("at", &Cue::at).Field("onCue", &Cue::onCue); }
};

class Signal : public Behaviour {
  QH_OBJECT(Signal, Behaviour)
 public:
  Event onFire;
  int noise = 0;
  static void Describe(TypeBuilder<Signal>& t) {
    t.Field("onFire", &Signal::onFire).Field("noise", &Signal::noise);
  }
};

// The inherited onFire is expected under "CueSheet", the class of the object walked, not under
// Signal, which declares it.
class CueSheet : public Signal {
  QH_OBJECT(CueSheet, Signal)
 public:
  Cue opening;
  std::vector<Cue> cues;
  static void Describe(TypeBuilder<CueSheet>& t) {
    t.Field("opening", &CueSheet::opening).Field("cues", &CueSheet::cues);
  }
};

EventListener Calls(std::string operation, ValueList args = {}) {
  EventListener l;
  l.operation = std::move(operation);
  l.args = std::move(args);
  return l;
}

struct ListenerWalk : EngineFixture {
  ListenerWalk() {
    RegisterType<Cue>();
    RegisterType<Signal>();
    RegisterType<CueSheet>();
  }
};

TEST_F(ListenerWalk, EveryListenerOfOwnBaseRecordAndListEventsIsSeenWithWhereItSits) {
  CueSheet& sheet = engine.CreateObject("sheet").AddComponent<CueSheet>();
  sheet.onFire.listeners = {Calls("Ring"), Calls("GetAch", {Value(7)})};
  sheet.opening.onCue.listeners = {Calls("Open")};
  // Both cues exist but just the second gets a listener. The silent cues[0] must add no line, and
  // the expected cues[1] shows that the index is the place in the list, not a count of events with
  // listeners.
  sheet.cues.resize(2);
  sheet.cues[1].onCue.listeners = {Calls("GetAch", {Value(9)})};
  std::vector<std::string> seen;
  ForEachListener(sheet, [&](const ListenerSeen& l) {
    std::string line = l.field + " " + std::string(l.operation);
    if (l.args)
      for (const Value& a : *l.args)
        line += " " + a.ToString();
    seen.push_back(line);
  });
  // The comparison is exact, so it also fixes the order: the base's event first, then the record,
  // then the list, with an event's listeners in their stored order.
  EXPECT_EQ(seen, (std::vector<std::string>{"CueSheet.onFire[0] Ring", "CueSheet.onFire[1] GetAch 7",
                                            "CueSheet.opening.onCue[0] Open",
                                            "CueSheet.cues[1].onCue[0] GetAch 9"}));
}

}  // namespace
}  // namespace qh::test
