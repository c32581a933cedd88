/*
 * Shows a logo and then loads a scene, in two independent ways. The splash starts a tween sequence
 * and waits out its total length in a coroutine. The fader has no coroutine: Awake finds its
 * widgets and schedules ShowLogo, which flips the direction, and Update moves the colours each
 * frame until a faded-out widget asks for the next scene.
 */
#include "frontend/splash_screen.h"

#include "platform/animation/tween_runner.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/render/material_tween.h"
#include "platform/render/render_state.h"

namespace qh {

// ---------------------------------------------------------------------------------------------------- splash

void SplatchScreen::Awake() {
  // Whatever the scene before left (a frozen game over), the logo runs at normal speed.
  engine().SetTimeScale(1);
}

void SplatchScreen::Start() {
  StartCoroutine(Init());
}

Routine SplatchScreen::Init() {
  Renderer* renderer = Logo ? Logo->GetComponent<Renderer>() : nullptr;
  if (!renderer) {
    // Without a logo to show the splash still hands over, so a broken scene never strands the player.
    ReportProblem(*this, Logo ? "_Logo has no renderer to fade" : "_Logo is not set");
  } else if (Material* material = renderer->material()) {
    const Color c = material->color;
    material->color = {c.r, c.g, c.b, 0};
    anim::Sequence fade;
    // The middle tween goes to the colour already reached, so it serves as the hold.
    fade.Append(MaterialColorTween(material, {c.r, c.g, c.b, 1}, FadeInTime, anim::Ease::InQuart))
        .Append(MaterialColorTween(material, {c.r, c.g, c.b, 1}, WaitingTime, anim::Ease::InQuart))
        .Append(MaterialColorTween(material, {c.r, c.g, c.b, 0}, FadeOutTime, anim::Ease::OutQuad));
    TweenRunner::Of(engine()).Run(std::move(fade), TweenClock::Scaled, this);
  }
  // The wait is separate from the tweens, so the scene also changes when there was nothing to
  // fade. Its sum has to match the sequence: 1, 2 and 1 seconds load the scene after 4.
  co_await Seconds(FadeInTime + WaitingTime + FadeOutTime);
  engine().LoadScene(_nextScene);
}

void SplatchScreen::Describe(TypeBuilder<SplatchScreen>& t) {
  t.Field("_Logo", &SplatchScreen::Logo)
      .Field("_FadeInTime", &SplatchScreen::FadeInTime)
      .Field("_WaitingTime", &SplatchScreen::WaitingTime)
      .Field("_FadeOutTime", &SplatchScreen::FadeOutTime)
      .Field("_nextScene", &SplatchScreen::_nextScene)
      .Operation("Init", &SplatchScreen::Init);
}

// ---------------------------------------------------------------------------------------------------- fader

void ScreenFader::Awake() {
  // An Image on this object replaces the one set in the scene; without one, the scene's reference
  // and flag stand.
  if (Image* own = GetComponent<Image>()) {
    image = own;
    own->color = ToColor(colorWhite);
    isImage = true;
  }
  if (Text* own = GetComponent<Text>()) {
    text = own;
    own->color.a = 0;
    isText = true;
  }
  // Called by name, so renaming ShowLogo means changing this string too. The call starts the fade
  // out.
  Invoke("ShowLogo", showLogoDelay);
}

void ScreenFader::Update() {
  // Driven by the clock since launch rather than the frame time: in the first scene the fade-in takes
  // 1 / fadeSpeed seconds; later every step lands on its target at once.
  const float t = Clamp01(fadeSpeed * static_cast<float>(engine().time().time));
  if (isImage) {
    if (Image* shown = image.get()) {
      // Blends from the colour now shown, not from the starting one, so each frame closes a share
      // t of the gap that remains.
      shown->color = ToColor(Lerp(ToColor32(shown->color), up ? colorBlack : colorWhite, t));
      // The colour passes through 8-bit channels: an alpha of 2 in 255 (0.0078) counts as out, 3
      // (0.0118) does not.
      if (!up && shown->color.a <= 0.01f) LoadNextLevel();
    }
  }
  if (isText) {
    if (Text* shown = text.get()) {
      Color target = shown->color;
      target.a = up ? 1.f : 0.f;
      shown->color = ToColor(Lerp(ToColor32(shown->color), ToColor32(target), t));
      if (!up && shown->color.a <= 0.01f) LoadNextLevel();
    }
  }
}

void ScreenFader::LoadNextLevel() {
  // With no scene name the fader only fades and stays in the scene.
  if (nextLevelName.empty() || nextLevelRequested_) return;
  nextLevelRequested_ = true;
  engine().LoadScene(nextLevelName);
}

void ScreenFader::Describe(TypeBuilder<ScreenFader>& t) {
  t.Field("fadeSpeed", &ScreenFader::fadeSpeed)
      .Field("showLogoDelay", &ScreenFader::showLogoDelay)
      .Field("nextLevelName", &ScreenFader::nextLevelName)
      .Field("image", &ScreenFader::image)
      .Field("text", &ScreenFader::text)
      .Field("colorWhite", &ScreenFader::colorWhite)
      .Field("colorBlack", &ScreenFader::colorBlack)
      .Field("up", &ScreenFader::up)
      .Field("isImage", &ScreenFader::isImage)
      .Field("isText", &ScreenFader::isText)
      .Operation("ShowLogo", &ScreenFader::ShowLogo);
}

}  // namespace qh
