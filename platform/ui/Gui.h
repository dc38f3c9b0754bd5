#pragma once
// The immediate-mode GUI. Every frame, in the engine's GUI phase, OnGUI is called on every active
// behaviour twice: a layout pass, in which laid-out controls only say how much room they need,
// then a repaint pass, in which every control gets its rectangle, takes this frame's mouse (a
// press on a button, a drag on a slider) and is drawn. Code in OnGUI simply calls the controls:
//
//   auto& gui = GetWorld().Get<Gui>();
//   gui.BeginArea({20, 20, 300, 400}, "PurpleBox");
//   if (gui.Button("Save", "Save")) Save();
//   width = gui.HorizontalSlider(width, 0, 40);
//   gui.EndArea();
//
// GUI coordinates have their origin at the top left of the screen, y growing downwards. Fixed
// rectangles are relative to the area they are drawn in. Outside OnGUI the controls do nothing.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/GuiControl.h"
#include "platform/ui/GuiLayout.h"
#include "platform/ui/GuiLayoutOption.h"
#include "platform/ui/GuiSkin.h"
#include "platform/ui/GuiStyle.h"

namespace quillow {

class Component;
class Texture;
class World;

enum class GuiEventType { Layout, Repaint };
enum class GuiScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class Gui {
 public:
  using Options = std::initializer_list<GuiLayoutOption>;

  explicit Gui(World& world);

  // The pass OnGUI is being called for (Repaint outside the passes).
  GuiEventType CurrentEventType() const { return pass_; }
  bool InPass() const { return inPass_; }

  // The skin for the rest of this OnGUI call; every call starts with the default skin.
  void SetSkin(std::shared_ptr<GuiSkin> skin);
  GuiSkin& Skin();
  const std::shared_ptr<GuiSkin>& DefaultSkin();

  // Controls at fixed rectangles.
  void Label(Rect rect, const GuiContent& content, std::string_view style = "label");
  void Box(Rect rect, const GuiContent& content, std::string_view style = "box");
  // True in the frame the mouse is released over the button it was pressed on.
  bool Button(Rect rect, const GuiContent& content, std::string_view style = "button");
  // The index of the selected button: a click on another one selects it.
  int Toolbar(Rect rect, int selected, const std::vector<GuiContent>& contents, std::string_view style = "button");
  // The value between left and right (either may be the larger) under the dragged thumb.
  float HorizontalSlider(Rect rect, float value, float left, float right, std::string_view slider = "horizontalslider",
                         std::string_view thumb = "horizontalsliderthumb");
  void DrawTexture(Rect rect, const std::shared_ptr<Texture>& texture, GuiScaleMode mode = GuiScaleMode::StretchToFill);

  // Laid-out controls.
  void BeginArea(Rect rect, std::string_view style = "none");
  void EndArea();
  void BeginHorizontal(std::string_view style = "none", Options options = {});
  void EndHorizontal();
  void BeginVertical(std::string_view style = "none", Options options = {});
  void EndVertical();
  void Space(float pixels);
  void FlexibleSpace();
  void Label(const GuiContent& content, std::string_view style = "label", Options options = {});
  void Box(const GuiContent& content, std::string_view style = "box", Options options = {});
  bool Button(const GuiContent& content, std::string_view style = "button", Options options = {});
  int Toolbar(int selected, const std::vector<GuiContent>& contents, std::string_view style = "button",
              Options options = {});
  float HorizontalSlider(float value, float left, float right, std::string_view slider = "horizontalslider",
                         std::string_view thumb = "horizontalsliderthumb", Options options = {});
  // Room of this size in the layout, for drawing by hand; its rectangle in the repaint pass.
  Rect GetRect(float width, float height, std::string_view style = "none", Options options = {});
  Rect GetLastRect() const { return lastRect_; }
  // The top-left corner of the innermost open area: laid-out rectangles are absolute, fixed ones
  // relative to it, so a control drawn by hand at a laid-out place subtracts this.
  Vector2 AreaOrigin() const { return areas_.empty() ? Vector2{0, 0} : areas_.back().origin; }

