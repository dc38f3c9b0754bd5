/*
 * Rescans the texts below the object and swaps their fonts, on each enable and on each language
 * event, since both paths end in OnEnable. Toward Russian a text is matched by its font's name,
 * and away from Russian by identity with one of the two Cyrillic fonts, so text in another font is
 * left as it is.
 */
#include "game/shell/ChangeFontForRussian.h"

#include "game/shell/LanguageIndex.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace quillow {

void ChangeFontForRussian::Start() {
  // Kept while the object is disabled, so its texts follow a change made meanwhile on the next
  // language event; ended when the object goes.
  languageChanged_ =
      GetWorld().Get<Framework>().Events().ChangeLanguage.Subscribe([this](int language) { ChangeLanguage(language); });
}

void ChangeFontForRussian::OnDestroy() { languageChanged_.Reset(); }

void ChangeFontForRussian::ChangeLanguage(int /*language*/) { OnEnable(); }

void ChangeFontForRussian::OnEnable() {
  textObjs.clear();
  for (Text* text : GetGameObject().GetComponentsInChildren<Text>(false))
    if (text->Enabled()) textObjs.push_back(text);
  if (textObjs.empty()) return;
  const bool russian = GetWorld().Get<Framework>().Options().GetLanguage() == LanguageIndex::RUSSIAN;
  for (Text* text : textObjs) {
    const std::shared_ptr<Font>& font = text->GetFont();
    if (!font) continue;
    if (russian) {
      if (font->Name() == "Pretty_Neat_CondencedBold") {
        if (boldFontRU) text->SetFont(boldFontRU);
      } else if (font->Name() == "Pretty_Neat") {
        if (normalFontRU) text->SetFont(normalFontRU);
      }
    } else {
      // The font is not null here, so a Cyrillic setting left empty can't match and the text keeps
      // its font.
      if (font == boldFontRU) {
        if (boldFont) text->SetFont(boldFont);
      } else if (font == normalFontRU) {
        if (normalFont) text->SetFont(normalFont);
      }
    }
  }
}

}  // namespace quillow
