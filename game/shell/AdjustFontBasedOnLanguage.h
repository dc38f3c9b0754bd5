#pragma once
// On one text element: in Russian, swaps the Latin display fonts for their Cyrillic versions
// ("Fonts/Pretty_Neat_Rus", "Fonts/Pretty_Neat_Bold_Rus"). Other languages change nothing.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class Font;
class Text;

class AdjustFontBasedOnLanguage : public Behaviour {
 public:
  Ref<Text> txtObj;
  std::shared_ptr<Font> altFontFileRus;
  std::shared_ptr<Font> altFontFileRusB;

  void Start() override;
  void OnEnable() override;

 private:
  void LoadFonts();
};

}  // namespace quillow
