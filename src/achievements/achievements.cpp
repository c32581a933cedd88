/*
 * Counts requests and visited lift floors until an achievement is earned, then records it and
 * plays its icon's flight to the panel. GetAch and CheckOtherFloors both end in Earn. The flight
 * is a state machine driven from two sides: the MoveAch coroutine enters `scaled` and later
 * `moved`, while Update's GrowIcon turns `scaled` into `waited` and FlyIcon turns `moved` back
 * into `empty`. All achievements share one icon and one shownType, so a new one first closes the
 * previous. The panel slides independently, but can be toggled only while the state is `empty`.
 */
#include "achievements/achievements.h"

#include <array>

#include "ads/ad_requests.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/services/analytics.h"
#include "platform/services/settings_store.h"

namespace qh {
namespace {

// The achievement number is the row index, so rows must keep the order of achEnum. The count is
// read only for numbers that have a counter (4, 7, 9 and 11); other numbers are earned by their
// first request.
constexpr std::array<AchievementInfo, kAchievementCount> kTable{{
    {"AchStatue", "Get Ach Statue", 1},
    {"AchWall", "Get Ach Wall", 1},
    {"AchBrush", "Get Ach Painter", 1},
    {"AchLifter", "Get Ach Lifter", 0},  // earned by lift rides, not by requests
    {"AchAlco", "Get Ach AlcoStop", 15},
    {"AchDogs", "Get Ach Dogs", 1},
    {"AchWashers", "Get Ach Washers", 1},
    {"AchBadguys", "Get Ach PeeGuys", 2},
    {"AchCat", "Get Ach Cat", 1},
    {"AchHeart", "Get Ach Broken Heart", 2},
    {"AchZombie", "Get Ach Zombie", 1},
    {"AchWeed", "Get Ach Narco", 3},
    {"AchCrime", "Get Ach Crime", 1},
    {"AchAlien", "Get Ach Alien", 1},
    {"AchMirror", "Get Ach Another World", 1},
    {"AchBoom", "Get Ach Annihilation", 1},
}};

constexpr int kLifter = static_cast<int>(achEnum::lifter);
// The bomb ends the game: its achievement brings no ad.
constexpr int kBoom = static_cast<int>(achEnum::boom);
constexpr float kIconWait = 3;  // seconds from the request to the flight
constexpr float kIconGrowTime = 0.5f;
// Squared: the icon counts as landed within about 0.03 units of its target.
constexpr float kLandingDistanceSq = 0.001f;
constexpr Vec3 kFullSize{1, 1, 1};

// Each expansion yields one member pointer per name in list order, so a number finds its member
// without a switch: kFlags[4] is &Achievements::alcostop. Reordering the names would shift these
// tables against kTable.
#define QH_MEMBER(n) &Achievements::n,
constexpr std::array<bool Achievements::*, kAchievementCount> kFlags{QH_ACHIEVEMENT_NAMES(QH_MEMBER)};
#undef QH_MEMBER
#define QH_MEMBER(n) &Achievements::ico_##n,
constexpr std::array<std::string Achievements::*, kAchievementCount> kIcons{QH_ACHIEVEMENT_NAMES(QH_MEMBER)};
#undef QH_MEMBER
#define QH_MEMBER(n) &Achievements::target_##n,
constexpr std::array<Ref<Transform> Achievements::*, kAchievementCount> kTargets{
    QH_ACHIEVEMENT_NAMES(QH_MEMBER)};
#undef QH_MEMBER
#define QH_MEMBER(n) &Achievements::slot_##n,
constexpr std::array<Ref<Image> Achievements::*, kAchievementCount> kSlots{QH_ACHIEVEMENT_NAMES(QH_MEMBER)};
#undef QH_MEMBER

bool InRange(int index) {
  return index >= 0 && index < kAchievementCount;
}

}  // namespace

const AchievementInfo* Achievement(int index) {
  return InRange(index) ? &kTable[static_cast<size_t>(index)] : nullptr;
}

// Does no range check: GetAch tests the number before it gets here, and CheckAch loops within the
// table.
bool& Achievements::Flag(int index) {
  return this->*kFlags[static_cast<size_t>(index)];
}

bool Achievements::Earned(int index) const {
  return InRange(index) && this->*kFlags[static_cast<size_t>(index)];
}

// Null means one request is enough. The counts are not written to the settings, so partial
// progress is not stored.
int* Achievements::Counter(int index) {
  switch (static_cast<achEnum>(index)) {
    case achEnum::alcostop:
      return &bottlesCount;
    case achEnum::badguys:
      return &peeGuys;
    case achEnum::brokenHeart:
      return &machoGuys;
    case achEnum::weed:
      return &weeds;
    default:
      return nullptr;
  }
}

Image* Achievements::Slot(int index) const {
  return InRange(index) ? (this->*kSlots[static_cast<size_t>(index)]).get() : nullptr;
}

Transform* Achievements::Target(int index) const {
  return InRange(index) ? (this->*kTargets[static_cast<size_t>(index)]).get() : nullptr;
}

const std::string& Achievements::Icon(int index) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return InRange(index) ? this->*kIcons[static_cast<size_t>(index)] : none;
}

