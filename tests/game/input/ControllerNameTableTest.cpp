// Every named-button controller reads exactly the engine names of its own table, and the
// operations a class does without answer false whatever is pressed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/input/AmazonController.h"
#include "game/input/AndroidController.h"
#include "game/input/StandardController.h"
#include "game/input/StandardControllerMac.h"
#include "game/input/XBoxController.h"
#include "game/input/iOSController.h"
#include "platform/input/InputManager.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Checks which named input each controller class reads for each of its operations, by pressing
// simulated keys. One table lists the operations with the name-table field each should read, and a
// second lists the controllers with their exceptions to that rule. The fixture first maps the
// collected names to distinct keys, and the main test then crosses the two tables, pressing and
// releasing the key behind the expected name. A last test compares a few table entries with
// literal strings.
enum class Kind { Down, Held, Up, AxisPositive, AxisNegative };

struct Operation {
  const char* label;
  Kind kind;
  // Takes the interface, so one list serves all the controller classes. Stick readings become a
  // bool through a 0.5 threshold.
  std::function<bool(IGameControllerInterface&)> call;
  // Pointer to member, so the same operation can be looked up in any controller's table. Null
  // means no table field backs the operation, and it is then expected to stay false.
  const char* ControllerNames::*field;
};

const std::vector<Operation>& Operations() {
  using C = IGameControllerInterface;
  using N = ControllerNames;
  // Labels are also the lookup keys for a controller's departures, so renaming one here means
  // renaming it there; an unmatched departure is silently ignored.
  static const std::vector<Operation> ops{
      {"SelectDown", Kind::Down, [](C& c) { return c.GetSelectButtonDown(); }, &N::selectButtonString},
      {"Select", Kind::Held, [](C& c) { return c.GetSelectButton(); }, &N::selectButtonString},
      {"SelectUp", Kind::Up, [](C& c) { return c.GetSelectButtonUp(); }, &N::selectButtonString},
      {"InspectDown", Kind::Down, [](C& c) { return c.GetInspectButtonDown(); }, &N::inspectButtonString},
      {"Inspect", Kind::Held, [](C& c) { return c.GetInspectButton(); }, &N::inspectButtonString},
      {"InspectUp", Kind::Up, [](C& c) { return c.GetInspectButtonUp(); }, &N::inspectButtonString},
      {"InventoryDown", Kind::Down, [](C& c) { return c.GetInventoryButtonDown(); }, &N::inventoryButtonString},
      {"Inventory", Kind::Held, [](C& c) { return c.GetInventoryButton(); }, &N::inventoryButtonString},
      {"MenuDown", Kind::Down, [](C& c) { return c.GetMenuButtonDown(); }, &N::menuButtonString},
      {"Menu", Kind::Held, [](C& c) { return c.GetMenuButton(); }, &N::menuButtonString},
      {"Map", Kind::Down, [](C& c) { return c.GetMapButton(); }, &N::mapButtonString},
      {"HintDown", Kind::Down, [](C& c) { return c.GetHintButtonDown(); }, &N::hintButtonString},
      {"Hint", Kind::Held, [](C& c) { return c.GetHintButton(); }, &N::hintButtonString},
      {"HintUp", Kind::Up, [](C& c) { return c.GetHintButtonUp(); }, &N::hintButtonString},
      {"Commentary", Kind::Down, [](C& c) { return c.GetCommentaryButton(); }, &N::commentaryButtonString},
      {"Spare", Kind::Down, [](C& c) { return c.GetAllUnassignedButtons(); }, &N::hintButton2String},
      {"QuickNext", Kind::Down, [](C& c) { return c.GetInventoryQuickNext(); }, &N::quickInventoryNextString},
      {"QuickPrevious", Kind::Down, [](C& c) { return c.GetInventoryQuickPrevious(); },
       &N::quickInventoryPreviousString},
      {"QuickHide", Kind::Down, [](C& c) { return c.GetInventoryQuickHide(); }, &N::quickInventoryHideString},
      {"QuickExit", Kind::Down, [](C& c) { return c.GetQuickExit(); }, &N::quickExitString},
      {"LookV", Kind::AxisPositive, [](C& c) { return c.GetLookStickVertical() > 0.5f; }, &N::lookStickV},
      {"LookH", Kind::AxisPositive, [](C& c) { return c.GetLookStickHorizontal() > 0.5f; }, &N::lookStickH},
      {"WalkH", Kind::AxisPositive, [](C& c) { return c.GetWalkStickHorizontal() > 0.5f; }, &N::walkStickH},
      {"WalkV", Kind::AxisPositive, [](C& c) { return c.GetWalkStickVertical() > 0.5f; }, &N::walkStickV},
      {"CycleHotspots", Kind::Down, [](C& c) { return c.GetCycleHotspotsButton(); }, nullptr},
      {"Back", Kind::Down, [](C& c) { return c.GetBackButtonDown(); }, nullptr},
  };
  return ops;
}

