#pragma once
// What the routine tests share (Routine*Test.cpp): an owner in a room of its own, and a routine
// that counts frames.
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

class Host : public Behaviour {};

class RoutineTest : public WorldFixture {
 protected:
  void SetUp() override;
  Host* owner = nullptr;
};

// Counts the frames it has run in, one a frame, until it is stopped.
Routine CountFrames(int& frames);

}  // namespace quillow::testing
