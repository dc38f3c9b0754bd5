/*
 * Builds the table entries the input tests feed to the manager and sets up a probe that records a
 * query in each update. Entries start from a default InputAxis, and only the fields a test cares
 * about are filled in.
 */
#include "tests/platform/input/InputManagerTestSupport.h"

#include <utility>

namespace quillow::testing {

InputAxis Buttons(std::string name, std::string positive, std::string altPositive, std::string negative,
                  std::string altNegative) {
  InputAxis a;
  a.name = std::move(name);
  a.positiveButton = std::move(positive);
  a.altPositiveButton = std::move(altPositive);
  a.negativeButton = std::move(negative);
  a.altNegativeButton = std::move(altNegative);
  return a;
}

InputAxis Stick(std::string name, int axis, float dead, int joyNum, bool invert, float sensitivity) {
  InputAxis a;
  a.name = std::move(name);
  a.type = InputAxisType::JoystickAxis;
  a.axis = axis;
  a.dead = dead;
  a.joyNum = joyNum;
  a.invert = invert;
  a.sensitivity = sensitivity;
  return a;
}

// Letters are joined in a fixed order, so a fresh press reads "dh" and a release "u".
std::string Flags(bool down, bool held, bool up) {
  return std::string(down ? "d" : "") + (held ? "h" : "") + (up ? "u" : "") + (down || held || up ? "" : "-");
}

// The pointer is filled in by the scene callback, so LoadScene must have run it before returning.
// The query has to be in place before the first Update, since calling an empty std::function
// throws.
QueryRecorder& InputManagerTest::Record(std::function<std::string()> query) {
  QueryRecorder* recorder = nullptr;
  LoadScene("Probe", [&](World& w) { recorder = &w.CreateObject("Probe").AddComponent<QueryRecorder>(); });
  recorder->query = std::move(query);
  return *recorder;
}

}  // namespace quillow::testing
