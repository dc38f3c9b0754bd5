/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "tests/support/TempFolder.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace quillow::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillow-test-XXXXXX").string();
  // mkdtemp() overwrites the X characters in place, hence the writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error code overload reports failure without throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace quillow::testing
