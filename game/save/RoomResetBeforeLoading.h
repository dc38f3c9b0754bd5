#pragma once
// Whenever the framework is about to restore a save game, loads a fresh copy of the current room
// first, so the save is applied to the room as it was built and not to what the player left of
// it. Listens from its first activation for as long as its object lives.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace quillow {

class RoomResetBeforeLoading : public Component {
 public:
  void Start() override;
  void OnLoadingBefore();

 private:
  Subscription loadingBefore_;
};

}  // namespace quillow
