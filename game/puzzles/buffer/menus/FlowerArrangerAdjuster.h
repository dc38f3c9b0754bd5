#pragma once
// Gives the three buttons of the "ShieldHarmonica" menu their pictures in the current language
// whenever that menu is turned on. Listens to the framework's menu-turned-on event from its
// creation to its destruction; the menu itself is looked up when the component first becomes
// active.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/framework/Menu.h"
#include "platform/render/Texture.h"

namespace quillow {

class FlowerArrangerAdjuster : public Behaviour {
 public:
  Menu* _FlowerArrangerMenu = nullptr;

  // One picture per button kind, state and language (scene settings).
  // Quantum, normal picture.
  std::shared_ptr<Texture> QuantumButtonEN, QuantumButtonDE, QuantumButtonES, QuantumButtonFR, QuantumButtonIT;
  std::shared_ptr<Texture> QuantumButtonPT, QuantumButtonRU, QuantumButtonKO, QuantumButtonCN, QuantumButtonJP;
  // Quantum, lit picture.
  std::shared_ptr<Texture> QuantumButtonON_EN, QuantumButtonON_DE, QuantumButtonON_ES, QuantumButtonON_FR,
      QuantumButtonON_IT;
  std::shared_ptr<Texture> QuantumButtonON_PT, QuantumButtonON_RU, QuantumButtonON_KO, QuantumButtonON_CN,
      QuantumButtonON_JP;
  // Attack, normal picture.
  std::shared_ptr<Texture> AttackButtonEN, AttackButtonDE, AttackButtonES, AttackButtonFR, AttackButtonIT;
  std::shared_ptr<Texture> AttackButtonPT, AttackButtonRU, AttackButtonKO, AttackButtonCN, AttackButtonJP;
  // Attack, lit picture.
  std::shared_ptr<Texture> AttackButtonON_EN, AttackButtonON_DE, AttackButtonON_ES, AttackButtonON_FR,
      AttackButtonON_IT;
  std::shared_ptr<Texture> AttackButtonON_PT, AttackButtonON_RU, AttackButtonON_KO, AttackButtonON_CN,
      AttackButtonON_JP;
  // Protect, normal picture.
  std::shared_ptr<Texture> ProtectButtonEN, ProtectButtonDE, ProtectButtonES, ProtectButtonFR, ProtectButtonIT;
  std::shared_ptr<Texture> ProtectButtonPT, ProtectButtonRU, ProtectButtonKO, ProtectButtonCN, ProtectButtonJP;
  // Protect, lit picture.
  std::shared_ptr<Texture> ProtectButtonON_EN, ProtectButtonON_DE, ProtectButtonON_ES, ProtectButtonON_FR,
      ProtectButtonON_IT;
  std::shared_ptr<Texture> ProtectButtonON_PT, ProtectButtonON_RU, ProtectButtonON_KO, ProtectButtonON_CN,
      ProtectButtonON_JP;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnMenuTurnOn(Menu& _menu, bool isInstant);

  // Puts the six pictures on the menu's twelve button elements: the normal picture on Kind +
  // "OnOff" and Kind + "On", the lit one on Kind + "HighlightOff" and, as background and
  // highlight, on Kind + "Highlight". A missing element is skipped (logged).
  static void SetVisuals(Menu& _menu, const std::shared_ptr<Texture>& QuantumBG,
                         const std::shared_ptr<Texture>& QuantumOnBG, const std::shared_ptr<Texture>& AttackBG,
                         const std::shared_ptr<Texture>& AttackONBG, const std::shared_ptr<Texture>& ProtectBG,
                         const std::shared_ptr<Texture>& ProtectONBG);

  // "EN" for the language indices with no pictures of their own (0, 1 and above 10).
  static std::string LanguageSuffix(int languageIndex);
  // The six pictures of a language suffix, in SetVisuals' order.
  std::array<std::shared_ptr<Texture>, 6> PicturesFor(const std::string& suffix) const;

 private:
  Subscription menuTurnOn;
};

}  // namespace quillow
