/*
 * Fetches the text and both replacement fonts on each enable, then picks the replacement by the
 * name of the font the text has now.
 */
#include "game/shell/AdjustFontBasedOnLanguage.h"

#include "game/shell/LanguageIndex.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

namespace quillow {

void AdjustFontBasedOnLanguage::LoadFonts() {
  FontLibrary& fonts = GetWorld().Get<FontLibrary>();
  altFontFileRus = fonts.Load("Fonts/Pretty_Neat_Rus");
  altFontFileRusB = fonts.Load("Fonts/Pretty_Neat_Bold_Rus");
}

void AdjustFontBasedOnLanguage::Start() { LoadFonts(); }

void AdjustFontBasedOnLanguage::OnEnable() {
  txtObj = GetComponent<Text>();
  // Loaded here as well, so the swap below does not depend on Start having run first.
  LoadFonts();
  Text* text = txtObj.Get();
  if (!text || !text->GetFont()) return;
  if (GetWorld().Get<Framework>().Options().GetLanguage() != LanguageIndex::RUSSIAN) return;
  // Names must match exactly: "PrettyNeatRegular" and "Pretty_Net" lead to altFontFileRus,
  // "Pretty_Neat_CondencedBold" to altFontFileRusB, and a text with another font keeps it.
  const std::string& name = text->GetFont()->Name();
  // A font that could not be loaded is never put in: the text keeps the one it has.
  if ((name == "PrettyNeatRegular" || name == "Pretty_Net") && altFontFileRus) text->SetFont(altFontFileRus);
  else if (name == "Pretty_Neat_CondencedBold" && altFontFileRusB) text->SetFont(altFontFileRusB);
}

}  // namespace quillow
