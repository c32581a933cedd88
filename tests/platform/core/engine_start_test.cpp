#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/ads/simulated_ads.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/tween_runner.h"
#include "platform/audio/audio.h"
#include "platform/core/by_name.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/register_platform.h"
#include "platform/render/render_state.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"
#include "platform/ui/ui_animation_components.h"

namespace qh::test {
namespace {

// Dereferencing gives the class of the actual system rather than its base; type_index makes that
// storable and comparable in a vector.
std::vector<std::type_index> SystemOrder(const Engine& engine) {
  std::vector<std::type_index> order;
  for (const auto& s : engine.systems())
    order.emplace_back(typeid(*s));
  return order;
}

TEST(EngineStart, TheSystemsAreBuiltInOneOrderWhicheverASceneTouchesFirst) {
  RegisterPlatformTypes();
  // Each engine touches the systems in another order, as different scenes would.
  const std::vector<std::function<void(Engine&)>> touches = {
      [](Engine& e) {
        UiAnimationSystem::Of(e);
        PhysicsSystem::Of(e);
        AudioSystem::Of(e);
      },
      [](Engine& e) {
        AnimationSystem::Of(e);
        TweenRunner::Of(e);
        InputSystem::Of(e);
        AdNetworks::Of(e);
        AssetStore::Of(e);
      },
      [](Engine& e) {
        e.RunFrame(0.1);
        AssetStore::Of(e);
        UiAnimationSystem::Of(e);
      },
  };
  const std::vector<std::type_index> frameOrder = {
      typeid(InputSystem),       typeid(AudioSystem),     typeid(PhysicsSystem), typeid(TweenRunner),
      typeid(UiAnimationSystem), typeid(AnimationSystem), typeid(AdNetworks)};
  for (size_t i = 0; i < touches.size(); ++i) {
    SCOPED_TRACE("touch order " + std::to_string(i));
    // A fresh engine for each pass, so one touch order cannot influence the next.
    Engine engine{Services{}};
    const std::vector<std::type_index> before = SystemOrder(engine);
    touches[i](engine);
    EXPECT_EQ(SystemOrder(engine), before) << "touching a system builds nothing new and moves nothing";
    // Must hold before the next check, which would otherwise step past the end of the list. Just
    // the front is compared, so systems without frame calls may follow.
    ASSERT_GE(before.size(), frameOrder.size());
    EXPECT_EQ(std::vector<std::type_index>(before.begin(), before.begin() + frameOrder.size()), frameOrder)
        << "the systems with frame calls come first, in the frame's order";
  }
}

// Uses every service from a by-name call, the way a game component would.
class ServiceUser : public Behaviour {
  QH_OBJECT(ServiceUser, Behaviour)
 public:
  int draws = 0;
  void UseEverything() {
    engine().log().Log("using everything");
    engine().analytics().Send("Used Everything");
    engine().settings().SetInt("Score", engine().settings().GetInt("Score") + 1);
    // Adds the result of the comparison, 1 for any draw that is not negative, so draws counts
    // calls whatever number came up.
    draws += engine().random().Range(0, 10) >= 0;
  }
  static void Describe(TypeBuilder<ServiceUser>& t) {
    t.Operation("UseEverything", &ServiceUser::UseEverything);
  }

 protected:
  // Each frame does what the by-name call does, so frames and calls add up in the same counters.
  void Update() override { UseEverything(); }
};

TEST(EngineStart, AnEngineMadeWithoutServicesRunsFramesLoadsScenesAndTakesCallsByName) {
  RegisterPlatformTypes();
  RegisterType<ServiceUser>();
  Engine engine{Services{}};
  engine.SetSceneBuilder(SceneFolderBuilder(QH_TEST_DATA "/engine"));

  ServiceUser& user = engine.CreateObject("user").AddComponent<ServiceUser>();
  engine.RunFrame(0.1);
  EXPECT_EQ(user.draws, 1);
  EXPECT_EQ(engine.settings().GetInt("Score"), 1) << "the stand-in settings keep what is set for the run";

  // Keeps the user object through the scene change; the reference to it is used again after the
  // load.
  engine.DontDestroyOnLoad(user.gameObject());
  // True means that the request was accepted; the scene name changes during the next frame.
  ASSERT_TRUE(engine.LoadScene("audio-input"));
  engine.RunFrame(0.1);
  ASSERT_EQ(engine.sceneName(), "audio-input");
  GameObject* bell = engine.FindSceneId("bell");
  ASSERT_NE(bell, nullptr);
  EXPECT_EQ(SendMessage(*bell, "Play"), 1);
  EXPECT_TRUE(bell->GetComponent<AudioSource>()->isPlaying());

  CallResult r = CallOperation(user, "UseEverything", {});
  EXPECT_TRUE(r.ok()) << r.error;
  // One from the first frame, one from the frame that loaded the scene and one from the call make
  // 3.
  EXPECT_EQ(user.draws, 3) << "one more frame and the call";
  // A load that fails goes to the stand-in log (standard error) and leaves the scene as it was.
  EXPECT_FALSE(engine.LoadScene("../outside"));
  // Unlike the path above, which is refused at once, this name is accepted and fails during the
  // frame, so the old scene name must remain.
  ASSERT_TRUE(engine.LoadScene("no-such-scene"));
  engine.RunFrame(0.1);
  EXPECT_EQ(engine.sceneName(), "audio-input");
}

}  // namespace
}  // namespace qh::test
