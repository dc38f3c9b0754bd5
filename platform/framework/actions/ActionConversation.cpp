/*
 * Resolves its conversation reference when it runs and calls Interact on the result. A null
 * reference makes it do nothing, and it returns 0 either way.
 */
#include "platform/framework/actions/ActionConversation.h"

#include "platform/framework/Conversation.h"

namespace quillow {

ActionConversation::ActionConversation(Ref<Conversation> conversation) : conversationRef(std::move(conversation)) {
  category = ActionCategory::Engine;
  title = "Start conversation";
  description = "Offers the player a conversation's dialogue options.";
}

float ActionConversation::Run() {
  if (Conversation* conversation = conversationRef.Get()) conversation->Interact();
  return 0;
}

}  // namespace quillow
