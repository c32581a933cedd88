/*
 * Plays through a keypad, a phone, a photo, a ladder and a bomb in a running engine and checks
 * what the player would see, hear and unlock. PuzzlesTest adds a GameController to the building
 * fixture, and the phone, ladder and bomb fixtures derive from it to build and wire their item in
 * the constructor. A test completes the setup, calls Load, and then drives the item through its
 * public methods. Delays are pinned by looking just before and just after they end, with Wait
 * moving time on in between. Results are read from object states, Played counts and analytics
 * events.
 */
#include <gtest/gtest.h>

#include "building/building_fixture.h"
#include "items/atomic_bomb.h"
#include "items/code_panel.h"
#include "items/keys.h"
#include "items/ladder_up.h"
#include "items/phone_panel.h"
#include "items/photo_obj.h"
#include "platform/animation/camera_shaker.h"
#include "platform/kit/camera_control.h"
#include "platform/render/render_state.h"
#include "progress/game_controller.h"
#include "progress/game_over.h"

namespace qh::test {
namespace {

struct PuzzlesTest : BuildingFixture {
  GameController* controller = nullptr;
  PuzzlesTest() { controller = &Object("gc").AddComponent<GameController>(); }
};

TEST_F(PuzzlesTest, WithoutPapersTheKeypadTakesItsDefaultCodeAndOnceSolvedOnlyOpensItsDoor) {
  AddPlayer();
  Flat flat = AddFlat("zombie", {0, 0, 0});
  // Both trigger flags are off so that walking up to the door cannot be what opens it.
  flat.front.door->openByTrigger = false;
  flat.front.door->closeByTrigger = false;
  GameObject& wall = Object("keypad");
  wall.AddComponent<BoxCollider>();
  CodePanel& keypad = wall.AddComponent<CodePanel>();
  keypad.door = flat.front.door;
  keypad.codePanel = &Object("panel");
  keypad.codePanel->SetActive(false);
  GameObject& hidden = Object("hidden");
  // The zombie starts under a switched-off parent, so solving the keypad has to move it under the
  // flat's contents before it can be active in the scene.
  hidden.SetActive(false);
  GameObject& zombie = Object("zombie", &hidden);
  zombie.transform().SetPosition({3, 0, -4});
  keypad.zombie = &zombie;
  keypad.needEnable = flat.contents;
  Load();
  WalkTo({0, 0, 0.5});
  keypad.Use();
  EXPECT_TRUE(keypad.codePanel->activeSelf());
  // The test sets no code and places no papers, so 0001 is accepted as the default. Each digit
  // goes in through its own Number call.
  for (const char* digit : {"0", "0", "0", "1"})
    keypad.Number(digit);
  keypad.OK();
  EXPECT_TRUE(keypad.open);
  EXPECT_FALSE(keypad.codePanel->activeSelf());
  EXPECT_EQ(zombie.parent(), flat.contents);
  EXPECT_TRUE(NearlyEqual(zombie.transform().position(), Vec3{3, 0, -4})) << "keeps its place in the world";
  EXPECT_TRUE(flat.front.door->opening);
  // The door settles open and then settles closed, so that opening can be true again at the end
  // only because the second Use started it.
  Settle(*flat.front.door);
  flat.front.door->Close();
  Settle(*flat.front.door);
  keypad.Use();
  EXPECT_FALSE(keypad.codePanel->activeSelf()) << "no keypad once solved";
  EXPECT_TRUE(flat.front.door->opening);
}

// Builds a phone whose sounds have distinctly named clips, so that Played tells which stage of a
// call was reached. The dial tone is an AudioSource of its own, while the click, ringing and busy
// sounds are plain clips.
struct PhoneTest : PuzzlesTest {
  PhonePanel* phone = nullptr;
  GameObject* panel = nullptr;
  PhoneTest() {
    GameObject& o = Object("phone");
    o.AddComponent<BoxCollider>();
    AudioSource& tone = o.AddComponent<AudioSource>();
    // Without this the tone would start with the scene, and a count of one after Use would prove
    // nothing.
    tone.playOnAwake = false;
    tone.clip = &Clip("dial-tone", 30);
    phone = &o.AddComponent<PhonePanel>();
    phone->gudokStart = &tone;
    phone->click = &Clip("click");
    phone->dozvon = &Clip("ringing");
    phone->zanyato = &Clip("busy");
    panel = &Object("keypad");
    // The matrix test reads this Image's colour to tell the matrix call from an ordinary one.
    panel->AddComponent<Image>();
    panel->SetActive(false);
    phone->phonePanel = panel;
  }
  // Passes each digit as a one-character string. Nothing here advances time, so after Dial("12")
  // the pause runs from the 2 with no gap before it.
  void Dial(const char* digits) {
    for (const char* d = digits; *d; ++d)
      phone->PlusNumber(std::string(1, *d));
  }
};

// The third digit comes 1.25 s after the second. At 2.5 s after the second nothing has rung, yet
// at 1.75 s after the third it has, so the pause is measured from the latest digit.
TEST_F(PhoneTest, TwoDigitsRingAfterTheirPauseThenBusyThenHangUpAndALaterDigitRestartsThePause) {
  Load();
  phone->Use();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Played("dial-tone"), 1);
  Dial("1");
  Wait(3);
  EXPECT_EQ(Played("ringing"), 0) << "one digit rings nothing";
  Dial("2");
  Wait(1.25);
  Dial("3");
  Wait(1.25);
  EXPECT_EQ(Played("ringing"), 0) << "the third digit started the wait again";
  Wait(0.5);
  EXPECT_EQ(Played("ringing"), 1);
  EXPECT_TRUE(phone->ring);
  Dial("4");
  EXPECT_EQ(phone->currentNumber, "123") << "digits are ignored while it rings";
  // The ringing has given way to the busy sound by 9 s, and 5 s later the phone has hung up by
  // itself: the panel is closed and ring is cleared.
  Wait(9);
  EXPECT_EQ(Played("busy"), 1);
  Wait(5);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(phone->ring);
  EXPECT_TRUE(phone->bc->enabled());
}

// The pause started by the second digit is not called off by Cancel, so the phone rings at 1.5 s
// although the number is empty by then.
TEST_F(PhoneTest, CancelDuringTheWaitClearsTheNumberButTheCallStillRings) {
  Load();
  phone->Use();
  Dial("12");
  phone->Cancel(0);
  EXPECT_EQ(phone->currentNumber, "");
  Wait(1.5);
  EXPECT_EQ(Played("ringing"), 1);
}

TEST_F(PhoneTest, TheMatrixPhoneChangesItsRoomAndCountsItsNoiseSourceOnlyTheFirstTime) {
  phone->matrix = true;
  GameObject& wall = Object("wall");
  MeshRenderer& walls = wall.AddComponent<MeshRenderer>();
  phone->inMatrix = {&walls};
  auto material = std::make_unique<Material>();
  material->name = "matrix";
  // The asset store takes ownership of the material. Add returns a reference to a more general
  // type, hence the cast back to Material.
  phone->tumbaMatrix = &static_cast<Material&>(AssetStore::Of(engine).Add("material", std::move(material)));
  GameObject& lamp = Object("lamp");
  GameObject& rain = Object("rain");
  rain.SetActive(false);
  phone->disableObj = &lamp;
  phone->enableObj = {&rain};
  // Unlike the dial tone, this source is left to play on awake and loops, so its silence after Use
  // shows that the phone stopped it.
  AudioSource& tv = Object("tv").AddComponent<AudioSource>();
  tv.clip = &Clip("tv", 30);
  tv.loop = true;
  phone->source = &tv;
  Load();
  phone->Use();
  EXPECT_EQ(controller->eliminatedNoiseSourcesCount, 1);
  // The matrix call makes the panel opaque black and plays the busy sound at once in place of the
  // dial tone. The next Use gives alpha 0.39 and the tone.
  EXPECT_EQ(panel->GetComponent<Image>()->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(walls.sharedMaterial.get(), phone->tumbaMatrix.get());
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_TRUE(rain.activeSelf());
  EXPECT_FALSE(tv.isPlaying());
  EXPECT_EQ(Played("busy"), 1);
  EXPECT_EQ(Played("dial-tone"), 0);
  phone->ClosePanel();
  phone->Use();
  // The count stays at 1: a second Use of the same phone must not eliminate another noise source.
  EXPECT_EQ(controller->eliminatedNoiseSourcesCount, 1);
  EXPECT_EQ(panel->GetComponent<Image>()->color, (Color{0, 0, 0, 0.39f}));
  EXPECT_EQ(Played("dial-tone"), 1) << "afterwards an ordinary phone";
}

TEST_F(PuzzlesTest, TheKillerComesWhenHisPhotoIsClosedAndTheDoorSoundsOnlyAfterTheFirstLook) {
  GameObject& o = Object("photo");
  o.AddComponent<BoxCollider>();
  AudioSource& source = o.AddComponent<AudioSource>();
  source.playOnAwake = false;
  PhotoObj& photo = o.AddComponent<PhotoObj>();
  photo.source = &source;
  photo.door = &Clip("door");
  photo.photoPanel = &Object("viewer");
  photo.photo = &Object("picture", photo.photoPanel.get());
  photo.photoPanel->SetActive(false);
  photo.photo->SetActive(false);
  GameObject& killer = Object("killer");
  killer.SetActive(false);
  photo.killer = &killer;
  Load();
  photo.Use();
  EXPECT_TRUE(photo.photo->activeSelf());
  EXPECT_FALSE(killer.activeSelf()) << "not when it is opened";
  // The door sound is delayed: silent at 0.25 s after Use, heard by 0.5 s.
  Wait(0.25);
  EXPECT_EQ(Played("door"), 0);
  Wait(0.25);
  EXPECT_EQ(Played("door"), 1);
  photo.ClosePhoto();
  EXPECT_TRUE(killer.activeSelf());
  EXPECT_TRUE(photo.col->enabled());
  photo.Use();
  // One second is longer than the delay of the first look, so an unchanged count means that no
  // second sound is coming. The analytics event is also sent once for the two looks.
  Wait(1);
  EXPECT_EQ(Played("door"), 1);
  EXPECT_EQ(analytics.Count("Open Killer Photo"), 1u);
}

// Sets up a climb along three markers: the foot at height 0, the top at height 3 with the view
// tilted by -60 degrees, and the place to step off at {1, 3.2, 1}.
struct LadderTest : PuzzlesTest {
  LadderUp* ladder = nullptr;
  Rigidbody* body = nullptr;
  CameraControl* look = nullptr;
  LadderTest() {
    GameObject& climber = Object("climber");
    body = &climber.AddComponent<Rigidbody>();
    // Kinematic, so that gravity does not pull the climber down while the ladder moves it.
    body->isKinematic = true;
    // Not zero on purpose: it shows that a refused Use leaves the drag alone, and that a finished
    // climb sets it to 0 and does not restore it.
    body->drag = 3;
    look = &Object("camera", &climber).AddComponent<CameraControl>();
    look->transform().SetLocalPosition({0, 1.6f, 0});
    GameObject& o = Object("ladder");
    ladder = &o.AddComponent<LadderUp>();
    ladder->player = &climber;
    ladder->cam = look;
    ladder->plA = &Object("foot").transform();
    ladder->plA->SetPosition({0, 0, 1});
    ladder->plB = &Object("top").transform();
    ladder->plB->SetPosition({0, 3, 1});
    ladder->plB->SetRotation(Quat::Euler({-60, 0, 0}));
    ladder->plC = &Object("off").transform();
    ladder->plC->SetPosition({1, 3.2f, 1});
    ladder->source = &o.AddComponent<AudioSource>();
    ladder->step = {&Clip("step")};
  }
};

TEST_F(LadderTest, WithoutTheKeyTheLadderDoesNothingAndShowsItIsLocked) {
  Load();
  EXPECT_EQ(ladder->ReticleShown(), Reticle::LockedLadder);
  ladder->Use();
  EXPECT_FALSE(ladder->start);
  EXPECT_TRUE(look->enabled());
  EXPECT_EQ(body->drag, 3);
}

TEST_F(LadderTest, TheClimbHoldsThePlayerForItsFourStagesWithFiveStepsAndGivesTheViewBack) {
  // The key is a static flag and not a field of the ladder, so it is set here without any key
  // object in the scene.
  KeyManager::keyHave = true;
  Load();
  EXPECT_EQ(ladder->ReticleShown(), Reticle::Ladder);
  // Any view differing from the top marker's tilt will do; the climb must return exactly this one,
  // within 0.01 degrees.
  look->transform().SetRotation(Quat::Euler({10, 30, 0}));
  const Quat before = look->transform().rotation();
  ladder->Use();
  EXPECT_FALSE(look->enabled());
  double elapsed = 0;
  // The drag is checked before each frame, so it must hold from Use until the climb ends. The 10 s
  // limit ends the loop if start never clears.
  while (ladder->start && elapsed < 10) {
    EXPECT_EQ(body->drag, LadderUp::kClimbDrag);
    Frames(1, 1.0 / 60);
    elapsed += 1.0 / 60;
  }
  // The four stages add up to about 2.83 s; the tolerance of 0.1 s is six of these frames.
  EXPECT_NEAR(elapsed, 1.0 / 3 + 1 + 1 + 0.5, 0.1);
  EXPECT_EQ(ladder->stepCount, 5);
  EXPECT_EQ(Played("step"), 5);
  EXPECT_EQ(body->drag, 0) << "whatever it was before";
  EXPECT_TRUE(look->enabled());
  EXPECT_LT(Quat::Angle(look->transform().rotation(), before), 0.01f);
  EXPECT_TRUE(NearlyEqual(ladder->player->transform().position(), Vec3{1, 3.2f, 1}));
}

// Wires a bomb with its panel and buttons, the world it switches off, the white panel and the
// game-over screen. The bomb panel is left active, so a test can insert keys without OpenPanel.
struct BombTest : PuzzlesTest {
  AtomicBomb* bomb = nullptr;
  GameObject* world = nullptr;
  GameObject* endPanel = nullptr;
  BombTest() {
    GameObject& o = Object("bomb");
    o.AddComponent<BoxCollider>();
    // The blast has its own source on the bomb, apart from the one for the panel's sounds.
    AudioSource& blast = o.AddComponent<AudioSource>();
    blast.playOnAwake = false;
    blast.clip = &Clip("blast", 5);
    bomb = &o.AddComponent<AtomicBomb>();
    bomb->source = &Object("panel-sound").AddComponent<AudioSource>();
    bomb->beep = &Clip("beep");
    bomb->pick = &Clip("armed");
    bomb->bombPanel = &Object("panel");
    bomb->btnOn = &Object("on", bomb->bombPanel.get());
    bomb->btnOff = &Object("off", bomb->bombPanel.get());
    world = &Object("f1");
    bomb->disable = {world};
    bomb->whitePanel = &Object("white");
    bomb->whitePanel->SetActive(false);
    GameObject& win = Object("win");
    GameOver1& over = win.AddComponent<GameOver1>();
    endPanel = &Object("game-over");
    endPanel->SetActive(false);
    over.gameOverGui = endPanel;
    over.scoreTxt = &Object("score").AddComponent<Text>();
    over.text = &Object("message").AddComponent<Text>();
    bomb->go1 = &over;
    Object("camera").AddComponent<CameraShaker>();
  }
  // Makes a pick-up wired to the bomb, so that its Use raises keyCounter. Call it before Load, so
  // that the key is loaded with the scene.
  TakeBombKey& Key(const std::string& name) {
    TakeBombKey& key = Object(name).AddComponent<TakeBombKey>();
    key.ab = bomb;
    return key;
  }
};

TEST_F(BombTest, AKeyIsCountedOnceAndEachHoleTakesOnlyASpareKey) {
  TakeBombKey& first = Key("key-1");
  TakeBombKey& second = Key("key-2");
  Load();
  first.Use();
  first.Use();
  EXPECT_EQ(bomb->keyCounter, 1);
  // True means the first hole and false the second. With one key collected and one hole filled no
  // key is spare, so the second hole stays empty until another is picked up.
  bomb->InsertKey(true);
  EXPECT_TRUE(bomb->firstKeyHole);
  bomb->InsertKey(false);
  EXPECT_FALSE(bomb->secondKeyHole) << "the one key is in the other hole";
  second.Use();
  bomb->InsertKey(false);
  EXPECT_TRUE(bomb->secondKeyHole);
  EXPECT_TRUE(bomb->startAnnihilation);
  EXPECT_TRUE(bomb->animMove);
  bomb->ClosePanel();
  EXPECT_TRUE(bomb->bombPanel->activeSelf()) << "not while the keys turn";
}

TEST_F(BombTest, FromTheArmedPressTheEndTakesFourteenPointOneSecondsOfRealTimeEvenWithTimeStopped) {
  // Sets the count directly and skips the pick-ups. The holes are then filled second first, which
  // shows that the order does not matter.
  bomb->keyCounter = 2;
  Load();
  bomb->OpenPanel();
  bomb->InsertKey(false);
  bomb->InsertKey(true);
  Wait(0.75);
  EXPECT_TRUE(bomb->animMove) << "armed 0.3 + 0.5 s after the second key";
  Wait(0.25);
  EXPECT_FALSE(bomb->animMove);
  EXPECT_TRUE(bomb->btnOn->activeSelf());
  // From here the game's clock all but stands still, so the steps below can come on time only if
  // they are counted in real seconds.
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  bomb->OnBtnSound();
  EXPECT_EQ(Played("beep"), 1) << "the beep, and the achievement with it, at the press";
  EXPECT_FALSE(bomb->bombPanel->activeSelf());
  bomb->OpenPanel();
  EXPECT_FALSE(bomb->bombPanel->activeSelf()) << "the bomb no longer opens";
  // Counted from the press: the world is still there at 10.25 s and gone with the blast at 10.75
  // s, the white panel shows by 11.25 s, and the end screen is absent at 14 s and present at 14.25
  // s.
  Wait(10.25);
  EXPECT_TRUE(world->activeSelf());
  Wait(0.5);
  EXPECT_FALSE(world->activeSelf());
  EXPECT_EQ(Played("blast"), 1);
  Wait(0.5);
  EXPECT_TRUE(bomb->whitePanel->activeSelf());
  Wait(2.75);
  EXPECT_FALSE(endPanel->activeSelf());
  EXPECT_EQ(analytics.Count("Annihilation GameOver"), 0u);
  Wait(0.25);
  EXPECT_TRUE(endPanel->activeSelf());
  EXPECT_EQ(analytics.Count("Annihilation GameOver"), 1u);
  bomb->OnBtnSound();
  // Longer than the whole 14.1 s sequence, so a second run started by this press would have sent
  // its event by now.
  Wait(15);
  EXPECT_EQ(analytics.Count("Annihilation GameOver"), 1u) << "the end runs once";
}

}  // namespace
}  // namespace qh::test