float Achievements::Now() const {
  return static_cast<float>(engine().time().time);
}

void Achievements::Awake() {
  // Taken before any flight moves the icon; a landed icon is left at its target, so each flight
  // needs this point to start from.
  if (Image* icon = slot_current.get()) originPosition = icon->transform().position();
  if (panIn && panOut) inOutRange = Distance(panIn->position(), panOut->position());
  panelIn = false;
  CheckAch();
}

void Achievements::CheckAch() {
  SettingsStore& settings = engine().settings();
  for (int i = 0; i < kAchievementCount; ++i) {
    // Overwrites the flag either way: any stored value but 1 leaves the achievement unearned.
    Flag(i) = settings.GetInt(kTable[static_cast<size_t>(i)].key) == 1;
    if (Flag(i))
      if (Image* slot = Slot(i)) slot->sprite = Icon(i);
  }
}

void Achievements::GetAch(int index) {
  if (index == kLifter || !InRange(index)) return;
  if (Flag(index)) return;
  // With a count of 15, requests 1 to 14 only raise the counter and return; the 15th goes on to
  // Earn.
  if (int* counter = Counter(index)) {
    ++*counter;
    if (*counter < kTable[static_cast<size_t>(index)].count) return;
  }
  Earn(index);
}

void Achievements::GoLift(int floor) {
  if (lifter) return;
  // Floors may come in any order and repeat; floor 3 sets floors[2], while 0 or 6 is ignored.
  bool* floors[] = {&floor_1, &floor_2, &floor_3, &floor_4, &floor_5};
  if (floor < 1 || floor > 5) return;
  *floors[floor - 1] = true;
  CheckOtherFloors();
}

void Achievements::CheckOtherFloors() {
  // Once earned the lifter stays earned: a second call must not show or report it again.
  if (lifter || !(floor_1 && floor_2 && floor_3 && floor_4 && floor_5)) return;
  Earn(kLifter);
}

void Achievements::Earn(int index) {
  const AchievementInfo& info = kTable[static_cast<size_t>(index)];
  // Set and stored without waiting for the flight, so an animation cut short does not cost the
  // achievement. The flag also makes later requests return early.
  Flag(index) = true;
  ShowIcon(index);
  engine().analytics().Send(info.event);
  engine().settings().SetInt(info.key, 1);
}

void Achievements::ShowIcon(int index) {
  if (Image* icon = slot_current.get()) {
    icon->sprite = Icon(index);
    icon->gameObject().SetActive(true);
  }
  // The order matters: the previous flight is closed while shownType and sequence_ still belong to
  // it, and only then are both replaced.
  CheckForPrevAch();
  sequence_ = StartCoroutine(MoveAch());
  shownType = index;
}

void Achievements::CheckForPrevAch() {
  if (state == stateEnum::empty) return;
  // A routine left waiting would later set `moved` and launch the new icon too early. The
  // interrupted achievement still gets its slot picture and its ad request.
  StopCoroutine(sequence_);
  state = stateEnum::empty;
  FillNeededSlot();
}

