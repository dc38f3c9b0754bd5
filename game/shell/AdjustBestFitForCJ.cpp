/*
 * Chooses the text's sizing each time the component is enabled, from the language set at that
 * moment.
 */
#include "game/shell/AdjustBestFitForCJ.h"

#include "game/shell/LanguageIndex.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Text.h"

namespace quillow {

void AdjustBestFitForCJ::OnEnable() {
  textObj = GetComponent<Text>();
  Text* text = textObj.Get();
  if (!text) return;
  // Read only while best fit is on: after a switch to Chinese or Japanese the text holds the
  // adjusted size, 40 by default, which would overwrite the remembered one.
  if (text->ResizeTextForBestFit()) initialFontSize = text->FontSize();
  const int language = GetWorld().Get<Framework>().Options().GetLanguage();
  if (language == LanguageIndex::CHINESE || language == LanguageIndex::JAPANESE) {
    text->SetResizeTextForBestFit(false);
    text->SetFontSize(textSizeWhenAdjusted);
  } else {
    text->SetResizeTextForBestFit(true);
    text->SetFontSize(initialFontSize);
  }
}

}  // namespace quillow
