#pragma once
// Base of the components that put something on the screen: a material, a place in the drawing
// order and the world-space box the drawing covers. Switched on and off with SetEnabled.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace quillow {

class Renderer : public Component {
 public:
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // Higher orders are drawn later, over lower ones.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The world-space box of what is drawn; a renderer with nothing to draw has an empty box at
  // its object's position.
  virtual quillow::Bounds Bounds() const;

 private:
  std::shared_ptr<Material> material_;
  int sortingOrder_ = 0;
};

}  // namespace quillow
