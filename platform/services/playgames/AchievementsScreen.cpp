#include "platform/services/playgames/AchievementsScreen.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/ui/Gui.h"

namespace quillow {

void AchievementsScreen::Update() {
  InputManager& input = GetWorld().Get<InputManager>();
  if (input.GetKeyDown("escape") || input.GetMouseButtonDown(0)) Close();
}

void AchievementsScreen::Close() { GetWorld().Destroy(GetGameObject()); }

void AchievementsScreen::OnGUI() {
  Gui& gui = GetWorld().Get<Gui>();
  const ScreenInfo& screen = GetWorld().Screen();
  const float width = static_cast<float>(screen.Width());
  const float height = static_cast<float>(screen.Height());
  gui.Box(Rect{0, 0, width, height}, "");

  const int unlocked = static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.unlocked; }));
  const std::string heading = "Achievements  " + std::to_string(unlocked) + " / " + std::to_string(entries.size()) +
                              (loadFailed ? "  (could not be loaded)" : "");
  const float margin = std::max(8.0f, width * 0.03f);
  gui.Label(Rect{margin, margin, width - 2 * margin, 28}, heading);

  // Two columns, as many rows as half the list.
  const std::size_t rows = (entries.size() + 1) / 2;
  const float top = margin + 40;
  const float rowHeight = rows == 0 ? 0 : std::min(30.0f, (height - top - margin - 24) / static_cast<float>(rows));
  const float columnWidth = (width - 3 * margin) / 2;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const float x = margin + static_cast<float>(i / std::max<std::size_t>(rows, 1)) * (columnWidth + margin);
    const float y = top + static_cast<float>(i % std::max<std::size_t>(rows, 1)) * rowHeight;
    gui.Box(Rect{x, y, columnWidth, rowHeight - 2}, entries[i].title + "  -  " + (entries[i].unlocked ? "Unlocked" : "Locked"));
  }
  gui.Label(Rect{margin, height - margin - 20, width - 2 * margin, 20}, "Escape or click to close");
}

}  // namespace quillow
