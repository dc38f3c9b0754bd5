#pragma once
// Small pieces the framework tests share: an action that notes that it ran, and a fixture that
// reaches the framework of the current run.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

// Appends its tag to a shared trail when it runs.
class RecordAction : public Action {
 public:
  RecordAction(std::shared_ptr<std::vector<std::string>> trail, std::string tag)
      : trail_(std::move(trail)), tag_(std::move(tag)) {
    title = "Record " + tag_;
  }
  float Run() override {
    trail_->push_back(tag_);
    return 0;
  }

 private:
  std::shared_ptr<std::vector<std::string>> trail_;
  std::string tag_;
};

class FrameworkFixture : public WorldFixture {
 protected:
  Framework& fw() { return world().Get<Framework>(); }
  std::shared_ptr<std::vector<std::string>> trail = std::make_shared<std::vector<std::string>>();

  // An asset list that records its name when it runs.
  std::shared_ptr<ActionListAsset> RecordingList(const std::string& name) {
    auto list = std::make_shared<ActionListAsset>(name);
    list->Add<RecordAction>(trail, name);
    return list;
  }
};

}  // namespace quillow::testing
