#pragma once
// What the lifecycle tests share (Lifecycle*Test.cpp): a behaviour that writes every callback it
// receives into a journal, and the fixture that holds the journal.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

// Writes every callback it receives into a shared journal, tagged with its name.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;
  bool logUpdates = false;

 private:
  void Note(const char* what) { journal_.push_back(tag_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

class LifecycleTest : public WorldFixture {
 protected:
  std::vector<std::string> journal;
};

}  // namespace quillow::testing
