#pragma once
// On one text element or image: shows the text (or picture) of the active language, on each
// enable and whenever the language changes.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace quillow {

class Image;
class Sprite;
class Text;

class TranslateItem : public Behaviour {
 public:
  // Scene settings.
  Ref<Text> textObject;
  Ref<Image> spriteObject;
  std::string EnglishText, GermanText, SpanishText, FrenchText, ItalianText, PortugueseText, RussianText, KoreanText,
      ChineseText, JapaneseText;
  std::shared_ptr<Sprite> EnglishSprite, GermanSprite, SpanishSprite, FrenchSprite, ItalianSprite, PortugueseSprite,
      RussianSprite, KoreanSprite, ChineseSprite, JapaneseSprite;
  bool HideOnEnable = false;

  void ChangeLanguage(int language);
  void TurnOff();
  void TurnOn();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Subscription languageChanged_;
};

}  // namespace quillow
