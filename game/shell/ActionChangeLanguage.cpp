#include "game/shell/ActionChangeLanguage.h"

#include <string>

#include "game/shell/LanguageIndex.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

ActionChangeLanguage::ActionChangeLanguage(int language) : newLangState(language) {
  category = ActionCategory::Custom;
  title = "Set Language";
  description = "1=EN, 2=DE, 3=ES, 4=FR, 5=IT, 6=PT, 7=RU, 8=KR, 9=CN, 10=JP";
}

float ActionChangeLanguage::Run() {
  // An index the game has no language for would point past the framework's language list.
  if (newLangState < 0 || newLangState >= LanguageIndex::COUNT) {
    GetWorld().Log().Warning("Set Language: there is no language " + std::to_string(newLangState));
    return 0;
  }
  Framework& framework = GetFramework();
  framework.Options().SetLanguage(newLangState);
  framework.Menus().RecalculateAll();
  return 0;
}

}  // namespace quillow
