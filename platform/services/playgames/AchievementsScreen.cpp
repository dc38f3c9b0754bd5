/*
 * Draws a full-screen list of achievements in two columns, with a heading that counts the unlocked
 * ones and a closing hint at the bottom. OnGUI works out the whole layout from the current screen
 * size on each call, so a resize or a change to the public entries shows at the next draw. The
 * skin is the exception: it is kept until the scale factor changes. Update watches the input and,
 * through Close, removes the screen.
 */
#include "platform/services/playgames/AchievementsScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiSkin.h"

namespace quillow {

namespace {

std::shared_ptr<Texture> Plain(const char* name, Color color) {
  auto t = std::make_shared<Texture>(1, 1, false, false);
  t->SetName(name);
  t->SetPixel(0, 0, Color32::FromColor(color));
  t->Apply(false);
  return t;
}

GuiStyle& Add(GuiSkin& skin, const char* name, Color background, Color text, int fontSize, TextAnchor alignment) {
  GuiStyle style(name);
  // A fully transparent background gets no texture at all, so the heading and hint styles draw
  // text only.
  if (background.a > 0) style.normal.background = Plain(name, background);
  style.normal.textColor = style.hover.textColor = style.active.textColor = text;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.padding = {12, 12, 4, 4};
  return skin.AddStyle(style);
}

// Unlocked achievements stand out in gold on a warm ground; locked ones stay grey.
std::shared_ptr<GuiSkin> MakeSkin(float scale) {
  // Rounds to the nearest whole size: 15 at a scale of 1.5 is 22.5 and becomes 23.
  const auto size = [scale](int points) { return static_cast<int>(std::lround(static_cast<float>(points) * scale)); };
  auto skin = std::make_shared<GuiSkin>("AchievementsSkin");
  Add(*skin, "achievements backdrop", {0.06f, 0.06f, 0.09f, 0.96f}, {1, 1, 1, 1}, 0, TextAnchor::UpperLeft);
  Add(*skin, "achievements heading", {0, 0, 0, 0}, {0.98f, 0.85f, 0.45f, 1}, size(22), TextAnchor::MiddleLeft);
  Add(*skin, "achievements hint", {0, 0, 0, 0}, {0.6f, 0.6f, 0.65f, 1}, size(13), TextAnchor::MiddleLeft);
  Add(*skin, "achievement unlocked", {0.32f, 0.24f, 0.08f, 1}, {1.0f, 0.86f, 0.4f, 1}, size(15),
      TextAnchor::MiddleLeft);
  Add(*skin, "achievement locked", {0.14f, 0.14f, 0.17f, 1}, {0.55f, 0.55f, 0.6f, 1}, size(15), TextAnchor::MiddleLeft);
  return skin;
}

// The screen is laid out for a 720 to 1080 pixel high screen at a desk's dpi; larger screens (a
// 4K television, a tablet) and denser ones (a phone) draw it larger by this factor.
float ScaleFor(const ScreenInfo& screen) {
  const float shorter = static_cast<float>(std::min(screen.Width(), screen.Height()));
  // 25.4 mm is one inch, so this is the dots per inch over 213. A 3840 x 2160 screen at 100 dpi
  // has a density of about 0.47 but 2160 / 1080 = 2, so the scale is 2.
  const float density = screen.PixelsOfMillimetres(25.4f) / 213.0f;
  return std::max({1.0f, shorter / 1080.0f, density});
}

// The decimal digits of n after the text, without a string of their own.
void AppendNumber(std::string& text, std::size_t n) {
  // The largest 64-bit value has 20 digits, so to_chars always has room and its error code needs
  // no check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  text.append(digits, end);
}

}  // namespace

void AchievementsScreen::Update() {
  InputManager& input = GetWorld().Get<InputManager>();
  if (input.GetKeyDown("escape") || input.GetMouseButtonDown(0)) Close();
}

// Destroys the whole game object, so anything else attached to it goes too.
void AchievementsScreen::Close() { GetWorld().Destroy(GetGameObject()); }

void AchievementsScreen::OnGUI() {
  Gui& gui = GetWorld().Get<Gui>();
  const ScreenInfo& screen = GetWorld().Screen();
  const float width = static_cast<float>(screen.Width());
  const float height = static_cast<float>(screen.Height());
  const float scale = ScaleFor(screen);
  if (!skin_ || scale != skinScale_) {
    skin_ = MakeSkin(scale);
    skinScale_ = scale;
  }
  gui.SetSkin(skin_);
  gui.Box(Rect{0, 0, width, height}, "", "achievements backdrop");

  const int unlocked =
      static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.unlocked; }));
  std::string& heading = heading_.text;
  heading.assign("Achievements  ");
  AppendNumber(heading, static_cast<std::size_t>(unlocked));
  heading.append(" / ");
  AppendNumber(heading, entries.size());
  if (loadFailed) heading.append("  (could not be loaded)");
  const float margin = std::max(8.0f, width * 0.03f);
  gui.Label(Rect{margin, margin, width - 2 * margin, 32 * scale}, heading_, "achievements heading");

  // Two columns, as many rows as half the list.
  const std::size_t rows = (entries.size() + 1) / 2;
  const float top = margin + 40 * scale;
  // An empty list would divide by zero, hence the 0. Otherwise rows shrink to fit: at 1920 x 1080
  // and scale 1 there are about 900 pixels for the list, so 30 rows keep the full 30 and 40 rows
  // get about 22.5 each.
  const float rowHeight =
      rows == 0 ? 0 : std::min(30.0f * scale, (height - top - margin - 24 * scale) / static_cast<float>(rows));
  const float columnWidth = (width - 3 * margin) / 2;
  // Grows but never shrinks, so the strings keep their buffers; the loop stops at entries.size()
  // and leaves spare ones undrawn.
  if (rows_.size() < entries.size()) rows_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Fills the left column first. Five entries make 3 rows, and entry 4 lands in column 4 / 3 =
    // 1, row 4 % 3 = 1.
    const float x = margin + static_cast<float>(i / std::max<std::size_t>(rows, 1)) * (columnWidth + margin);
    const float y = top + static_cast<float>(i % std::max<std::size_t>(rows, 1)) * rowHeight;
    std::string& row = rows_[i].text;
    row.assign(entries[i].title).append("  -  ").append(entries[i].unlocked ? "Unlocked" : "Locked");
    gui.Box(Rect{x, y, columnWidth, rowHeight - 4 * scale}, rows_[i],
            entries[i].unlocked ? "achievement unlocked" : "achievement locked");
  }
  // Sits in the 24 * scale strip that the row height leaves free above the bottom margin.
  gui.Label(Rect{margin, height - margin - 20 * scale, width - 2 * margin, 20 * scale}, hint_, "achievements hint");
}

}  // namespace quillow
