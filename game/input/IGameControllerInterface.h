/*
 * Separates the input module, which asks, from the platform classes, which read the device.
 * ControllerInputModule owns one implementation, prepares it through InitGamePad on attaching, and
 * passes its static queries on to it once its own gate is open. The methods are not const, because
 * answering may involve looking for a device or updating stored state.
 */
#pragma once
// A gamepad controller as the input module sees it: buttons for this frame (Down = pressed this
// frame, Up = released this frame, plain = held), sticks in -1..1, rumble requests and per-frame
// upkeep. One implementation per platform. The order below is the order of the slots.
#include <string>

namespace quillow {

// Every operation is pure virtual, so adding one here makes a controller class abstract until it
// or one of its bases supplies an answer.
class IGameControllerInterface {
 public:
  // The module holds its controller as a unique_ptr to this type, so deletion goes through the
  // base and needs a virtual destructor to reach the derived one.
  virtual ~IGameControllerInterface() = default;

  virtual void InitGamePad() = 0;                                                                 // 1
  // This can be more than reading a flag: the macOS controller repeats its device search here
  // until one is found, while the Switch controller compares its connected count with zero.
  virtual bool GamePadFound() = 0;                                                                // 2
  virtual void ClearInputState() = 0;                                                             // 3
  virtual bool GetSelectButtonDown() = 0;                                                         // 4
  virtual bool GetSelectButton() = 0;                                                             // 5
  virtual bool GetSelectButtonUp() = 0;                                                           // 6
  virtual bool GetInspectButtonDown() = 0;                                                        // 7
  virtual bool GetInspectButton() = 0;                                                            // 8
  virtual bool GetInspectButtonUp() = 0;                                                          // 9
  virtual bool GetInventoryButton() = 0;                                                          // 10
  virtual bool GetMenuButton() = 0;                                                               // 11
  virtual bool GetInventoryButtonDown() = 0;                                                      // 12
  virtual bool GetMenuButtonDown() = 0;                                                           // 13
  // A name without Down does not guarantee a held state: TVOSController answers map, commentary,
  // quick next, quick hide and quick exit from its Down query.
  virtual bool GetMapButton() = 0;                                                                // 14
  virtual bool GetHintButton() = 0;                                                               // 15
  virtual bool GetHintButtonDown() = 0;                                                           // 16
  virtual bool GetHintButtonUp() = 0;                                                             // 17
  virtual bool GetCommentaryButton() = 0;                                                         // 18
  virtual bool GetAllUnassignedButtons() = 0;                                                     // 19
  virtual bool GetCycleHotspotsButton() = 0;                                                      // 20
  virtual bool GetInventoryQuickNext() = 0;                                                       // 21
  // The iOS and Apple TV controllers answer false here whatever is pressed, so stepping back must
  // not depend on this button alone.
  virtual bool GetInventoryQuickPrevious() = 0;                                                   // 22
  virtual bool GetInventoryQuickHide() = 0;                                                       // 23
  virtual bool GetQuickExit() = 0;                                                                // 24
  virtual bool GetBackButtonDown() = 0;                                                           // 25
  virtual float GetLookStickVertical() = 0;                                                       // 26
  virtual float GetLookStickHorizontal() = 0;                                                     // 27
  virtual float GetWalkStickHorizontal() = 0;                                                     // 28
  virtual float GetWalkStickVertical() = 0;                                                       // 29
  // Takes no duration and returns nothing, so a caller that wants the rumble to end at a given
  // moment has to call StopRumble itself.
  virtual void RumbleLowHigh(float lowAmp, float highAmp) = 0;                                    // 30
  virtual void RumbleFile(const std::string& fileName, bool loop) = 0;                            // 31
  virtual void RumbleLowHighWithRandomFluctuations(float approxLowAmp, float approxHighAmp) = 0;  // 32
  virtual void RumbleLowHighWithRandomFluctuationsForSide(float approxLowAmp, float approxHighAmp,
                                                          bool rightSide) = 0;  // 33
  virtual void StopRumble() = 0;                                                // 34
  // The macOS controller leaves this empty, so finding a device cannot rely on this call alone.
  virtual void CheckCall() = 0;                                                 // 35
};

}  // namespace quillow
