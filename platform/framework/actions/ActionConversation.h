#pragma once
// Starts a conversation: its options come up in the menu "Conversation" and the list goes on at
// once (the chosen option runs its own list).
#include "platform/core/Ref.h"
#include "platform/framework/Action.h"

namespace quillow {

class Conversation;

class ActionConversation : public Action {
 public:
  explicit ActionConversation(Ref<Conversation> conversation = {});

  Ref<Conversation> conversationRef;

  float Run() override;
};

}  // namespace quillow
