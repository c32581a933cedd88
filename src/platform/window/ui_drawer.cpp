/*
 * Turns placed widgets, and the caller's own rectangles, discs and labels, into GL triangles, one
 * quad per draw call. Shapes end in Quad, which picks the shader's mode; a text first goes through
 * TextTexture, which renders the string with SDL_ttf and keeps the result in texts_ for later
 * frames. Init has to succeed before anything is drawn, and drawing belongs between Begin, which
 * sets the GL state and screen size, and End, which thins out the text cache. With depth testing
 * off, later calls cover earlier ones.
 */
#include "platform/window/ui_drawer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace qh {
namespace {

// Positions come in as pixels with y down, and the shader maps them to clip space: on a 1280 wide
// screen x = 640 becomes 0, and y = 0 becomes 1, the top edge.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// In mode 2 the alpha falls from full at 0.92 of the radius to nothing at 1.0, which gives a soft
// rim; the quad's corners lie at about 1.41 and so stay clear.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform int uMode;  // 0 plain, 1 textured, 2 a disc filling the quad
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (uMode == 1) {
    fragColor = texture(uTexture, vUv) * uColor;
  } else if (uMode == 2) {
    float edge = length(vUv * 2.0 - 1.0);
    fragColor = vec4(uColor.rgb, uColor.a * (1.0 - smoothstep(0.92, 1.0, edge)));
  } else {
    fragColor = uColor;
  }
}
)";

// Fonts that cover the Chinese labels come first; QH_FONT names another.
std::string FindFont() {
  // The variable's path is taken without a look at the disk; a wrong one shows up later, when
  // FontOfSize fails to open it.
  if (const char* own = std::getenv("QH_FONT")) return own;
  for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    // The error_code overload does not throw, so a path that cannot be examined counts as absent
    // and the next one is tried.
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return {};
}

// The scenes' sizes were chosen for a phone held close; a desktop screen needs the letters a little larger.
constexpr float kDesktopTextScale = 1.5f;
// Tested only in End, so the texts of a single frame may go beyond it.
constexpr size_t kMaxCachedTexts = 512;

}  // namespace

// The GL context must still be current here, and the fonts have to be closed before TTF_Quit shuts
// their library down. The guards cover a drawer whose Init never ran or stopped early.
UiDrawer::~UiDrawer() {
  for (auto& [key, t] : texts_)
    glDeleteTextures(1, &t.id);
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
  if (TTF_WasInit()) TTF_Quit();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Only a shader failure is returned, and it leaves before any buffer is made. Font trouble goes
// into fontProblem_ instead, which makes FontOfSize return null and Label draw nothing.
std::string UiDrawer::Init() {
  if (std::string error = program_.Build(kVertex, kFragment); !error.empty()) return error;
  colour_ = program_.Uniform("uColor");
  mode_ = program_.Uniform("uMode");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each vertex is four floats, 16 bytes: the position at byte 0 and the texture coordinate at
  // byte 8. Quad's array has to keep this layout.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
  fontFile_ = FindFont();
  if (fontFile_.empty())
    fontProblem_ = "no font found (install fonts-wqy-microhei, or name one in QH_FONT): texts are not drawn";
  else if (TTF_Init() != 0)
    fontProblem_ = std::string("the font library did not start: ") + TTF_GetError();
  return {};
}

// Opens the font once per pixel size. A failed open fills fontProblem_, and the first test then
// turns away later calls, so the file is not tried again for each text.
_TTF_Font* UiDrawer::FontOfSize(int pixels) {
  if (!fontProblem_.empty()) return nullptr;
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (!f)
    fontProblem_ = fontFile_ + ": " + TTF_GetError();
  else
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
  return fonts_[pixels] = f;
}

// The returned pointer stays good while other texts are added, since a std::map does not move its
// entries, but End may erase the entry. Null means no font or a failed render; that is not cached,
// so the next call tries again.
const UiDrawer::Texture* UiDrawer::TextTexture(const std::string& text, int pixels) {
  // Kept by string and size alone: the letters are white and the colour is the draw's, so a fading or
  // blinking text reuses its texture.
  TextKey key{text, pixels};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = true;
    return &it->second;
  }
  TTF_Font* font = FontOfSize(pixels);
  if (!font) return nullptr;
  // White letters, tinted by the draw colour, so a colour fade needs no new texture.
  // A line break starts a new line (the game-over message has one), each line centred under the last.
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw = text.find('\n') == std::string::npos
                         ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                         : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  if (!raw) return nullptr;
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what GL_RGBA with
  // GL_UNSIGNED_BYTE reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  Texture t{0, rgba->w, rgba->h, true};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Surface rows may be padded, and GL counts the row length in pixels, not bytes: a pitch of 416
  // bytes is 104 pixels even when the text is 101 wide. It is set back to 0 below so that other
  // uploads are not skewed.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &(texts_[key] = t);
}

// Nothing set here is restored by End except the vertex array binding: depth testing stays off,
// and blending and the program stay on, for whatever draws next.
void UiDrawer::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(program_.Uniform("uScreen"), float(width), float(height));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glBindVertexArray(vao_);
}

