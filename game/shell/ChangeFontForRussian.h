#pragma once
// On every active text element of its object and below: swaps between the Latin and the Cyrillic
// font pairs, on each enable and whenever the language changes.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace quillow {

class Font;
class Text;

class ChangeFontForRussian : public Behaviour {
 public:
  std::vector<Text*> textObjs;
  // Scene settings.
  std::shared_ptr<Font> normalFont, boldFont, normalFontRU, boldFontRU;

  void ChangeLanguage(int language);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Subscription languageChanged_;
};

}  // namespace quillow