  static GuiLayoutOption Width(float width) { return {GuiLayoutOption::Kind::Width, width}; }
  static GuiLayoutOption Height(float height) { return {GuiLayoutOption::Kind::Height, height}; }
  static GuiLayoutOption MinWidth(float width) { return {GuiLayoutOption::Kind::MinWidth, width}; }
  static GuiLayoutOption MinHeight(float height) { return {GuiLayoutOption::Kind::MinHeight, height}; }
  static GuiLayoutOption ExpandWidth(bool expand) { return {GuiLayoutOption::Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
  static GuiLayoutOption ExpandHeight(bool expand) {
    return {GuiLayoutOption::Kind::ExpandHeight, expand ? 1.0f : 0.0f};
  }

  // The size a content takes in a style, padding included.
  Vector2 CalcSize(const GuiContent& content, const GuiStyle& style);

  // This frame's mouse in GUI coordinates, and its primary button.
  Vector2 MousePosition() const { return mouse_; }
  bool MouseButtonHeld() const { return held_; }
  bool MouseButtonDown() const { return down_; }
  bool MouseButtonUp() const { return up_; }
  Vector2 GuiToScreenPoint(Vector2 guiPoint) const;
  Vector2 ScreenToGuiPoint(Vector2 screenPoint) const;

  // What the last repaint pass drew: controls in drawing order, found by label (the nth of that
  // label with occurrence n).
  const std::vector<GuiControl>& Controls() const { return controls_; }
  // Whether a window of the last repaint pass (an area drawn in a style of its own) lies over the
  // screen point (origin at the bottom left). Such a window is drawn over every canvas, so a tap
  // there is the window's, not the canvas controls' under it.
  bool CoversScreenPoint(Vector2 screenPoint) const;
  std::optional<GuiControl> FindControl(std::string_view label, int occurrence = 0) const;
  const std::vector<GuiDrawCommand>& DrawCommands() const { return drawn_; }

 private:
  struct Area {
    Vector2 origin;
  };
  void RunPasses();
  void TakeMouse();
  void BeginCaller(std::size_t index, Component& caller);
  void EndCaller();
  const GuiStyle& StyleOf(std::string_view name);
  std::uint64_t ControlId(GuiControlKind kind, const std::string& label);
  Rect Absolute(Rect rect) const;
  // The rectangle of a laid-out control: recorded in the layout pass, taken in the repaint pass.
  std::optional<Rect> Layout(Vector2 minSize, const GuiStyle& style, Options options);
  void DrawBackground(const Rect& rect, const GuiStyle& style, std::uint64_t id);
  void DrawContent(const Rect& rect, const GuiContent& content, const GuiStyle& style);
  void Record(GuiControlKind kind, const std::string& label, const Rect& rect, int index = -1);

  void DoLabel(const Rect& rect, const GuiContent& content, const GuiStyle& style, GuiControlKind kind);
  bool DoButton(const Rect& rect, const GuiContent& content, const GuiStyle& style, GuiControlKind kind,
                std::uint64_t id, int index = -1);
  int DoToolbar(const Rect& rect, int selected, const std::vector<GuiContent>& contents, const GuiStyle& style);
  float DoSlider(const Rect& rect, float value, float left, float right, const GuiStyle& slider, const GuiStyle& thumb);

  World* world_;
  std::shared_ptr<GuiSkin> defaultSkin_;
  std::shared_ptr<GuiSkin> skin_;  // nullptr: the default skin
  GuiEventType pass_ = GuiEventType::Repaint;
  bool inPass_ = false;

  std::vector<GuiLayout> layouts_;
  GuiLayout* layout_ = nullptr;
  const void* caller_ = nullptr;
  std::vector<Area> areas_;
  // The current caller's controls so far, by kind and label: how many of each it drew.
  std::vector<std::pair<std::uint64_t, int>> occurrences_;
  Rect lastRect_;

  Vector2 mouse_{0, 0};
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  bool downTaken_ = false;
  std::uint64_t hot_ = 0;

  std::vector<GuiControl> controls_;
  std::vector<GuiDrawCommand> drawn_;
  // This frame's controls and commands, written over the ones of two frames ago (the lists are
  // swapped at the end of the passes), so a steady GUI reuses their strings.
  std::vector<GuiControl> pendingControls_;
  std::vector<GuiDrawCommand> pendingDrawn_;
  std::size_t pendingControlsUsed_ = 0;
  std::size_t pendingDrawnUsed_ = 0;
  std::vector<Component*> callers_;
};

}  // namespace quillow