// Two triangles share the diagonal from top left to bottom right. Texture row 0 goes to the top
// edge, matching SDL's top-down surfaces, so texts need no flip. A texture takes precedence over
// `round`.
void UiDrawer::Quad(const ScreenRect& r, Color c, unsigned texture, bool round) {
  float v[] = {r.x, r.y, 0, 0, r.x + r.w, r.y,       1, 0, r.x + r.w, r.y + r.h, 1, 1,
               r.x, r.y, 0, 0, r.x + r.w, r.y + r.h, 1, 1, r.x,       r.y + r.h, 0, 1};
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glUniform4f(colour_, c.r, c.g, c.b, c.a);
  glUniform1i(mode_, texture ? 1 : round ? 2 : 0);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiDrawer::Fill(const ScreenRect& r, Color c) {
  Quad(r, c, 0, false);
}

void UiDrawer::Disc(Vec2 centre, float radius, Color c) {
  Quad({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, 0, true);
}

void UiDrawer::Label(const std::string& text, Vec2 centre, float pixels, Color c) {
  if (text.empty()) return;
  // Rounding to whole pixels lets nearly equal sizes share a font and a texture: 17.6 becomes 18,
  // and 3 is raised to the minimum of 6.
  const Texture* t = TextTexture(text, std::max(6, static_cast<int>(pixels + 0.5f)));
  if (!t) return;
  // Flooring keeps the quad on whole pixels, so linear filtering does not blur the letters: a
  // texture 101 wide centred on 200 starts at 149, not 149.5.
  Quad({std::floor(centre.x - t->w / 2.f), std::floor(centre.y - t->h / 2.f), float(t->w), float(t->h)}, c,
       t->id, false);
}

// Widgets are painted in the order PlaceWidgets returns them. The kind must match a component on
// the widget's object, because the cases use that component directly.
void UiDrawer::DrawWidgets(Engine& engine, const CanvasView& view) {
  for (const PlacedWidget& w : PlaceWidgets(engine, view)) {
    const ScreenRect& r = w.rect;
    switch (w.kind) {
      case WidgetKind::Image: {
        auto* image = w.object->GetComponent<Image>();
        // The picture fills from the left: a fillAmount of 0.25 on a 200 wide rectangle paints 50.
        ScreenRect filled{r.x, r.y, r.w * std::clamp(image->fillAmount, 0.f, 1.f), r.h};
        if (image->sprite.empty()) {
          Fill(filled, image->color);
          break;
        }
        // A picture we have no pixels for: a framed tile in its colour, so a row of them reads as a row.
        const Color& c = image->color;
        Fill(filled, {c.r * 0.45f, c.g * 0.45f, c.b * 0.5f, c.a});
        // The frame is 8 % of the shorter side, so it is equally thick all round: 4 on a 100 by 50
        // tile.
        const float inset = std::min(filled.w, filled.h) * 0.08f;
        Fill({filled.x + inset, filled.y + inset, filled.w - 2 * inset, filled.h - 2 * inset},
             {c.r * 0.8f, c.g * 0.8f, c.b * 0.85f, c.a});
        break;
      }
      case WidgetKind::Button: {
        if (w.imageFace) break;
        bool live = w.object->GetComponent<Button>()->interactable;
        Fill(r, live ? Color{0.82f, 0.82f, 0.86f, 0.92f} : Color{0.5f, 0.5f, 0.52f, 0.7f});
        break;
      }
      case WidgetKind::Toggle: {
        // An image face replaces only the plate; the mark for "on" is drawn either way, over the
        // middle 60 % of the rectangle.
        if (!w.imageFace) Fill(r, {0.82f, 0.82f, 0.86f, 0.92f});
        if (w.object->GetComponent<Toggle>()->isOn)
          Fill({r.x + r.w * 0.2f, r.y + r.h * 0.2f, r.w * 0.6f, r.h * 0.6f}, {0.15f, 0.55f, 0.25f, 1});
        break;
      }
      case WidgetKind::Slider: {
        auto* s = w.object->GetComponent<Slider>();
        float span = s->maxValue - s->minValue;
        // An empty range puts the knob at the left instead of dividing by zero. A value of 5 in
        // 0..20 gives 0.25.
        float t = span != 0 ? std::clamp((s->value - s->minValue) / span, 0.f, 1.f) : 0;
        Fill({r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f}, {0.6f, 0.6f, 0.65f, 0.9f});
        // The knob is 0.8 of the height wide and centred on the value, so at either end half of it
        // reaches past the track.
        Fill({r.x + t * r.w - r.h * 0.4f, r.y, r.h * 0.8f, r.h}, {0.9f, 0.9f, 0.95f, 1});
        break;
      }
      case WidgetKind::Text: {
        auto* text = w.object->GetComponent<Text>();
        float pixels = text->fontSize * kDesktopTextScale * view.scale();
        bool onControl = w.object->GetComponent<Button>() || w.object->GetComponent<Toggle>();
        // Dark letters straight on the night scene would vanish; a pale plate keeps them readable.
        float luminance = 0.3f * text->color.r + 0.6f * text->color.g + 0.1f * text->color.b;
        // The plate's width is an estimate, 0.6 of the text height per char plus one height of
        // margin: 10 Latin letters at 20 pixels give 140.
        if (!onControl && luminance < 0.3f && !text->text.empty()) {
          float wide = pixels * 0.6f * static_cast<float>(text->text.size()) + pixels;
          Fill({r.centre().x - wide / 2, r.centre().y - pixels * 0.75f, wide, pixels * 1.5f},
               {0.85f, 0.85f, 0.88f, 0.75f});
        }
        Label(text->text, r.centre(), pixels, text->color);
        break;
      }
    }
  }
}

void UiDrawer::End() {
  glBindVertexArray(0);
  // Texts not drawn this frame are let go once many have gathered (a score that counts up makes a new one
  // every frame).
  if (texts_.size() > kMaxCachedTexts) {
    // `used` is set when a text is made or found again, so this frame's texts survive even if they
    // alone exceed the limit. The flags are cleared below, after the sweep, ready for the next
    // frame.
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.used) {
        ++it;
        continue;
      }
      glDeleteTextures(1, &it->second.id);
      it = texts_.erase(it);
    }
  }
  for (auto& [key, t] : texts_)
    t.used = false;
}

}  // namespace qh
