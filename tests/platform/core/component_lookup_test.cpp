// Finding components by class (reflected classes by their table, anything else by the language's cast) and
// the frame's phases over the engine systems that take part in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/test_support.h"

namespace qh::test {
namespace {

// Something a component can be besides its reflected classes.
struct Noisy {
  virtual ~Noisy() = default;
  virtual int Loudness() const = 0;
};

class Lamp : public Behaviour {
  QH_OBJECT(Lamp, Behaviour)
 public:
  static void Describe(TypeBuilder<Lamp>&) {}
};

class DeskLamp : public Lamp {
  QH_OBJECT(DeskLamp, Lamp)
 public:
  static void Describe(TypeBuilder<DeskLamp>&) {}
};

// A subclass with no table of its own: it reads as a Lamp to the reflection, and is a BuzzingLamp in C++.
class BuzzingLamp : public Lamp, public Noisy {
 public:
  int Loudness() const override { return 3; }
};

class Radio : public Behaviour, public Noisy {
  QH_OBJECT(Radio, Behaviour)
 public:
  int Loudness() const override { return 7; }
  static void Describe(TypeBuilder<Radio>&) {}
};

using ComponentLookup = EngineFixture;

TEST_F(ComponentLookup, ClassesAreFoundByTheirBasesAndInterfacesAsTheLanguageSees) {
  GameObject& o = engine.CreateObject("o");
  Radio& radio = o.AddComponent<Radio>();
  auto& buzzing = o.AddComponent<BuzzingLamp>();
  DeskLamp& desk = o.AddComponent<DeskLamp>();

  EXPECT_EQ(o.GetComponent<Lamp>(), &buzzing) << "the first lamp in order, whatever its own class";
  EXPECT_EQ(o.GetComponent<DeskLamp>(), &desk) << "a base does not answer for a derived class";
  EXPECT_EQ(o.GetComponent<BuzzingLamp>(), &buzzing) << "a class without a table of its own is still found";
  EXPECT_EQ(o.GetComponent<Noisy>(), static_cast<Noisy*>(&radio));
  EXPECT_EQ(o.GetComponents<Noisy>().size(), 2u);
  EXPECT_EQ(o.GetComponents<Lamp>(), (std::vector<Lamp*>{&buzzing, &desk}));
  EXPECT_EQ(o.GetComponent<Behaviour>(), &radio);
  EXPECT_EQ(o.GetComponent<Component>(), &o.transform());

  GameObject& child = engine.CreateObject("child", &o);
  DeskLamp& lower = child.AddComponent<DeskLamp>();
  EXPECT_EQ(child.transform().GetComponentInParent<Radio>(), &radio);
  EXPECT_EQ(o.transform().GetComponentsInChildren<DeskLamp>(), (std::vector<DeskLamp*>{&desk, &lower}));
  EXPECT_EQ(engine.FindObjectsOfType<Noisy>().size(), 2u);
  EXPECT_EQ(ComponentAs<Radio>(nullptr), nullptr);
}

// Notes each phase it is called for, under its name.
struct PhaseLog : EngineSystem {
  std::string name;
  std::vector<std::string>* log;
  PhaseLog(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void BeginFrame() override { log->push_back(name + ".Begin"); }
  void EndFrame() override { log->push_back(name + ".End"); }
};
struct Silent : EngineSystem {
  int fixedSteps = 0;
  void FixedStep(float) override { ++fixedSteps; }
};

TEST_F(ComponentLookup, SystemsKeepTheirOrderInEveryPhaseTheyTakePartIn) {
  std::vector<std::string> calls;
  engine.AddSystem<PhaseLog>("a", &calls);
  Silent& silent = engine.AddSystem<Silent>();
  engine.AddSystem<PhaseLog>("b", &calls);
  for (int frame = 0; frame < 3; ++frame) {
    calls.clear();
    engine.RunFrame(FrameTime::kFixedDeltaTime);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Begin", "b.Begin", "a.End", "b.End"})) << "frame " << frame;
  }
  EXPECT_EQ(silent.fixedSteps, 3) << "leaving out the other phases keeps it in the one it takes part in";

  // One added after the phases have learnt who leaves them out still joins each of them, last.
  engine.AddSystem<PhaseLog>("c", &calls);
  calls.clear();
  engine.RunFrame(FrameTime::kFixedDeltaTime);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Begin", "b.Begin", "c.Begin", "a.End", "b.End", "c.End"}));
}

}  // namespace
}  // namespace qh::test
