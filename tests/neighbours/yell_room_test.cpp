/*
 * Checks what a yell does to everything a room trigger lists: people, effects, sounds, dogs,
 * markers, bands, a valve and characters. The lists are filled before Load(), the yell comes after
 * it, and the result is read from the objects' state and the Counted() total. The room's
 * noiseCount turns true once the room has been counted, while on a dog or a valve the flag of the
 * same name turns false. Tests that loop over cases share one scene and one running total, so they
 * compare differences and clear their rooms away between passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "neighbours/neighbours_fixture.h"
#include "platform/kit/character_damage.h"

namespace qh::test {
namespace {

// What a scene binds to a death: here it only counts its calls.
class DeathListener : public Behaviour {
  QH_OBJECT(DeathListener, Behaviour)
 public:
  int calls = 0;
  void Heard() { ++calls; }
  // The string is the name AddListener() is given to bind this method, so the two must stay the
  // same.
  static void Describe(TypeBuilder<DeathListener>& t) { t.Operation("Heard", &DeathListener::Heard); }
};

struct YellRoomTest : NeighboursFixture {
  // Registers the listener type before any test body, or the SetUp() of a derived fixture, adds
  // one to an object.
  YellRoomTest() { RegisterType<DeathListener>(); }

  // A barking dog with the clips the yell needs.
  Dogs& Dog(const std::string& name) {
    // Dogs goes on last, when its Animation and AudioSource are already on the object. The tests
    // then reach both through dog.anim and dog.source, which are not assigned here.
    GameObject& o = Object(name);
    Animation& anim = o.AddComponent<Animation>();
    // Only Barking loops, so a dog left alone goes on barking while Eating and Death would run
    // out.
    anim.clips = {{"Barking", 1, true}, {"Eating", 2, false}, {"Death", 1, false}};
    Music(o, name + " barking");
    return o.AddComponent<Dogs>();
  }
  // Puts the dog straight into its dead state, flag and clip together, without going through
  // damage and without touching noiseCount. It dereferences dog.anim, so that must be set by then.
  void Kill(Dogs& dog) {
    dog.dead = true;
    dog.anim->Play("Death");
  }
  DeathListener& Listener(const std::string& name) { return Object(name).AddComponent<DeathListener>(); }
  NoiseSource& Marker(const std::string& name) { return Object(name).AddComponent<NoiseSource>(); }
  RockSound& Band(const std::string& name) {
    GameObject& o = Object(name);
    Music(o, name + " music");
    RockSound& band = o.AddComponent<RockSound>();
    // With a controller assigned, a total that stays put after DisableSound() can be put down to
    // the yell having silenced the band.
    band.gameController = controller;
    return band;
  }
};

TEST_F(YellRoomTest, APeoplesRoomCalmsItsPeopleEffectsAndSounds) {
  TriggerForYelling& room = YellRoom("flat", {0, 0, 0});
  Animator& a = Person("a");
  Animator& b = Person("b");
  // Left out of room.pers on purpose: the yell must reach the listed people only, not everyone in
  // the scene.
  Animator& neighbourNextDoor = Person("next door");
  room.pers = {&a, &b};
  GameObject& builder = Object("builder");
  // Tilted about all three axes, so the check can tell standing upright from a full reset: x and z
  // must go to 0 while the heading of 45 degrees stays.
  builder.transform().SetLocalEulerAngles({20, 45, 10});
  room.builder = &builder.transform();
  GameObject& notes = Object("notes");
  GameObject& smoke = Object("smoke");
  room.particles = {&notes, &smoke};
  GameObject& stereo = Object("stereo");
  AudioSource& music = Music(stereo);
  // This source has no clip and never played. Stopping it must do no harm and log no error.
  AudioSource& quiet = Object("quiet").AddComponent<AudioSource>();
  room.sounds = {&music, &quiet};
  Load();
  ASSERT_TRUE(music.isPlaying());

  YellIn(room);
  EXPECT_TRUE(a.GetBool("Easy"));
  EXPECT_TRUE(b.GetBool("Easy"));
  EXPECT_FALSE(neighbourNextDoor.GetBool("Easy"));
  EXPECT_EQ(a.GetCurrentStateName(0), "Calm");
  Vec3 upright = builder.transform().localEulerAngles();
  EXPECT_FLOAT_EQ(upright.x, 0);
  EXPECT_NEAR(upright.y, 45, 1e-3);
  EXPECT_FLOAT_EQ(upright.z, 0);
  EXPECT_FALSE(notes.activeSelf());
  EXPECT_FALSE(smoke.activeSelf());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());
  // The room is marked as counted although it lists nothing that adds to the total.
  EXPECT_TRUE(room.noiseCount);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(YellRoomTest, TheKindOfRoomDecidesWhoCalmsDown) {
  struct Case {
    Room room;
    bool peopleCalm;
    bool dogEats;
  };
  // Both kinds of room list the same person and the same dog, so only the room field can explain
  // the difference in who calms down.
  for (Case c : {Case{Room::Normal, true, false}, Case{Room::Dogs, false, true}}) {
    SCOPED_TRACE(c.room == Room::Dogs ? "dogs' room" : "people's room");
    TriggerForYelling& room = YellRoom("room", {0, 0, 0});
    room.room = c.room;
    Animator& person = Person("person");
    Dogs& dog = Dog("dog");
    room.pers = {&person};
    room.dogs = {&dog};
    // The total carries over from the previous pass, hence the difference below instead of an
    // absolute number.
    int before = Counted();
    Load();
    YellIn(room);
    EXPECT_EQ(person.GetBool("Easy"), c.peopleCalm);
    EXPECT_EQ(dog.anim->currentClip() == "Eating", c.dogEats);
    // In a people's room the dog is counted but keeps barking; being counted and being silenced
    // are separate effects.
    EXPECT_EQ(dog.source->isPlaying(), !c.dogEats);
    EXPECT_EQ(Counted() - before, 1) << "the dog is the room's noise source either way";
    // The scene goes inactive so that the next pass can add its objects and set their fields
    // before Load(). The extra frame lets the destruction take effect first.
    scene.SetActive(false);
    engine.Destroy(&room.gameObject());
    Frames(1);
  }
}

TEST_F(YellRoomTest, TheDogsFallSilentAndTheLivingOneEats) {
  TriggerForYelling& room = YellRoom("kennel", {0, 0, 0});
  room.room = Room::Dogs;
  Dogs& alive = Dog("alive");
  Dogs& dead = Dog("dead");
  room.dogs = {&alive, &dead};
  Load();
  // Killed after the load, so that the Death clip is what plays when the yell arrives.
  Kill(dead);
  YellIn(room);
  EXPECT_FALSE(alive.source->isPlaying());
  EXPECT_FALSE(dead.source->isPlaying());
  EXPECT_EQ(alive.anim->currentClip(), "Eating");
  EXPECT_EQ(dead.anim->currentClip(), "Death") << "a dead dog does not get up to eat";
}

// The yell adds one for each listed dog without looking at its flag, then leaves the flag false.
// Here one flag starts true and the other false, and the total is still 2.
TEST_F(YellRoomTest, DogsAreCountedByTheYellWhetherOrNotTheyCountedThemselves) {
  TriggerForYelling& room = YellRoom("kennel", {0, 0, 0});
  room.room = Room::Dogs;
  Dogs& hungry = Dog("hungry");
  Dogs& fed = Dog("fed");
  room.dogs = {&hungry, &fed};
  Load();
  fed.noiseCount = false;  // as if already counted
  YellIn(room);
  EXPECT_FALSE(hungry.noiseCount) << "its own feeding or death will count nothing now";
  EXPECT_FALSE(fed.noiseCount);
  EXPECT_EQ(Counted(), 2);
}

TEST_F(YellRoomTest, MarkersAreRemovedFromTheirObjectsAndEachCounted) {
  TriggerForYelling& room = YellRoom("flat", {0, 0, 0});
  NoiseSource& radio = Marker("radio");
  NoiseSource& drill = Marker("drill");
  // The yell destroys the NoiseSource components, so radio and drill must not be used after it.
  // The owning objects are held by Ref, taken while the markers still exist.
  Ref<GameObject> radioObject = &radio.gameObject();
  Ref<GameObject> drillObject = &drill.gameObject();
  room.noises = {&radio, &drill};
  Load();
  YellIn(room);
  EXPECT_EQ(Counted(), 2);
  // Only the component may go. Had the whole object been destroyed, the Ref would test false and
  // the lines below would have nothing to look at.
  ASSERT_TRUE(radioObject);
  ASSERT_TRUE(drillObject);
  EXPECT_FALSE(radioObject->GetComponent<NoiseSource>());
  EXPECT_FALSE(drillObject->GetComponent<NoiseSource>());
  EXPECT_TRUE(radioObject->activeSelf());
}

TEST_F(YellRoomTest, ABandIsSilencedForCountingButItsMusicOnlyStopsThroughTheSoundsList) {
  for (bool listedAsSound : {false, true}) {
    SCOPED_TRACE(listedAsSound ? "music listed" : "music not listed");
    TriggerForYelling& room = YellRoom("rehearsal", {0, 0, 0});
    RockSound& band = Band("band");
    AudioSource& music = *band.GetComponent<AudioSource>();
    room.rocks = {&band};
    // The band's own AudioSource is stopped only if it is also an entry of room.sounds; being in
    // room.rocks sets off and counts, nothing more.
    if (listedAsSound) room.sounds = {&music};
    int before = Counted();
    Load();
    YellIn(room);
    EXPECT_TRUE(band.off);
    EXPECT_EQ(Counted() - before, 1);
    EXPECT_EQ(music.isPlaying(), !listedAsSound);
    // Repeated calls after the yell must leave the total at one more than before, because the band
    // is already off.
    band.DisableSound(false);
    band.DisableSound(false);
    band.DisableSound(false);
    EXPECT_EQ(Counted() - before, 1) << "a silenced band does not count again when its drums break";
    scene.SetActive(false);
    engine.Destroy(&room.gameObject());
    engine.Destroy(&band.gameObject());
    Frames(1);
  }
}

TEST_F(YellRoomTest, TheValveIsCountedByTheYellWhetherOrNotItCountedItself) {
  for (bool countedBefore : {false, true}) {
    SCOPED_TRACE(countedBefore ? "closed before" : "still open");
    TriggerForYelling& room = YellRoom("laundry", {0, 0, 0});
    Valve& valve = Object("valve").AddComponent<Valve>();
    // True means the valve has yet to count itself. Both starting values must end as false with
    // exactly one added.
    valve.noiseCount = !countedBefore;
    room.valve = &valve;
    int before = Counted();
    Load();
    YellIn(room);
    EXPECT_FALSE(valve.noiseCount);
    EXPECT_EQ(Counted() - before, 1);
    scene.SetActive(false);
    engine.Destroy(&room.gameObject());
    Frames(1);
  }
}

TEST_F(YellRoomTest, TheFirstDeathListenerOfEachCharacterIsSwitchedOffAndEachCounted) {
  TriggerForYelling& room = YellRoom("gang", {0, 0, 0});
  DeathListener& first = Listener("first");
  DeathListener& second = Listener("second");
  CharacterDamage& thug = Object("thug").AddComponent<CharacterDamage>();
  // AddListener() answers with an error text, and an empty one means that the binding succeeded.
  ASSERT_EQ(thug.onDeath.AddListener(&first, "Heard"), "");
  ASSERT_EQ(thug.onDeath.AddListener(&second, "Heard"), "");
  CharacterDamage& silent = Object("silent").AddComponent<CharacterDamage>();  // no listeners at all
  // One count per character, not per listener: two listeners on the first and none on the second
  // give 2, the same as one each would.
  room.characters = {&thug, &silent};
  Load();
  YellIn(room);
  EXPECT_EQ(Counted(), 2) << "a character without listeners still counts";
  EXPECT_FALSE(thug.onDeath.ListenerEnabled(0));
  EXPECT_TRUE(thug.onDeath.ListenerEnabled(1));
  // Invoking the event proves that the switch works: the listener at index 0 stays silent, the one
  // at index 1 is still called.
  thug.onDeath.Invoke();
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

// Everything a room can list, to see the whole of the first count and that later yells only calm.
struct FullRoom : YellRoomTest {
  // The pointers are filled by SetUp() and point at objects of the scene, which the fixture does
  // not own through them.
  TriggerForYelling* room = nullptr;
  Animator* person = nullptr;
  GameObject* notes = nullptr;
  AudioSource* music = nullptr;
  void SetUp() override {
    room = &YellRoom("flat", {0, 0, 0});
    person = &Person("person");
    room->pers = {person};
    notes = &Object("notes");
    room->particles = {notes};
    music = &Music(Object("stereo"));
    room->sounds = {music};
    room->dogs = {&Dog("dog a"), &Dog("dog b")};
    room->noises = {&Marker("radio"), &Marker("drill"), &Marker("tv")};
    room->rocks = {&Band("band")};
    room->valve = &Object("valve").AddComponent<Valve>();
    CharacterDamage& thug = Object("thug").AddComponent<CharacterDamage>();
    EXPECT_EQ(thug.onDeath.AddListener(&Listener("l1"), "Heard"), "");
    CharacterDamage& thief = Object("thief").AddComponent<CharacterDamage>();
    EXPECT_EQ(thief.onDeath.AddListener(&Listener("l2"), "Heard"), "");
    room->characters = {&thug, &thief};
    // Loading comes last, when every list is complete, so the tests of this fixture start with a
    // yell at once.
    Load();
  }
};

TEST_F(FullRoom, TheFirstYellCountsEveryListedItemOnce) {
  YellIn(*room);
  // Two dogs, three markers, one band, one valve and two characters make 9. The person, the notes
  // and the music are calmed but add nothing.
  EXPECT_EQ(Counted(), 2 + 3 + 1 + 1 + 2);
  EXPECT_TRUE(room->noiseCount);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(FullRoom, AYellInACountedRoomCalmsAgainButCountsNothing) {
  YellIn(*room);
  int counted = Counted();
  // The room gets noisy again.
  person->SetBool("Easy", false);
  notes->SetActive(true);
  music->Play();
  YellIn(*room);
  EXPECT_TRUE(person->GetBool("Easy"));
  EXPECT_FALSE(notes->activeSelf());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(Counted(), counted);
}

TEST_F(FullRoom, WithoutAGameControllerTheRoomIsStillSilencedAndSaysWhy) {
  // Cleared after SetUp() has loaded the room, so only the yell itself meets the missing
  // controller.
  GameController::Instance = nullptr;
  YellIn(*room);
  EXPECT_EQ(Counted(), 0);
  EXPECT_TRUE(room->rocks[0]->off);
  EXPECT_FALSE(room->dogs[0]->noiseCount);
  // The room counts as done even though nothing could be added, so a later yell would only calm
  // it.
  EXPECT_TRUE(room->noiseCount);
  ASSERT_EQ(log.ErrorCount(), 1u);
  // The one error must carry the path of the room's object, so that the log shows which room it
  // was.
  EXPECT_NE(log.Lines().back().text.find("\"scene/flat\""), std::string::npos) << log.Lines().back().text;
}

TEST_F(YellRoomTest, LinkedTriggersCountTheRoomOnlyOnceAndOnlyOneWay) {
  struct Case {
    const char* name;
    bool aNamesB;
    bool aFirst;
    // With the link, a yell in A adds A's 2 and marks B as counted, so B's 3 are not added later.
    // A yell in B first adds 3 and leaves A open, which then adds 2, making 5.
    int counted;  // A lists two markers, B three
  };
  const Case cases[] = {
      {"A names B, A first", true, true, 2},
      {"A names B, B first", true, false, 5},
      {"no link, A first", false, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& flat = Object("flat");
    TriggerForYelling& a = YellRoom("a", {0, 0, 0});
    TriggerForYelling& b = YellRoom("b", {20, 0, 0});
    a.gameObject().SetParent(&flat);
    b.gameObject().SetParent(&flat);
    a.noises = {&Marker("a1"), &Marker("a2")};
    b.noises = {&Marker("b1"), &Marker("b2"), &Marker("b3")};
    if (c.aNamesB) a.second = &b;
    int before = Counted();
    Load();
    YellIn(c.aFirst ? a : b);
    YellIn(c.aFirst ? b : a);
    EXPECT_EQ(Counted() - before, c.counted);
    EXPECT_TRUE(a.noiseCount);
    EXPECT_TRUE(b.noiseCount);
    scene.SetActive(false);
    // Both triggers are children of the flat, so destroying the parent removes the pair.
    engine.Destroy(&flat);
    Frames(1);
  }
}

TEST_F(YellRoomTest, UnlinkedTriggersOfOneRoomEachCountTheirWholeLists) {
  // Both doorways of the flat list the same stereo; neither names the other, so each first yell counts it.
  TriggerForYelling& a = YellRoom("a", {0, 0, 0});
  TriggerForYelling& b = YellRoom("b", {20, 0, 0});
  NoiseSource& stereo = Marker("stereo");
  a.noises = {&stereo};
  b.noises = {&stereo, &Marker("tv")};
  Load();
  YellIn(b);
  EXPECT_EQ(Counted(), 2);
  EXPECT_EQ(engine.FindObjectOfType<NoiseSource>(), nullptr) << "both markers removed";
  // B's yell added 2, for the stereo and the tv. A's list still has its one entry, which brings
  // the total to 3.
  YellIn(a);
  EXPECT_EQ(Counted(), 3) << "the stereo's entry in A counts although its marker is gone";
}

TEST_F(YellRoomTest, AnUnsetListEntryIsNamedAndSkipped) {
  TriggerForYelling& room = YellRoom("kennel", {0, 0, 0});
  room.room = Room::Dogs;
  Dogs& dog = Dog("dog");
  RockSound& band = Band("band");
  CharacterDamage& thug = Object("thug").AddComponent<CharacterDamage>();
  room.dogs = {nullptr, &dog};
  room.rocks = {&band, nullptr};
  room.characters = {nullptr, nullptr, &thug};
  Load();
  YellIn(room);
  // The dog, the band and the thug make 3. The four null entries add nothing and do not stop the
  // entries after them.
  EXPECT_EQ(Counted(), 3) << "each set entry counts once";
  EXPECT_FALSE(dog.noiseCount);
  EXPECT_TRUE(band.off);
  for (const char* entry : {"dogs[0]", "rocks[1]", "characters[0]", "characters[1]"})
    EXPECT_EQ(log.Count(std::string("TriggerForYelling on \"scene/kennel\": ") + entry + " is not set"), 1u)
        << entry;
  // Exactly one error per null entry, with its list and index, and none for anything else.
  EXPECT_EQ(log.ErrorCount(), 4u);
}

}  // namespace
}  // namespace qh::test
