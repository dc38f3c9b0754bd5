/*
 * Assembles a canvas with two children, a backdrop and a tall panel of nine text lines, then gives
 * the panel's rectangle and the follow-up action list to the controller on the root. The root is
 * switched off last, once everything under it is in place.
 */
#include "game/rooms/CreditsRoll.h"

#include <iterator>

#include "game/rooms/RoomTexts.h"
#include "game/shell/CreditsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/ActionListAsset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow::rooms {

GameObject& CreditsRoll::Build(World& world, std::shared_ptr<ActionListAsset> backList) {
  FontLibrary& fonts = world.Get<FontLibrary>();
  GameObject& credits = world.CreateObject(NAME);
  credits.AddComponent<Canvas>().SetSortingOrder(20);
  credits.AddComponent<CanvasScaler>();
  GameObject& background = world.CreateObject("CreditsBackground", &credits.GetTransform());
  RectTransform& bg = RectTransform::Ensure(background);
  bg.SetAnchors({0, 0}, {1, 1});
  bg.SetSizeDelta({0, 0});
  background.AddComponent<Image>().SetColor({0.03f, 0.03f, 0.06f, 0.96f});

  GameObject& panel = world.CreateObject("CreditsPanel", &credits.GetTransform());
  RectTransform& panelRect = RectTransform::Ensure(panel);
  // The panel's top edge hangs from the bottom edge of the canvas, so at a zero anchored position
  // the whole text waits below the visible area.
  panelRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  panelRect.SetPivot({0.5f, 1});
  panelRect.SetSizeDelta({700, 2600});
  // Keys of the rooms' texts; the rest are names, the same in every language.
  const char* lines[] = {"QUILLOW",      "title.subtitle", "credits.story",    "credits.team",  "credits.engine",
                         "credits.also", "credits.fonts",  "DejaVu, Noto CJK", "credits.thanks"};
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    GameObject& line = world.CreateObject("CreditLine", &panel.GetTransform());
    RectTransform& rt = RectTransform::Ensure(line);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -300.0f - 260.0f * static_cast<float>(i)});
    rt.SetSizeDelta({0, 60});
    Text& text = line.AddComponent<Text>();
    RoomTexts::Translate(text, lines[i]);
    text.SetFont(fonts.Load(i == 0 ? "Fonts/Pretty_Neat_CondencedBold" : "Fonts/Pretty_Neat"));
    text.SetFontSize(i == 0 ? 48 : 30);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({0.95f, 0.92f, 0.84f, 1});
  }
  auto& controller = credits.AddComponent<CreditsController>();
  controller.rt = &panelRect;
  controller.actionlistBackToMainMenu = std::move(backList);
  credits.SetActive(false);
  return credits;
}

}  // namespace quillow::rooms
