#pragma once
// On one text element: Chinese and Japanese get a fixed font size with best fit off; the other
// languages get best fit back at the size it first had.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class Text;

class AdjustBestFitForCJ : public Behaviour {
 public:
  Ref<Text> textObj;
  int initialFontSize = 0;
  // Scene setting.
  int textSizeWhenAdjusted = 40;

  void OnEnable() override;
};

}  // namespace quillow
