/*
 * Picks one of ten texts or sprites by the active language's index and puts it on the element.
 * OnEnable does the whole job; the event subscribed to in Start only runs it again, until
 * OnDestroy ends the subscription. Where both objects are set, the text wins and the image is left
 * alone.
 */
#include "game/shell/TranslateItem.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quillow {

void TranslateItem::Start() {
  languageChanged_ =
      GetWorld().Get<Framework>().Events().ChangeLanguage.Subscribe([this](int language) { ChangeLanguage(language); });
}

void TranslateItem::OnDestroy() { languageChanged_.Reset(); }

void TranslateItem::ChangeLanguage(int /*language*/) { OnEnable(); }

void TranslateItem::TurnOff() {
  if (Text* text = textObject.Get()) text->SetEnabled(false);
  else if (Image* image = spriteObject.Get()) image->SetEnabled(false);
}

void TranslateItem::TurnOn() {
  if (Text* text = textObject.Get()) text->SetEnabled(true);
  else if (Image* image = spriteObject.Get()) image->SetEnabled(true);
}

// A language change comes through here too, so with HideOnEnable set it also hides an element that
// was turned on since.
void TranslateItem::OnEnable() {
  if (HideOnEnable) TurnOff();
  const int language = GetWorld().Get<Framework>().Options().GetLanguage();
  // Any other index leaves the element's content as it was and never reaches the tables below.
  if (language < 1 || language > 10) return;
  const std::size_t i = static_cast<std::size_t>(language - 1);
  if (Text* text = textObject.Get()) {
    // The order is that of the language indices, here and in the sprites: language 4 gives i = 3,
    // French.
    const std::string* texts[] = {&EnglishText,    &GermanText,  &SpanishText, &FrenchText,  &ItalianText,
                                  &PortugueseText, &RussianText, &KoreanText,  &ChineseText, &JapaneseText};
    text->SetText(*texts[i]);
  } else if (Image* image = spriteObject.Get()) {
    const std::shared_ptr<Sprite>* sprites[] = {&EnglishSprite, &GermanSprite,     &SpanishSprite, &FrenchSprite,
                                                &ItalianSprite, &PortugueseSprite, &RussianSprite, &KoreanSprite,
                                                &ChineseSprite, &JapaneseSprite};
    image->SetSprite(*sprites[i]);
  }
}

}  // namespace quillow
