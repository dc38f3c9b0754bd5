/*
 * Feeds reply bodies straight to the two services' parsers, with no server or world. A body of the
 * wrong overall shape gives an empty result, while a bad entry or field inside a good body is
 * dropped or read as absent.
 */
#include <gtest/gtest.h>

#include "platform/services/playgames/PlayGamesReplies.h"
#include "platform/services/trello/TrelloReplies.h"

namespace quillow {
namespace {

TEST(PlayGamesRepliesTest, FieldsOfTheWrongTypeReadAsAbsentInsteadOfThrowing) {
  // A state that is not a string used to throw out of the reply handler, so the list never came.
  const auto page = PlayGamesReplies::Achievements(
      R"({"items":[{"id":"a","achievementState":5},{"id":3},{"id":"b","achievementState":"UNLOCKED"}],"nextPageToken":["x"]})");
  ASSERT_TRUE(page);
  // Three items give two records: the one with a numeric id is dropped, while the one with a
  // numeric state stays and counts as locked.
  ASSERT_EQ(page->records.size(), 2u);
  EXPECT_EQ(page->records[0].id, "a");
  EXPECT_FALSE(page->records[0].completed);
  EXPECT_TRUE(page->records[1].completed);
  EXPECT_EQ(page->records[1].percentCompleted, 100.0);
  EXPECT_EQ(page->nextPageToken, "");
}

TEST(PlayGamesRepliesTest, OnlyAnObjectWithAnItemsArrayOrNoneIsAPage) {
  for (const char* body : {"", "[]", "null", R"({"items":{}})", "{\"items\":[", "\x01\x02"}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(PlayGamesReplies::Achievements(body));
  }
  EXPECT_TRUE(PlayGamesReplies::Achievements("{}"));
}

TEST(TrelloRepliesTest, ListsKeepOnlyEntriesWithAStringIdAndNameAndCreatedIdsAreNeverEmpty) {
  // Only the first entry has both strings; the others have a numeric id, no name, or are no object
  // at all.
  const auto lists = TrelloReplies::Lists(R"([{"id":"1","name":"Bug"},{"id":2,"name":"Idea"},{"id":"3"},7])");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->size(), 1u);
  EXPECT_EQ((*lists)[0].name, "Bug");
  EXPECT_FALSE(TrelloReplies::Boards(R"({"id":"1"})"));
  EXPECT_EQ(TrelloReplies::CreatedId(R"({"id":"c1"})"), "c1");
  for (const char* body : {R"({"id":""})", R"({"id":1})", "[]", "not json"}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(TrelloReplies::CreatedId(body));
  }
}

}  // namespace
}  // namespace quillow
