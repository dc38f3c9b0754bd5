#pragma once
// The engine input names one controller class reads. A null entry means the class has no such
// button, and the operations that would use it answer false.

namespace quillow {

struct ControllerNames {
  const char* walkStickH = nullptr;
  const char* walkStickV = nullptr;
  const char* lookStickH = nullptr;
  const char* lookStickV = nullptr;
  const char* selectButtonString = nullptr;
  const char* inspectButtonString = nullptr;
  const char* inventoryButtonString = nullptr;
  const char* menuButtonString = nullptr;
  const char* quickInventoryHideString = nullptr;
  const char* quickInventoryNextString = nullptr;
  const char* quickInventoryPreviousString = nullptr;
  const char* quickExitString = nullptr;
  const char* hintButtonString = nullptr;
  const char* hintButton2String = nullptr;
  const char* mapButtonString = nullptr;
  const char* commentaryButtonString = nullptr;
};

}  // namespace quillow