// Where a class reads something other than its table says.
struct Departure {
  const char* name;  // nullptr: always false
  // Has no effect when name is null, because that branch never looks at the kind.
  Kind kind;
};

struct ControllerCase {
  const char* label;
  std::function<std::unique_ptr<IGameControllerInterface>()> make;
  // A reference, so the table has to outlive the case.
  const ControllerNames& names;
  std::map<std::string, Departure> departures;
};

std::vector<ControllerCase> Controllers() {
  return {
      {"Android", [] { return std::make_unique<AndroidController>(); }, AndroidController::NameTable(), {}},
      {"Amazon", [] { return std::make_unique<AmazonController>(); }, AmazonController::NameTable(), {}},
      {"iOS",
       [] { return std::make_unique<iOSController>(); },
       iOSController::NameTable(),
       {{"QuickPrevious", {nullptr, Kind::Down}}}},
      {"Standard", [] { return std::make_unique<StandardController>(); }, StandardController::NameTable(), {}},
      {"Mac", [] { return std::make_unique<StandardControllerMac>(); }, StandardControllerMac::NameTable(), {}},
      {"XBox",
       [] { return std::make_unique<XBoxController>(); },
       XBoxController::NameTable(),
       {{"Commentary", {"PadCommentXBox", Kind::AxisPositive}},
        {"QuickNext", {"PadQuickNextInventoryXBox", Kind::AxisPositive}},
        {"QuickPrevious", {"PadQuickPreviousInventoryXBox", Kind::AxisNegative}},
        {"QuickHide", {"PadQuickHideInventoryXBox", Kind::AxisNegative}}}},
  };
}

// Every name any controller uses gets two keys of its own (positive and negative), so pressing a
// name's key can only fire that name.
class ControllerNameTableTest : public testing::WorldFixture {
 protected:
  // Names must be gathered from all controllers before numbering, since the key numbers come from
  // a name's position in the sorted set. A name shared by several tables collapses to one entry
  // and so keeps a single pair of keys.
  void SetUp() override {
    std::set<std::string> names;
    for (const auto& c : Controllers()) {
      // Unset fields are skipped, as a std::string cannot be built from a null pointer.
      for (const auto& op : Operations())
        if (op.field && c.names.*op.field) names.insert(c.names.*op.field);
      // Departure names may appear in no table, and without this the later keys.at() would throw
      // for them.
      for (const auto& [label, d] : c.departures)
        if (d.name) names.insert(d.name);
    }
    InputSettings settings;
    int index = 0;
    for (const auto& name : names) {
      InputAxis axis;
      axis.name = name;
      axis.positiveButton = KeyOf(index, false);
      axis.negativeButton = KeyOf(index, true);
      keys[name] = index++;
      settings.Add(axis);
    }
    input.Manager().SetSettings(settings);
  }
  static std::string KeyOf(int index, bool negative) {
    // Ten names fit on one joystick, with even buttons positive and odd ones negative. Index 13
    // gives joystick 2, buttons 6 and 7.
    return "joystick " + std::to_string(1 + index / 10) + " button " +
           std::to_string(2 * (index % 10) + (negative ? 1 : 0));
  }
  // The keys change together before a single frame runs, so the controller meets them in the same
  // frame.
  void SetAll(bool down) {
    for (const auto& [name, index] : keys) input.Manager().SetKey(KeyOf(index, false), down);
    input.StepFrames(1);
  }

