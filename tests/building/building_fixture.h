#pragma once
// Small scenes for the doors, the room switch and the tween: a player that walks in and out of trigger
// volumes through the real physics world, hinged doors with their markers, flats with contents, and a probe
// that records the tween's messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/enable_objects.h"
#include "building/o_tween.h"
#include "building/rotate_door.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/scene/assets.h"

namespace qh::test {

// Receives a tween's messages and notes each with the real time it came at.
class TweenProbe : public Behaviour {
  QH_OBJECT(TweenProbe, Behaviour)
 public:
  struct Heard {
    std::string message;
    double at = 0;
    Value value;
  };
  std::vector<Heard> heard;

  void Began() { Note("Began", {}); }
  void Ended() { Note("Ended", {}); }
  void Moved(float f) { Note("Moved", Value(f)); }
  void Moved2(Vec2 v) { Note("Moved2", Value(v)); }
  void Moved3(Vec3 v) { Note("Moved3", Value(v)); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const Heard& h : heard)
      out.push_back(h.message);
    return out;
  }
  const Heard* Last(const std::string& message) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }
  size_t Count(const std::string& message) const {
    size_t n = 0;
    for (const Heard& h : heard)
      n += h.message == message;
    return n;
  }

  static void Describe(TypeBuilder<TweenProbe>& t) {
    t.Operation("Began", &TweenProbe::Began)
        .Operation("Ended", &TweenProbe::Ended)
        .Operation("Moved", &TweenProbe::Moved)
        .Operation("Moved2", &TweenProbe::Moved2)
        .Operation("Moved3", &TweenProbe::Moved3);
  }

 private:
  void Note(const char* message, Value value) {
    heard.push_back({message, engine().time().realtimeSinceStartup, std::move(value)});
  }
};

// A hinged door: the leaf, its closed marker at `closedYaw` and its open one at `openYaw`, a trigger volume
// round it, and the flat behind it when given.
struct HingedDoor {
  RotateDoor* door = nullptr;
  Transform* leaf = nullptr;
  Transform* closed = nullptr;
  Transform* open = nullptr;
};

struct BuildingFixture : BuiltSceneFixture {
  GameObject* playerObject = nullptr;
  Transform* player = nullptr;

  BuildingFixture() { RegisterType<TweenProbe>(); }

  // A player far from every volume.
  Transform& AddPlayer() {
    playerObject = &Object("player");
    playerObject->tag = "Player";
    player = &playerObject->transform();
    player->SetPosition(Away());
    playerObject->AddComponent<SphereCollider>().radius = 0.2f;
    playerObject->AddComponent<Rigidbody>().isKinematic = true;  // trigger calls need a body on one side
    return *player;
  }
  static Vec3 Away() { return {0, 0, -100}; }

  // Moves the player in one step and lets the physics world see it.
  void WalkTo(Vec3 p) {
    player->SetPosition(p);
    Frames(2, 0.02);
  }

  HingedDoor Hinged(const std::string& name, Vec3 at, float closedYaw = 0, float openYaw = 90) {
    HingedDoor h;
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    BoxCollider& volume = o.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {3, 3, 3};
    GameObject& leaf = Object("leaf", &o);
    leaf.transform().SetLocalEulerAngles({0, closedYaw, 0});
    GameObject& a = Object("a", &o);
    a.transform().SetLocalEulerAngles({0, closedYaw, 0});
    GameObject& b = Object("b", &o);
    b.transform().SetLocalEulerAngles({0, openYaw, 0});
    h.door = &o.AddComponent<RotateDoor>();
    h.leaf = &leaf.transform();
    h.closed = &a.transform();
    h.open = &b.transform();
    h.door->door = h.leaf;
    h.door->a = h.closed;
    h.door->b = h.open;
    h.door->speed = 2;
    return h;
  }

  // A flat behind a front door that opens and closes with the player's presence; its contents are one object.
  struct Flat {
    EnableObjects* room = nullptr;
    HingedDoor front;
    GameObject* contents = nullptr;
  };
  Flat AddFlat(const std::string& name, Vec3 doorAt, bool start = false) {
    Flat f;
    f.front = Hinged(name + "-door", doorAt);
    f.front.door->frontDoor = true;
    f.front.door->openByTrigger = true;
    f.front.door->closeByTrigger = true;
    GameObject& o = Object(name);
    f.room = &o.AddComponent<EnableObjects>();
    f.contents = &Object("contents", &o);
    f.contents->SetActive(start);
    f.room->gos = {f.contents, nullptr};  // an unset entry is skipped
    f.room->door = f.front.door;
    f.room->startEnable = start;
    f.front.door->enableObjects = f.room;
    return f;
  }

  // Runs frames until the door has finished turning, at most `seconds`.
  void Settle(const RotateDoor& door, double seconds = 5) {
    for (double t = 0; t < seconds && (door.opening || door.closing); t += 0.05)
      Frames(1, 0.05);
  }

  AudioClip& Clip(const std::string& name, float length = 1) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->length = length;
    return static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
  }
  int Played(const std::string& clip) { return AudioSystem::Of(engine).PlayCount(clip); }
};

}  // namespace qh::test
