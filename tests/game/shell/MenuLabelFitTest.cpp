// The words of the game's menus stay on their buttons at every touch shape and in all ten
// languages: long words (German, Russian) and tall lines (Korean, Chinese, Japanese) shrink to
// fit rather than run past a button's edges, on the title screen and in a room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/IntroRoom.h"
#include "game/rooms/StudyRoom.h"
#include "game/shell/GameMenus.h"
#include "platform/framework/Framework.h"
#include "platform/framework/MenuPainter.h"
#include "platform/render/Compositor.h"
#include "platform/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class MenuLabelFitTest : public testing::WorldFixture {
 protected:
  void Open(int width, int height, const char* scene, void (*build)(World&)) {
    NewWorld(ScreenConfig(width, height));
    LoadScene(scene, build);
    StepSeconds(1);
  }

  // Pixels the labels put outside every labelled button: the frame drawn with the words, against
  // the same frame with them drawn clear.
  std::vector<std::string> Overflows(int language) {
    Framework& fw = world().Get<Framework>();
    fw.Options().SetLanguage(language);
    StepFrames(2);
    Compositor& compositor = world().Get<Compositor>();
    MenuPainter& painter = world().Get<MenuPainter>();
    compositor.Compose();
    const Texture with = compositor.Frame();
    const Color words = painter.textColor;
    painter.textColor.a = 0;
    compositor.Compose();
    const Texture& without = compositor.Frame();
    painter.textColor = words;
    std::vector<Rect> buttons;
    std::vector<std::string> labels;
    for (const auto& menu : fw.Menus().All()) {
      if (!menu->IsVisible()) continue;
      for (const auto& element : menu->Elements())
        if (element->isVisible && !element->GetLabel(language).empty()) {
          buttons.push_back(element->ScreenRect());
          labels.push_back(menu->Title() + "/" + element->Title());
        }
    }
    EXPECT_FALSE(buttons.empty());
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // A band of 4 pixels round the button, where its word would run past it.
      const Rect& b = buttons[i];
      int outside = 0;
      for (int y = static_cast<int>(b.y) - 4; y < static_cast<int>(b.YMax()) + 4; ++y)
        for (int x = static_cast<int>(b.x) - 4; x < static_cast<int>(b.XMax()) + 4; ++x) {
          if (x < 0 || y < 0 || x >= with.Width() || y >= with.Height()) continue;
          const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          bool onAButton = false;
          for (const Rect& other : buttons) onAButton = onAButton || other.Contains(centre);
          if (!onAButton && !(with.GetPixel(x, y) == without.GetPixel(x, y))) ++outside;
        }
      if (outside > 0)
        faults.push_back(labels[i] + " in language " + std::to_string(language) + ": " + std::to_string(outside) +
                         " pixels of its words outside it");
    }
    return faults;
  }
};

TEST_F(MenuLabelFitTest, TheWordsStayOnTheirButtonsInEveryLanguageAndShape) {
  struct Room {
    const char* scene;
    void (*build)(World&);
  };
  for (const auto& [w, h] : {std::pair{2340, 1080}, std::pair{1080, 2340}, std::pair{2048, 1536}, std::pair{1536, 2048},
                             std::pair{1280, 800}})
    for (const Room& room : {Room{"Intro", rooms::IntroRoom::Build}, Room{"Study", rooms::StudyRoom::Build}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + room.scene);
      Open(w, h, room.scene, room.build);
      for (int language = 1; language <= 10; ++language)
        for (const std::string& fault : Overflows(language)) ADD_FAILURE() << fault;
      // In the room also the escape menu and the options, one over the other.
      if (room.scene == std::string("Study"))
        for (const char* name : {GameMenus::ESCAPE, GameMenus::OPTIONS}) {
          Framework& fw = world().Get<Framework>();
          world().Get<GameMenus>().TurnAllOff();
          fw.Menus().Find(name)->TurnOn(false);
          for (int language = 1; language <= 10; ++language)
            for (const std::string& fault : Overflows(language)) ADD_FAILURE() << name << ": " << fault;
        }
      EndWorld();
    }
}

}  // namespace
}  // namespace quillow
