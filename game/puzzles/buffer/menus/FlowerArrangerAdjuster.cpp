/*
 * Puts the button pictures of the player's language on one menu each time that menu turns on.
 * Awake subscribes to the framework's menu event and Start looks up the menu to watch; the handler
 * then turns the language index into a suffix, the suffix into six textures through a fixed table,
 * and writes those to the menu's elements by name. The order of the six is shared by the table,
 * the handler and SetVisuals, so a change to it must be made in all three.
 */
#include "game/puzzles/buffer/menus/FlowerArrangerAdjuster.h"

#include <string_view>
#include <utility>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {
namespace {

using Picture = std::shared_ptr<Texture> FlowerArrangerAdjuster::*;

// One row of the table: a language suffix and pointers to the members that hold its textures.
// Member pointers let one constant table serve every instance, since the textures are read from
// the object at lookup time.
struct LanguagePictures {
  std::string_view suffix;
  std::array<Picture, 6> pictures;  // Quantum normal, lit; Attack normal, lit; Protect normal, lit
};

// A new language needs a row here and a case in LanguageSuffix with the same suffix; with the case
// alone, PicturesFor would return six null textures.
const std::array<LanguagePictures, 10> PICTURES{{
    {"EN",
     {&FlowerArrangerAdjuster::QuantumButtonEN, &FlowerArrangerAdjuster::QuantumButtonON_EN,
      &FlowerArrangerAdjuster::AttackButtonEN, &FlowerArrangerAdjuster::AttackButtonON_EN,
      &FlowerArrangerAdjuster::ProtectButtonEN, &FlowerArrangerAdjuster::ProtectButtonON_EN}},
    {"DE",
     {&FlowerArrangerAdjuster::QuantumButtonDE, &FlowerArrangerAdjuster::QuantumButtonON_DE,
      &FlowerArrangerAdjuster::AttackButtonDE, &FlowerArrangerAdjuster::AttackButtonON_DE,
      &FlowerArrangerAdjuster::ProtectButtonDE, &FlowerArrangerAdjuster::ProtectButtonON_DE}},
    {"ES",
     {&FlowerArrangerAdjuster::QuantumButtonES, &FlowerArrangerAdjuster::QuantumButtonON_ES,
      &FlowerArrangerAdjuster::AttackButtonES, &FlowerArrangerAdjuster::AttackButtonON_ES,
      &FlowerArrangerAdjuster::ProtectButtonES, &FlowerArrangerAdjuster::ProtectButtonON_ES}},
    {"FR",
     {&FlowerArrangerAdjuster::QuantumButtonFR, &FlowerArrangerAdjuster::QuantumButtonON_FR,
      &FlowerArrangerAdjuster::AttackButtonFR, &FlowerArrangerAdjuster::AttackButtonON_FR,
      &FlowerArrangerAdjuster::ProtectButtonFR, &FlowerArrangerAdjuster::ProtectButtonON_FR}},
    {"IT",
     {&FlowerArrangerAdjuster::QuantumButtonIT, &FlowerArrangerAdjuster::QuantumButtonON_IT,
      &FlowerArrangerAdjuster::AttackButtonIT, &FlowerArrangerAdjuster::AttackButtonON_IT,
      &FlowerArrangerAdjuster::ProtectButtonIT, &FlowerArrangerAdjuster::ProtectButtonON_IT}},
    {"PT",
     {&FlowerArrangerAdjuster::QuantumButtonPT, &FlowerArrangerAdjuster::QuantumButtonON_PT,
      &FlowerArrangerAdjuster::AttackButtonPT, &FlowerArrangerAdjuster::AttackButtonON_PT,
      &FlowerArrangerAdjuster::ProtectButtonPT, &FlowerArrangerAdjuster::ProtectButtonON_PT}},
    {"RU",
     {&FlowerArrangerAdjuster::QuantumButtonRU, &FlowerArrangerAdjuster::QuantumButtonON_RU,
      &FlowerArrangerAdjuster::AttackButtonRU, &FlowerArrangerAdjuster::AttackButtonON_RU,
      &FlowerArrangerAdjuster::ProtectButtonRU, &FlowerArrangerAdjuster::ProtectButtonON_RU}},
    {"KO",
     {&FlowerArrangerAdjuster::QuantumButtonKO, &FlowerArrangerAdjuster::QuantumButtonON_KO,
      &FlowerArrangerAdjuster::AttackButtonKO, &FlowerArrangerAdjuster::AttackButtonON_KO,
      &FlowerArrangerAdjuster::ProtectButtonKO, &FlowerArrangerAdjuster::ProtectButtonON_KO}},
    {"CN",
     {&FlowerArrangerAdjuster::QuantumButtonCN, &FlowerArrangerAdjuster::QuantumButtonON_CN,
      &FlowerArrangerAdjuster::AttackButtonCN, &FlowerArrangerAdjuster::AttackButtonON_CN,
      &FlowerArrangerAdjuster::ProtectButtonCN, &FlowerArrangerAdjuster::ProtectButtonON_CN}},
    {"JP",
     {&FlowerArrangerAdjuster::QuantumButtonJP, &FlowerArrangerAdjuster::QuantumButtonON_JP,
      &FlowerArrangerAdjuster::AttackButtonJP, &FlowerArrangerAdjuster::AttackButtonON_JP,
      &FlowerArrangerAdjuster::ProtectButtonJP, &FlowerArrangerAdjuster::ProtectButtonON_JP}},
}};

// A null highlight pointer leaves the element's highlight texture as it was. A pointer to an empty
// texture is different: it overwrites the highlight with nothing.
void Assign(Menu& menu, const std::string& name, const std::shared_ptr<Texture>& background,
            const std::shared_ptr<Texture>* highlight) {
  MenuElement* element = menu.GetElementWithName(name);
  // A missing element costs a warning and is skipped, so the remaining elements still get their
  // pictures.
  if (!element) {
    if (World* world = World::CurrentOrNull())
      world->Log().Warning("FlowerArrangerAdjuster: menu \"" + menu.Title() + "\" has no element \"" + name + "\"");
    return;
  }
  element->backgroundTexture = background;
  if (highlight) element->highlightTexture = *highlight;
}

}  // namespace

