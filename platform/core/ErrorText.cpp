/*
 * Rethrows the stored exception to find its type, so the pointer must not be null.
 */
#include "platform/core/ErrorText.h"

namespace quillow {

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace quillow
