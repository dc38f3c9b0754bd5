/*
 * Picks the label of a content, empty without text and picture.
 */
#include "platform/ui/GuiStyle.h"

#include "platform/render/Texture.h"

namespace quillow {

const std::string& GuiContent::Label() const {
  if (!text.empty() || !image) return text;
  return image->Name();
}

}  // namespace quillow
