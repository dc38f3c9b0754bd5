/*
 * Maps input methods to constant text that callers never free.
 */
#include "platform/framework/FrameworkSettings.h"

namespace quillow {

const char* InputMethodName(InputMethod method) {
  switch (method) {
    case InputMethod::MouseAndKeyboard:
      return "MouseAndKeyboard";
    case InputMethod::KeyboardOrController:
      return "KeyboardOrController";
    case InputMethod::TouchScreen:
      return "TouchScreen";
  }
  // Reached only when a number outside 0 to 2 was cast to the enum.
  return "MouseAndKeyboard";
}

}  // namespace quillow
