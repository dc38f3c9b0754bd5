#pragma once
// The player's interaction with hotspots: which hotspot the cursor is over, the last one it was
// over, clicks on hotspots (walking there first when the hotspot says so), and flashing them all.
#include <functional>

#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/framework/Hotspot.h"

namespace quillow {

class Framework;

class HotspotSystem {
 public:
  using Picker = std::function<Hotspot*(const Vector2& screenPoint)>;

  explicit HotspotSystem(Framework& framework) : framework_(framework) {}

  // The hotspot under the cursor this frame, the last one the cursor was over (kept after the
  // cursor has left it), and the first of the two that exists.
  Hotspot* ActiveHotspot() const { return active_.Get(); }
  Hotspot* LastHotspot() const { return last_.Get(); }
  Hotspot* LastOrActiveHotspot() const { return active_ ? active_.Get() : last_.Get(); }
  bool IsCursorOverHotspot() const { return static_cast<bool>(active_); }
  // The hotspot under a screen point: the last-made one whose area holds the point, unless a
  // picker has been installed (a scene with colliders may cast rays instead).
  Hotspot* HotspotAt(const Vector2& screenPoint) const;
  void SetPicker(Picker picker) { picker_ = std::move(picker); }

  // Runs the hotspot's use interaction, after walking the player to it if it has a walk-to point.
  void Interact(Hotspot& hotspot);
  bool IsWalkingToHotspot() const { return static_cast<bool>(walkingTo_); }
  Hotspot* WalkingToHotspot() const { return walkingTo_.Get(); }
  // Stops the walk (the player stops where it is) and forgets the interaction.
  void StopWalkingToHotspot();

  // Lights up every hotspot that is on, for the settings' flash duration.
  void FlashAll();

  // A click (or tap) at a screen point; true when it hit a hotspot. On a touch screen with
  // double-tap hotspots on, the first tap only selects the hotspot.
  bool Click(const Vector2& screenPoint);
  // The hotspot selected by a first tap, waiting for the second.
  Hotspot* SelectedHotspot() const { return selected_.Get(); }

  // Per frame: the hotspot under the cursor (none while the player's input is off), and the walk
  // to a hotspot.
  void Update(const Vector2& cursor, bool inputOn);

 private:
  Framework& framework_;
  Picker picker_;
  Ref<Hotspot> active_;
  Ref<Hotspot> last_;
  Ref<Hotspot> walkingTo_;
  Ref<Hotspot> selected_;
};

}  // namespace quillow
