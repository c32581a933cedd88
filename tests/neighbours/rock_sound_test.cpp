/*
 * Drives a band's RockSound and its door's RockSoundInDoor in a running engine and checks the
 * music, the noise count and the error log. Broken drum pieces reach the band through DrumsBroken,
 * or a test calls DisableSound directly; both add to one damage counter that stops the music at a
 * threshold. The door tests put the player into a real trigger volume and watch the volume of that
 * same audio source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "neighbours/neighbours_fixture.h"
#include "neighbours/rock_sound.h"
#include "platform/breakable/breakable_object.h"
#include "platform/core/by_name.h"

namespace qh::test {
namespace {

struct RockSoundTest : NeighboursFixture {
  RockSound* band = nullptr;
  AudioSource* music = nullptr;
  RockSoundTest() {
    GameObject& o = Object("band");
    music = &Music(o, "rock");
    music->volume = 0.5f;
    band = &o.AddComponent<RockSound>();
    band->gameController = controller;
  }
  // A breakable drum piece wired to the band; nothing else knows about it.
  BreakableObject& DrumPiece(const std::string& name) {
    GameObject& o = Object(name);
    o.AddComponent<MeshRenderer>();
    BreakableObject& piece = o.AddComponent<BreakableObject>();
    o.AddComponent<DrumsBroken>().rs = band;
    return piece;
  }
};

TEST_F(RockSoundTest, TheFifthBrokenDrumPieceSilencesAndCountsTheBand) {
  struct Case {
    int pieces;
    bool off;
    int counted;
  };
  // A drum piece adds 0.5 against a threshold of 2.5: four pieces reach 2.0 and the music plays
  // on, five reach 2.5 exactly, and with seven the last two change nothing.
  for (Case c : {Case{4, false, 0}, Case{5, true, 1}, Case{7, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.pieces) + " pieces");
    std::vector<BreakableObject*> pieces;
    for (int i = 0; i < c.pieces; ++i)
      pieces.push_back(&DrumPiece("drum " + std::to_string(i)));
    band->counter = 0;
    band->off = false;
    // The controller's count carries over between cases and would read 2 after the seven-piece
    // one; the difference isolates this round.
    int before = Counted();
    Load();
    // The five-piece case leaves the music stopped, so playback is started by hand before the
    // pieces break.
    music->Play();
    for (BreakableObject* piece : pieces)
      piece->Break();
    EXPECT_EQ(band->off, c.off);
    EXPECT_EQ(Counted() - before, c.counted);
    EXPECT_EQ(music->isPlaying(), !c.off);
    EXPECT_FLOAT_EQ(band->counter, c.off ? 2.5f : 2.f) << "a silenced band takes no more damage";
    scene.SetActive(false);
    for (BreakableObject* piece : pieces)
      engine.Destroy(&piece->gameObject());
    Frames(1);
  }
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(RockSoundTest, OtherDamageWeighsTwiceADrumPiece) {
  Load();
  // Passing false means damage other than a drum piece and adds 1.0: two calls give 2.0, and one
  // piece's 0.5 then reaches 2.5.
  band->DisableSound(false);
  band->DisableSound(false);
  EXPECT_FALSE(band->off) << "2 of 2.5";
  band->DisableSound(true);
  EXPECT_TRUE(band->off);
  EXPECT_EQ(Counted(), 1);
}

TEST_F(RockSoundTest, TheSceneSetThresholdIsTheOneThatCounts) {
  band->needValue = 1;
  Load();
  band->DisableSound(true);
  EXPECT_FALSE(band->off);
  band->DisableSound(true);
  EXPECT_TRUE(band->off) << "reaching the threshold exactly is enough";
  EXPECT_EQ(Counted(), 1);
}

TEST_F(RockSoundTest, TheBrokeMessageByNameReachesTheBand) {
  BreakableObject& piece = DrumPiece("snare");
  Load();
  // Sends the message without breaking the piece, so the name alone has to connect DrumsBroken to
  // the band.
  EXPECT_EQ(SendMessage(piece.gameObject(), "Broke"), 1);
  EXPECT_FLOAT_EQ(band->counter, 0.5f);
}

TEST_F(RockSoundTest, ADrumPieceOfNoBandBreaksQuietly) {
  BreakableObject& piece = DrumPiece("loose");
  // A piece without a band is a valid setup, so unlike a missing controller it logs nothing.
  piece.GetComponent<DrumsBroken>()->rs = nullptr;
  Load();
  piece.Break();
  EXPECT_FLOAT_EQ(band->counter, 0);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(RockSoundTest, ABandWithoutItsControllerIsSilencedAndSaysWhy) {
  band->gameController = nullptr;
  Load();
  // Five steps of 0.5 reach the threshold; the music must stop even with no controller to count
  // it.
  for (int i = 0; i < 5; ++i)
    band->DisableSound(true);
  EXPECT_TRUE(band->off);
  EXPECT_FALSE(music->isPlaying());
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines().back().text.find("gameController"), std::string::npos) << log.Lines().back().text;
}

// The band plays on the larger-x side of its door's trigger (at the origin, x -1..1).
struct BandDoorTest : RockSoundTest {
  RockSoundInDoor* door = nullptr;
  BandDoorTest() {
    GameObject& o = Object("door");
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 4, 2};
    door = &o.AddComponent<RockSoundInDoor>();
    door->rockSource = music;
  }
};

TEST_F(BandDoorTest, TheMusicIsLouderAtTheDoorOnlyFromTheBandsSideAndWhilePlaying) {
  struct Case {
    const char* name;
    float enterX, leaveX;
    bool playing;
    float atDoor, afterLeaving;
  };
  // The base volume 0.5 plus the offset 0.5 gives 1.0 at the door. The x position on entry decides
  // the side, and leaving by the far side keeps the raised volume. Entering from the far side and
  // leaving by the band's side must give 0.5, not 0: nothing was added, so nothing is taken off.
  const Case cases[] = {
      {"from the band's side and back", 0.5f, 3, true, 1.0f, 0.5f},
      {"from the far side and back", -0.5f, -3, true, 0.5f, 0.5f},
      {"from the band's side, out the far side", 0.5f, -3, true, 1.0f, 1.0f},
      {"from the far side, out the band's side", -0.5f, 3, true, 0.5f, 0.5f},
      {"a silenced band", 0.5f, 3, false, 0.5f, 0.5f},
  };
  Load();
  EXPECT_FLOAT_EQ(door->offsetVolume, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    music->volume = 0.5f;
    door->change = false;
    if (c.playing)
      music->Play();
    else
      music->Stop();
    WalkTo({c.enterX, 0, 0});
    // Longer than the one-second glide, so the volume has settled and change is false again.
    Wait(1.2, 0.05);
    EXPECT_FLOAT_EQ(music->volume, c.atDoor);
    EXPECT_FALSE(door->change);
    WalkTo({c.leaveX, 0, 0});
    Wait(1.2, 0.05);
    EXPECT_FLOAT_EQ(music->volume, c.afterLeaving);
    EXPECT_FALSE(door->change);
    WalkTo(kHallway);
  }
}

TEST_F(BandDoorTest, TheVolumeGlidesAndArrivesWithinASecond) {
  Load();
  WalkTo({0.5f, 0, 0});
  ASSERT_TRUE(door->change);
  EXPECT_FLOAT_EQ(door->target, 1.0f);
  EXPECT_NEAR(door->timer, engine.time().time, 0.05) << "the change began at the contact";
  Wait(0.3, 0.05);
  EXPECT_GT(music->volume, 0.5f);
  EXPECT_LT(music->volume, 1.0f);
  // With the 0.3 before, this makes 1.02 seconds of waiting, just past the end of the glide.
  Wait(0.72, 0.02);
  EXPECT_FLOAT_EQ(music->volume, 1.0f) << "one second after the change began";
}

TEST_F(BandDoorTest, ADoorWithoutItsBandIsNamedInTheLog) {
  door->rockSource = nullptr;
  Load();
  WalkTo({0.5f, 0, 0});
  Wait(1);
  // Walking in and staying for a second gives one error in total, not one per frame.
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines().back().text.find("rockSource"), std::string::npos) << log.Lines().back().text;
}

}  // namespace
}  // namespace qh::test
