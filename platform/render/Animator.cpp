/*
 * Stores the last requested state and the named parameters, and hands them back unchanged. Each
 * parameter type has its own table, so one name can hold a bool and a float at once without either
 * affecting the other.
 */
#include "platform/render/Animator.h"

namespace quillow {
namespace {

template <class Table, class T>
void Put(Table& table, std::string_view name, T value) {
  // The lookup compares the view directly, so a string is built only when the name is new.
  auto it = table.find(name);
  if (it != table.end()) it->second = value;
  else table.emplace(std::string(name), value);
}

template <class Table, class T>
T Read(const Table& table, std::string_view name, T fallback) {
  auto it = table.find(name);
  return it == table.end() ? fallback : it->second;
}

}  // namespace

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // The new string is complete before it is assigned, so a view of currentState_ itself may be
  // passed in to replay it.
  currentState_ = std::string(stateName);
  currentLayer_ = layer;
  startTime_ = normalizedTime;
  ++playCount_;
}

void Animator::SetBool(std::string_view name, bool value) { Put(bools_, name, value); }
bool Animator::GetBool(std::string_view name) const { return Read(bools_, name, false); }
void Animator::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
float Animator::GetFloat(std::string_view name) const { return Read(floats_, name, 0.0f); }
void Animator::SetInteger(std::string_view name, int value) { Put(integers_, name, value); }
int Animator::GetInteger(std::string_view name) const { return Read(integers_, name, 0); }
void Animator::SetTrigger(std::string_view name) { Put(triggers_, name, true); }
// Stores false instead of erasing, so HasParameter stays true after a reset.
void Animator::ResetTrigger(std::string_view name) { Put(triggers_, name, false); }
bool Animator::GetTrigger(std::string_view name) const { return Read(triggers_, name, false); }

// True once a name was set in any table, even to false or 0; reading a name does not add it.
bool Animator::HasParameter(std::string_view name) const {
  return bools_.contains(name) || floats_.contains(name) || integers_.contains(name) || triggers_.contains(name);
}

}  // namespace quillow
