#pragma once
// An inventory item: its ID, label, picture and interactions.
#include <map>
#include <memory>
#include <string>

namespace quillow {

class ActionListAsset;
class Texture;

struct InvItem {
  int id = 0;
  std::string label;
  std::shared_ptr<Texture> texture;
  // The use interaction, and further interactions by cursor icon ID.
  std::shared_ptr<ActionListAsset> useActionList;
  std::map<int, std::shared_ptr<ActionListAsset>> interactions;
};

}  // namespace quillow