// Indexes 2 to 10 have their own suffix; anything else, including 0, 1 and negative values, falls
// back to English.
std::string FlowerArrangerAdjuster::LanguageSuffix(int languageIndex) {
  switch (languageIndex) {
    case 2:
      return "DE";
    case 3:
      return "ES";
    case 4:
      return "FR";
    case 5:
      return "IT";
    case 6:
      return "PT";
    case 7:
      return "RU";
    case 8:
      return "KO";
    case 9:
      return "CN";
    case 10:
      return "JP";
    default:
      return "EN";
  }
}

// The result starts as six null pointers and stays so for a suffix the table lacks. The match is
// exact and case-sensitive.
std::array<std::shared_ptr<Texture>, 6> FlowerArrangerAdjuster::PicturesFor(const std::string& suffix) const {
  std::array<std::shared_ptr<Texture>, 6> out;
  for (const LanguagePictures& language : PICTURES) {
    if (language.suffix != suffix) continue;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = this->*language.pictures[i];
  }
  return out;
}

void FlowerArrangerAdjuster::Awake() {
  // The handler captures this, so the subscription must not outlive the object; OnDestroy resets
  // it.
  menuTurnOn = GetWorld().Get<Framework>().Events().MenuTurnOn.Subscribe(
      [this](Menu& menu, bool isInstant) { OnMenuTurnOn(menu, isInstant); });
}

void FlowerArrangerAdjuster::Start() {
  _FlowerArrangerMenu = GetWorld().Get<Framework>().Menus().Find("ShieldHarmonica");
}

void FlowerArrangerAdjuster::OnDestroy() { menuTurnOn.Reset(); }

void FlowerArrangerAdjuster::OnMenuTurnOn(Menu& _menu, bool /*isInstant*/) {
  World& world = GetWorld();
  // Read at each opening rather than kept, so a changed language shows the next time the menu
  // turns on.
  const int language = world.Get<Framework>().Options().GetLanguage();
  // Menus are told apart by address, not by title.
  if (&_menu != _FlowerArrangerMenu) return;
  world.Log().Info("flowerarranger visible");
  const auto p = PicturesFor(LanguageSuffix(language));
  SetVisuals(_menu, p[0], p[1], p[2], p[3], p[4], p[5]);
}

void FlowerArrangerAdjuster::SetVisuals(Menu& _menu, const std::shared_ptr<Texture>& QuantumBG,
                                        const std::shared_ptr<Texture>& QuantumOnBG,
                                        const std::shared_ptr<Texture>& AttackBG,
                                        const std::shared_ptr<Texture>& AttackONBG,
                                        const std::shared_ptr<Texture>& ProtectBG,
                                        const std::shared_ptr<Texture>& ProtectONBG) {
  // Holds pointers to the caller's textures, which avoids copying shared pointers and is valid for
  // the length of this call.
  const std::pair<const char*, std::pair<const std::shared_ptr<Texture>*, const std::shared_ptr<Texture>*>> kinds[] = {
      {"Quantum", {&QuantumBG, &QuantumOnBG}},
      {"Attack", {&AttackBG, &AttackONBG}},
      {"Protect", {&ProtectBG, &ProtectONBG}}};
  for (const auto& [kind, pictures] : kinds) {
    const std::string name = kind;
    const std::shared_ptr<Texture>& normal = *pictures.first;
    const std::shared_ptr<Texture>& lit = *pictures.second;
    Assign(_menu, name + "OnOff", normal, nullptr);
    Assign(_menu, name + "On", normal, nullptr);
    Assign(_menu, name + "HighlightOff", lit, nullptr);
    // Of the four elements per kind, this one alone also gets a highlight texture. With language
    // 2, AttackOnOff and AttackOn show AttackButtonDE, while AttackHighlightOff and
    // AttackHighlight show AttackButtonON_DE.
    Assign(_menu, name + "Highlight", lit, &lit);
  }
}

}  // namespace quillow