void Achievements::FillNeededSlot() {
  if (Image* slot = Slot(shownType)) slot->sprite = Icon(shownType);
  if (shownType != kBoom) AskForInterstitial(*this);
}

void Achievements::MoveAchPanel() {
  // While an icon is in play the panel keeps its side, so the Space key and the idle timer cannot
  // pull it away.
  if (state != stateEnum::empty) return;
  panelMove = true;
  inTimer = 0;
  // True means tucked away at panIn, false means out at panOut. The panel is put on the marker it
  // leaves, so a toggle in mid-slide restarts from that end.
  panelIn = !panelIn;
  if (Transform* panel = panelAch.get())
    if (Transform* from = (panelIn ? panOut : panIn).get()) panel->SetPosition(from->position());
  panTimer = Now();
}

Routine Achievements::MoveAch() {
  // Brings out a tucked panel. This must come before the state leaves `empty`, or MoveAchPanel
  // would refuse.
  if (panelIn) MoveAchPanel();
  Image* icon = slot_current.get();
  if (icon) icon->transform().SetLocalScale(tmpV3);
  startMarker = originPosition;
  if (icon) icon->transform().SetPosition(startMarker);
  time = originalTime = kIconGrowTime;
  state = stateEnum::scaled;
  // GrowIcon uses the first half second of this wait; for the rest the icon stands at full size.
  co_await Seconds(kIconWait);
  startTime = Now();
  // Read after the wait, so a target that moved meanwhile is met where it now stands. By now
  // shownType names this achievement, though ShowIcon sets it after starting the routine.
  if (Transform* target = Target(shownType)) endMarker = target->position();
  journeyLength = Distance(startMarker, endMarker);
  state = stateEnum::moved;
}

void Achievements::Update() {
  const float dt = engine().time().deltaTime;
  // Runs before IdleTimer, so the idle count can resume in the very frame the icon lands.
  FlyIcon();
  GrowIcon(dt);
  SlidePanel();
  IdleTimer(dt);
  if (InputSystem::Of(engine()).GetKeyDown("Space")) MoveAchPanel();
}

void Achievements::FlyIcon() {
  if (state != stateEnum::moved) return;
  // A slot at the very start point is reached at once rather than divided by a zero journey.
  const float f = Clamp01(journeyLength > 0 ? (Now() - startTime) * speedIcon / journeyLength : 1);
  // Position follows elapsed time, not frame count: at speed 400 a journey of 800 is half done
  // after one second. The scale shrinks from full size back to tmpV3 along the way.
  Vec3 at = Lerp(startMarker, endMarker, f);
  Image* icon = slot_current.get();
  if (icon) {
    icon->transform().SetPosition(at);
    icon->transform().SetLocalScale(Slerp(kFullSize, tmpV3, f));
  }
  if ((at - endMarker).SqrLength() > kLandingDistanceSq) return;
  if (icon) {
    icon->transform().SetPosition(endMarker);
    icon->gameObject().SetActive(false);
  }
  // Frees the state before the slot is filled, as CheckForPrevAch does, so the panel can be
  // toggled again.
  state = stateEnum::empty;
  FillNeededSlot();
}

void Achievements::GrowIcon(float dt) {
  if (state != stateEnum::scaled) return;
  if (time > 0)
    time -= dt;
  else
    time = 0;
  // `time` runs down from originalTime: with 0.5 at the start, 0.25 left gives 0.5, and an
  // overshoot below zero is clamped to 1.
  const float f = Clamp01(originalTime > 0 ? std::abs(time - originalTime) / originalTime : 1);
  const Vec3 scale = Slerp(tmpV3, kFullSize, f);
  if (Image* icon = slot_current.get()) icon->transform().SetLocalScale(scale);
  if (NearlyEqual(scale, kFullSize)) state = stateEnum::waited;
}

