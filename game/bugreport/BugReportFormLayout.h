#pragma once
// Lays the bug report form out for the screen it is on, and again after every change of the
// screen. Where the form's design (fractions of the safe area, made for a 16 : 9 window) gives
// every control a side of at least a finger's width (9 mm on a touch screen), the design stands.
// Where it does not (phones, the tablets lying, the 8-inch tablet), the form fills the safe area
// below the toggle, every control a finger's width high: in one column when the safe area is tall
// enough, else in two beside the toggle (name, title, type and description on the left; the
// screenshots with their paint and remove buttons, and Send, on the right). Texts grow with the touch size and with the
// screen's lines, so they stay readable on a dense phone and on a 4K television.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class GameObject;
class Text;

class BugReportFormLayout : public Component {
 public:
  // The form's pieces as the panel built them (each anchored in its parent's fractions, which
  // are taken as the design).
  struct Pieces {
    Ref<GameObject> toggle, form, heading, playerName, title, description, reportType, screenshot, send;
    std::vector<Ref<GameObject>> slots, paints, removes;
  };

  // Takes the pieces, their anchors as the design and the design sizes of every text under the
  // canvas, then lays them out for the screen.
  void Bind(Pieces pieces);
  void Apply();
  // Another place for the toggle, as fractions of the safe area (a scene with a button of its
  // own in the corner moves the toggle below it).
  void SetToggleDesign(Vector2 min, Vector2 max);
  void OnDestroy() override;

  // Whether the last layout was the touch layout, and in how many columns.
  bool UsesTouchLayout() const { return columns_ > 0; }
  int Columns() const { return columns_; }
  // What every text's design size was multiplied by.
  float TextScale() const { return textScale_; }

 private:
  struct Placed {
    Ref<GameObject> object;
    Vector2 designMin, designMax;
  };
  struct SizedText {
    Ref<Text> text;
    int designSize = 0;
    bool bestFit = false;
    int minSize = 0, maxSize = 0;
  };
  Placed Take(const Ref<GameObject>& object) const;
  bool DesignFits(const Rect& safe, float touch) const;
  void ApplyDesign(const Rect& safe, Vector2 screen);
  void ApplyTouch(const Rect& safe, Vector2 screen, float touch);

  Placed toggle_, form_, heading_, playerName_, title_, description_, reportType_, screenshot_, send_;
  std::vector<Placed> slots_, paints_, removes_;
  std::vector<SizedText> texts_;
  Subscription screenChanged_;
  int columns_ = 0;
  float textScale_ = 1;
};

}  // namespace quillow