  // Holds the index only; KeyOf turns it into either key of the pair.
  std::map<std::string, int> keys;
  testing::InputDriver input{*this};
};

// One controller object goes through all the operations in turn, so each pass must end with its
// key released and the reading back to false.
TEST_F(ControllerNameTableTest, EachOperationReadsItsOwnNameAndNothingElse) {
  for (const auto& controller : Controllers()) {
    auto c = controller.make();
    for (const auto& op : Operations()) {
      const char* name = op.field ? controller.names.*op.field : nullptr;
      Kind kind = op.kind;
      // A departure replaces both name and kind. XBox QuickPrevious, for example, turns from a
      // button press into the negative side of an axis.
      if (auto it = controller.departures.find(op.label); it != controller.departures.end()) {
        name = it->second.name;
        kind = it->second.kind;
      }
      SCOPED_TRACE(std::string(controller.label) + "." + op.label);
      if (!name) {
        // Nothing pressed may make it fire: press every key there is, then release them all.
        SetAll(true);
        EXPECT_FALSE(op.call(*c));
        // The release is checked too, because an operation of the Up kind would fire only then.
        SetAll(false);
        EXPECT_FALSE(op.call(*c));
        continue;
      }
      // at() throws on an unregistered name, where operator[] would quietly add index 0 and test
      // another name's key.
      const std::string key = KeyOf(keys.at(name), kind == Kind::AxisNegative);
      EXPECT_FALSE(op.call(*c)) << "before the press";
      input.PressKey(key);
      // Up operations must stay false while the key goes down and fire on its release. The other
      // kinds share one path and must fire on the press.
      if (kind == Kind::Up) {
        EXPECT_FALSE(op.call(*c)) << "on the press";
        input.ReleaseKey(key);
        EXPECT_TRUE(op.call(*c)) << "on the release of " << name;
      } else {
        EXPECT_TRUE(op.call(*c)) << "on the press of " << name;
        input.ReleaseKey(key);
      }
      // An Up operation is still true in the frame of the release, so one more frame has to pass
      // before it can read false.
      input.StepFrames(1);
      EXPECT_FALSE(op.call(*c)) << "after the release";
    }
  }
}

// The test above takes its expected names from the very tables the controllers publish, so a wrong
// string there could go unnoticed. Literals pin some of them down.
TEST_F(ControllerNameTableTest, TablesNameTheExpectedButtons) {
  // A few names that differ between platforms and are easy to get wrong.
  EXPECT_STREQ(AndroidController::NameTable().menuButtonString, "PadMenuShield");
  // A null entry sends both menu operations into the always-false branch of the test above.
  EXPECT_EQ(AmazonController::NameTable().menuButtonString, nullptr);
  // This name belongs to commentary on iOS, while QuickPrevious is listed there as a departure
  // that never fires.
  EXPECT_STREQ(iOSController::NameTable().commentaryButtonString, "PadQuickPreviousInventoryiOS");
  EXPECT_STREQ(XBoxController::NameTable().selectButtonString, "PadSelect");
  EXPECT_STREQ(StandardControllerMac::NameTable().walkStickH, "HorizontalMac");
  // The Spare operation reads this field, so it must stay false on Android but fire for
  // StandardController.
  EXPECT_EQ(AndroidController::NameTable().hintButton2String, nullptr);
  EXPECT_STREQ(StandardController::NameTable().hintButton2String, "PadHint2");
}

}  // namespace
}  // namespace quillow