void Achievements::SlidePanel() {
  if (!panelMove) return;
  // Both ends are looked up every frame, so the slide follows markers that move.
  Transform* from = (panelIn ? panOut : panIn).get();
  Transform* to = (panelIn ? panIn : panOut).get();
  if (!from || !to) {
    panelMove = false;  // a panel without its two markers has nowhere to slide
    return;
  }
  // A range of 50 at speed 100 takes half a second; a zero range arrives at once.
  const float g = Clamp01(inOutRange > 0 ? (Now() - panTimer) * speedPanel / inOutRange : 1);
  const Vec3 at = Lerp(from->position(), to->position(), g);
  if (Transform* panel = panelAch.get()) panel->SetPosition(at);
  if (NearlyEqual(at, to->position())) panelMove = false;
}

void Achievements::IdleTimer(float dt) {
  // Counts only while the panel is out and no icon is in play. MoveAchPanel resets the count, so a
  // slide out is followed by a fresh wait.
  if (panelIn || state != stateEnum::empty) return;
  if (inTimer > timeForAutoClosePanel)
    MoveAchPanel();
  else
    inTimer += dt;
}

void Achievements::Describe(TypeBuilder<Achievements>& t) {
// Field names are built from the name list, so renaming an entry there also renames its flag,
// `ico_`, `target_` and `slot_` fields for whatever looks them up by name.
#define QH_FIELD(n) t.Field(#n, &Achievements::n);
  QH_ACHIEVEMENT_NAMES(QH_FIELD)
#undef QH_FIELD
  t.Field("floor_1", &Achievements::floor_1)
      .Field("floor_2", &Achievements::floor_2)
      .Field("floor_3", &Achievements::floor_3)
      .Field("floor_4", &Achievements::floor_4)
      .Field("floor_5", &Achievements::floor_5);
#define QH_FIELD(n) t.Field("ico_" #n, &Achievements::ico_##n);
  QH_ACHIEVEMENT_NAMES(QH_FIELD)
#undef QH_FIELD
#define QH_FIELD(n) t.Field("target_" #n, &Achievements::target_##n);
  QH_ACHIEVEMENT_NAMES(QH_FIELD)
#undef QH_FIELD
#define QH_FIELD(n) t.Field("slot_" #n, &Achievements::slot_##n);
  QH_ACHIEVEMENT_NAMES(QH_FIELD)
#undef QH_FIELD
  t.Field("slot_current", &Achievements::slot_current)
      .Field("originPosition", &Achievements::originPosition)
      .Field("state", &Achievements::state)
      .Field("bottlesCount", &Achievements::bottlesCount)
      .Field("peeGuys", &Achievements::peeGuys)
      .Field("machoGuys", &Achievements::machoGuys)
      .Field("weeds", &Achievements::weeds)
      .Field("startMarker", &Achievements::startMarker)
      .Field("endMarker", &Achievements::endMarker)
      .Field("startTime", &Achievements::startTime)
      .Field("journeyLength", &Achievements::journeyLength)
      .Field("speedIcon", &Achievements::speedIcon)
      .Field("speedPanel", &Achievements::speedPanel)
      .Field("type", &Achievements::shownType)
      .Field("time", &Achievements::time)
      .Field("originalTime", &Achievements::originalTime)
      .Field("tmpV3", &Achievements::tmpV3)
      .Field("panelMove", &Achievements::panelMove)
      .Field("panelIn", &Achievements::panelIn)
      .Field("panTimer", &Achievements::panTimer)
      .Field("inTimer", &Achievements::inTimer)
      .Field("inOutRange", &Achievements::inOutRange)
      .Field("timeForAutoClosePanel", &Achievements::timeForAutoClosePanel)
      .Field("panelAch", &Achievements::panelAch)
      .Field("panIn", &Achievements::panIn)
      .Field("panOut", &Achievements::panOut)
      .Operation("GetAch", &Achievements::GetAch)
      .Operation("GoLift", &Achievements::GoLift)
      .Operation("CheckOtherFloors", &Achievements::CheckOtherFloors)
      .Operation("CheckForPrevAch", &Achievements::CheckForPrevAch)
      .Operation("FillNeededSlot", &Achievements::FillNeededSlot)
      .Operation("MoveAchPanel", &Achievements::MoveAchPanel)
      .Operation("CheckAch", &Achievements::CheckAch)
      .Operation("MoveAch", &Achievements::MoveAch);
}

}  // namespace qh
