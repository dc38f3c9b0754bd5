#pragma once
// The fixture of the action list tests (ActionList*Test.cpp).
#include <memory>
#include <utility>

#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow::testing {

class ActionListTest : public FrameworkFixture {
 protected:
  // check, "one", "two", "three"
  std::shared_ptr<ActionListAsset> ListAfterCheck(std::shared_ptr<ActionCheck> check) {
    auto list = std::make_shared<ActionListAsset>("Checked");
    list->actions.push_back(std::move(check));
    for (const char* tag : {"one", "two", "three"}) list->Add<RecordAction>(trail, tag);
    return list;
  }
};

}  // namespace quillow::testing
