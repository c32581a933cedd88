/*
 * Turns four script verbs into actions on the running scene. Each handler returns an empty string
 * on success and otherwise the reason it could not act. Use and Hit call Look first and stop on
 * its error, so nothing is pressed or swung at a target the camera failed to face. Look turns the
 * view without running a frame, while Move and Hit advance the simulation themselves through
 * RunFrame, each under a frame limit.
 */
#include "platform/scenario/kit_commands.h"

#include <iomanip>
#include <sstream>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/fps_walker.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/scenario/command.h"
#include "platform/scenario/context.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/extensions.h"

namespace qh {
namespace {

// No swing of the kit lasts this long; an attack still under way then has hung.
constexpr double kMaxAttackSeconds = 60;
// How far the camera's forward ray may pass from the aimed-at point: the pitch limit or a camera that
// something else turns leaves it further off.
constexpr float kAimTolerance = 1e-3f;

// Four significant digits, not four decimals: 12.3456 prints as 12.35.
std::string Number(float x) {
  std::ostringstream out;
  out << std::setprecision(4) << x;
  return out.str();
}

std::string Look(ScenarioContext& ctx, const ScenarioCommand& c) {
  Engine& engine = ctx.engine();
  if (!FindPlayer(engine)) return "there is no player in the scene (no FPSPlayer)";
  Camera* cam = Camera::Main(engine);
  if (!cam) return "there is no main camera (an enabled Camera tagged \"MainCamera\")";
  auto* control = cam->GetComponent<CameraControl>();
  if (!control) return "the main camera \"" + cam->gameObject().Path() + "\" has no CameraControl";

  ResolvedRef r = ctx.Resolve(c.path);
  if (!r.ok()) return r.error;
  auto* collider = dynamic_cast<Collider*>(r.target);
  if (!collider) collider = r.object->GetComponent<Collider>();
  if (!collider) return c.path.text + " has no collider to look at";

  const Vec3 centre = collider->transform().TransformPoint(collider->center);
  control->LookAtPoint(centre);

  // The camera's own limits may keep it from getting there: say so rather than aim past the target.
  const Transform& eye = cam->transform();
  // Splits the way to the target into a part along the view and a rest across it. With to = (0,
  // 0.3, 4) and forward (0, 0, 1), along is 4 and off is 0.3, far above the tolerance, so the look
  // fails.
  const Vec3 to = centre - eye.position();
  const float along = Dot(to, eye.forward());
  const float off = (to - eye.forward() * along).Length();
  // A target straight behind has off near 0, hence the separate test on along. When the eye sits
  // on the centre there is no direction to judge, and the look passes.
  if (to.Length() > 1e-5f && (along <= 0 || off > kAimTolerance))
    return "the camera cannot turn onto " + c.path.text + " (pitch " + Number(control->pitch) + ", limits " +
           Number(control->minimumPitch) + " to " + Number(control->maximumPitch) +
           "): its forward ray passes " + Number(off) + " m from the collider's centre";
  return {};
}

std::string Move(ScenarioContext& ctx, const ScenarioCommand& c) {
  const float forward = static_cast<float>(c.args[0].number);
  const float right = static_cast<float>(c.args[1].number);
  const double seconds = c.args[2].number;
  const std::optional<long long> frames = ctx.FramesFor(seconds);
  if (!frames)
    return "the move would take more than " + std::to_string(ScenarioContext::kMaxFramesPerCommand) +
           " frames";
  if (!ctx.engine().FindObjectOfType<FPSWalker>()) return "there is no player to move (no FPSWalker)";
  InputSystem& input = InputSystem::Of(ctx.engine());
  // The script gives forward before right, but the stick takes right first: `move 1 0 2` sets (0,
  // 1).
  input.SetMove({right, forward});
  for (long long i = 0; i < *frames; ++i)
    ctx.RunFrame();
  // Without this the stick would stay pushed during the commands that follow.
  input.SetMove({});
  return {};
}

std::string Use(ScenarioContext& ctx, const ScenarioCommand& c) {
  if (std::string error = Look(ctx, c); !error.empty()) return error;
  TapButton(ctx, "Use");  // as `tap Use` presses it
  return {};
}

std::string Hit(ScenarioContext& ctx, const ScenarioCommand& c) {
  if (std::string error = Look(ctx, c); !error.empty()) return error;
  FPSPlayer* player = FindPlayer(ctx.engine());
  Ref<WeaponBehavior> weapon = player->weaponBehavior;
  if (!weapon) return "the player holds no weapon";
  const std::string name = weapon->gameObject().Path();
  if (player->dead()) return "the player is dead and cannot attack";
  if (weapon->attacking()) return "the weapon in hand \"" + name + "\" is still in its last attack";
  if (!weapon->Attack()) {
    // Worked out only after a refusal. The first condition that holds is the one reported, and "it
    // refused" covers the rest.
    std::string why = weapon->meleeRange <= 0
                          ? "it has no reach (meleeRange " + Number(weapon->meleeRange) + ")"
                      : !weapon->haveWeapon ? std::string("it is not owned (haveWeapon false)")
                      : !weapon->gameObject().activeInHierarchy() ? std::string("its object is inactive")
                                                                  : std::string("it refused");
    return "the weapon in hand \"" + name + "\" (slot " + std::to_string(weapon->weaponNumber) +
           ") cannot attack: " + why;
  }
  const long long limit = ctx.FramesFor(kMaxAttackSeconds).value_or(ScenarioContext::kMaxFramesPerCommand);
  // The reference is tested again on each pass, so a weapon that is gone ends the wait without an
  // error. An attack that finishes in exactly `limit` frames still passes, because attacking() is
  // read before the limit.
  for (long long i = 0; weapon && weapon->attacking(); ++i) {
    if (i >= limit) return "the attack of \"" + name + "\" was still under way after 60 s";
    ctx.RunFrame();
  }
  return {};
}

}  // namespace

// These names match verbs that ParseCommand shapes itself, so Move can count on three numbers in
// args and the other three handlers on a path.
void RegisterKitScenarioCommands() {
  ScenarioCommands::Register("move", Move);
  ScenarioCommands::Register("look", Look);
  ScenarioCommands::Register("use", Use);
  ScenarioCommands::Register("hit", Hit);
}

}  // namespace qh
