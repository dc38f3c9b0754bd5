#pragma once
// What Trello's replies say, read from their bodies. A body that does not have the documented
// shape answers empty; entries of a list that lack a string ID or name are left out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/trello/TrelloClient.h"

namespace quillow::TrelloReplies {

// GET /members/me/boards: an array of {id, name}.
std::optional<std::vector<TrelloBoard>> Boards(std::string_view body);
// GET /boards/{id}/lists: an array of {id, name}.
std::optional<std::vector<TrelloList>> Lists(std::string_view body);
// POST /lists, POST /cards: an object whose "id" is a non-empty string.
std::optional<std::string> CreatedId(std::string_view body);

struct CardText {
  std::string id, desc;
};
// GET /lists/{id}/cards?fields=id,desc: an array of {id, desc}.
std::optional<std::vector<CardText>> Cards(std::string_view body);
// GET /cards/{id}/attachments?fields=id,name: the attachments' names, in the reply's order.
std::optional<std::vector<std::string>> AttachmentNames(std::string_view body);

}  // namespace quillow::TrelloReplies
