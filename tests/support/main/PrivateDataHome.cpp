// Linked into every test program: a test that makes a world without naming a data folder gets a
// folder of its own process, never the player's real one (~/.local/share/quillow) and never one
// another test running at the same time reads or writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/TempFolder.h"

namespace quillow::testing {
namespace {

class PrivateDataHome : public ::testing::Environment {
 public:
  void SetUp() override {
    home_ = std::make_unique<TempFolder>();
    ::setenv("XDG_DATA_HOME", home_->String().c_str(), 1);
    // A folder chosen in the shell would be shared again, and would change what runs without
    // --data-dir do.
    ::unsetenv("QUILLOW_DATA_DIR");
    ::unsetenv("QUILLOW_RAW_DATA_DIR");
  }
  void TearDown() override { home_.reset(); }

 private:
  std::unique_ptr<TempFolder> home_;
};

[[maybe_unused]] ::testing::Environment* const privateDataHome =
    ::testing::AddGlobalTestEnvironment(new PrivateDataHome);

}  // namespace
}  // namespace quillow::testing
