#pragma once
// A framework menu: found by its title, turned on and off (with a fade or at once), laid out from
// its size type, manual size and centre, and made of named elements.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/framework/MenuElement.h"

namespace quillow {

class Framework;

// Manual: manualSize is percent of the screen. AbsolutePixels: manualSize is pixels. Automatic:
// the menu wraps its visible elements.
enum class MenuSizeType { Automatic, Manual, AbsolutePixels };
// Centred on the screen, or centred on manualPosition (percent of the screen, y from the top).
enum class MenuPositionType { Centred, Manual };

class Menu {
 public:
  Menu(Framework& framework, std::string title) : framework_(framework), title_(std::move(title)) {}
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  const std::string& Title() const { return title_; }

  MenuSource source = MenuSource::Native;
  MenuSizeType sizeType = MenuSizeType::Manual;
  Vector2 manualSize{50, 50};
  MenuPositionType positionType = MenuPositionType::Centred;
  Vector2 manualPosition{50, 50};
  // Length of the fade in and out, in seconds of real time (menus fade while the game is paused).
  float transitionTime = 0.25f;
  // While this menu is on, the game state counts as paused.
  bool pausesGame = false;
  // How much of the painter's panel shows behind the elements: 1 as painted, 0 none (a dimming
  // layer over the room takes less).
  float panelOpacity = 1.0f;
  // A menu in percent designed for a lying screen whose elements carry pictures of words: on an
  // upright screen it keeps the lying screen's shape at its share of the upright width, so its
  // pictures are not stretched tall.
  bool keepsLyingShape = false;

  // On: turned on, also while still fading in. Off: fully off, not fading out any more.
  bool IsOn() const { return state_ == State::On || state_ == State::FadingIn; }
  bool IsOff() const { return state_ == State::Off; }
  bool IsFading() const { return state_ == State::FadingIn || state_ == State::FadingOut; }
  bool IsVisible() const { return state_ != State::Off; }
  // 0 (invisible) to 1 (fully shown).
  float Alpha() const { return alpha_; }

  // Both answer false (and raise nothing) when the menu already is in that state.
  bool TurnOn(bool doTransition = true);
  bool TurnOff(bool doTransition = true);

  // Centres the menu on a point given in percent of the screen (y from the top).
  void SetCentre(const Vector2& percent);
  // Lays the menu and its elements out again for the current screen.
  void Recalculate();
  // The menu's area on screen in pixels (origin bottom-left), as of the last recalculation.
  const Rect& ScreenRect() const { return screenRect_; }
  // How much the last layout grew the menu so that its buttons reach a finger's size on a touch
  // screen, or shrank one larger than the safe area (1: neither); its labels follow.
  float LayoutScale() const { return layoutScale_; }

  MenuElement& AddElement(std::string title);
  MenuElement* GetElementWithName(std::string_view title) const;
  const std::vector<std::unique_ptr<MenuElement>>& Elements() const { return elements_; }
  // The top-most visible element at a screen point, or null.
  MenuElement* ElementAt(const Vector2& screenPoint) const;

  // Advances a running fade; the menu system calls it every frame.
  void AdvanceFade(float seconds);

 private:
  enum class State { Off, FadingIn, On, FadingOut };

  Framework& framework_;
  std::string title_;
  std::vector<std::unique_ptr<MenuElement>> elements_;
  State state_ = State::Off;
  float alpha_ = 0;
  Rect screenRect_;
  float layoutScale_ = 1;

  void ShrinkIntoSafeArea(const Rect& safe);
  void GrowForTouch(float touchPixels, const Rect& safe);
  // Scales the menu and its elements about the menu's centre, then moves it inside the safe area.
  void ScaleAboutCentre(float fx, float fy, const Rect& safe);
};

}  // namespace quillow
