#pragma once
// The sixteen achievements: each earned once for good (its stored key holds 1), reported as an analytics
// event, and shown by an icon that pops up, grows, waits and flies into its slot on the achievement panel,
// which slides into view for it and away again after a few idle seconds. The landing asks for an
// interstitial. At every start the panel shows what earlier games earned.
#include <string>

#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

// The achievement numbers requesters pass.
enum class achEnum {
  statue = 0,
  wall = 1,
  brush = 2,
  lifter = 3,
  alcostop = 4,
  dogs = 5,
  washers = 6,
  badguys = 7,
  cat = 8,
  brokenHeart = 9,
  zombie = 10,
  weed = 11,
  detective = 12,
  alien = 13,
  mirror = 14,
  boom = 15,
};
inline constexpr int kAchievementCount = 16;

// X(flag) for the sixteen achievements in number order: the flag, icon, slot target and slot image of each
// are named after it (`statue`, `ico_statue`, `target_statue`, `slot_statue`).
#define QH_ACHIEVEMENT_NAMES(X) \
  X(statue)                     \
  X(wall)                       \
  X(brush)                      \
  X(lifter)                     \
  X(alcostop)                   \
  X(dogs)                       \
  X(washers)                    \
  X(badguys)                    \
  X(cat)                        \
  X(heart)                      \
  X(zombie)                     \
  X(weed)                       \
  X(detective)                  \
  X(alien)                      \
  X(mirror)                     \
  X(boom)

// What is fixed of each achievement: where it is stored, what it reports, and how many requests in one game
// earn it (1 for most).
struct AchievementInfo {
  const char* key;
  const char* event;
  int count;
};
// The table by number; null outside 0..15.
const AchievementInfo* Achievement(int index);

class Achievements : public Behaviour {
  QH_OBJECT(Achievements, Behaviour)

 public:
  enum class stateEnum { empty = 0, scaled = 1, waited = 2, moved = 3 };

#define QH_FLAG(n) bool n = false;
  QH_ACHIEVEMENT_NAMES(QH_FLAG)
#undef QH_FLAG
  bool floor_1 = false, floor_2 = false, floor_3 = false, floor_4 = false, floor_5 = false;
  // Icons are sprite names, as the images show them.
#define QH_ICON(n) std::string ico_##n;
  QH_ACHIEVEMENT_NAMES(QH_ICON)
#undef QH_ICON
#define QH_TARGET(n) Ref<Transform> target_##n;
  QH_ACHIEVEMENT_NAMES(QH_TARGET)
#undef QH_TARGET
#define QH_SLOT(n) Ref<Image> slot_##n;
  QH_ACHIEVEMENT_NAMES(QH_SLOT)
#undef QH_SLOT
  Ref<Image> slot_current;  // the flying icon
  Vec3 originPosition{};
  stateEnum state = stateEnum::empty;
  int bottlesCount = 0, peeGuys = 0, machoGuys = 0, weeds = 0;
  Vec3 startMarker{}, endMarker{};
  float startTime = 0;
  float journeyLength = 0;
  float speedIcon = 400;
  float speedPanel = 100;
  // The achievement being shown, the last one requested: "type" to scenes and scripts (the engine's own
  // type() holds the C++ name).
  int shownType = 0;
  float time = 0, originalTime = 0;
  Vec3 tmpV3{0.5f, 0.5f, 1};
  bool panelMove = false;
  bool panelIn = false;
  float panTimer = 0;
  float inTimer = 0;
  float inOutRange = 0;
  float timeForAutoClosePanel = 3;
  Ref<Transform> panelAch;
  Ref<Transform> panIn;
  Ref<Transform> panOut;

  void GetAch(int index);
  void GoLift(int floor);
  void CheckOtherFloors();
  void CheckForPrevAch();
  void FillNeededSlot();
  void MoveAchPanel();
  void CheckAch();
  Routine MoveAch();

  // Whether achievement `index` is earned (false outside 0..15).
  bool Earned(int index) const;

  static void Describe(TypeBuilder<Achievements>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool& Flag(int index);
  int* Counter(int index);
  Image* Slot(int index) const;
  Transform* Target(int index) const;
  const std::string& Icon(int index) const;
  // Sets the flag, shows the icon, reports and stores: the end of every road to an achievement.
  void Earn(int index);
  void ShowIcon(int index);
  float Now() const;
  void FlyIcon();
  void GrowIcon(float dt);
  void SlidePanel();
  void IdleTimer(float dt);

  RoutineHandle sequence_;
};

}  // namespace qh
