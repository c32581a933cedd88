/*
 * Fills the registry in one straight run without branches: core types and assets first, then
 * rendering, then widgets. The other modules follow through one function each, which registers
 * that module's own types, so a new type belongs either in this list or in its module's function.
 */
#include "platform/register_platform.h"

#include "platform/ads/simulated_ads.h"
#include "platform/animation/animator_component.h"
#include "platform/audio/audio.h"
#include "platform/breakable/breakable_object.h"
#include "platform/core/describe.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/kit/register_kit.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/scene/assets.h"
#include "platform/ui/widgets.h"

namespace qh {

void RegisterPlatformTypes() {
  RegisterType<Component>();
  RegisterType<Behaviour>();
  RegisterType<GameObject>();
  RegisterType<Transform>();
  RegisterType<Asset>();
  RegisterType<AudioClip>();
  RegisterType<Material>();

  // The enumerations go in ahead of the classes whose fields use them, such as Light with its
  // lightType.
  RegisterEnum<PrimitiveMesh>();
  RegisterEnum<LightType>();
  RegisterType<Renderer>();
  RegisterType<MeshRenderer>();
  RegisterType<SkinnedMeshRenderer>();
  RegisterType<Camera>();
  RegisterType<Light>();
  RegisterType<ParticleSystem>();
  RegisterType<QualitySettings>();

  RegisterType<Text>();
  RegisterType<Image>();
  RegisterType<Button>();
  RegisterType<Toggle>();
  RegisterType<Slider>();

  RegisterAudioTypes();
  RegisterPhysicsTypes();
  RegisterAnimationTypes();
  RegisterBreakableTypes();
  RegisterKitTypes();
  RegisterAdTypes();
}

}  // namespace qh
