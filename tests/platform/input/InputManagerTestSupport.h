#pragma once
// What the input manager's tests share (InputManager*Test.cpp): axis table entries, a probe that
// notes what a query answers mid-frame, and the fixture.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

InputAxis Buttons(std::string name, std::string positive, std::string altPositive = "", std::string negative = "",
                  std::string altNegative = "");
InputAxis Stick(std::string name, int axis, float dead, int joyNum = 0, bool invert = false, float sensitivity = 1);
// A press's state as a query sees it: "d" down, "h" held, "u" up, "-" none of them.
std::string Flags(bool down, bool held, bool up);

// Notes, in every update, what one query answers, so a test sees what game code sees mid-frame.
class QueryRecorder : public Behaviour {
 public:
  std::function<std::string()> query;
  std::vector<std::string> seen;
  void Update() override { seen.push_back(query()); }
};

class InputManagerTest : public WorldFixture {
 protected:
  InputManager& input() { return world().Get<InputManager>(); }
  void StepFrame() { StepFrames(1); }
  void UseTable(std::vector<InputAxis> axes) { input().SetSettings(InputSettings(std::move(axes))); }
  // A probe in a scene of its own that notes the query's answer in every update.
  QueryRecorder& Record(std::function<std::string()> query);
};

}  // namespace quillow::testing
