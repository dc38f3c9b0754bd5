#pragma once
// The text an error carries, for the log: what() of a std::exception, else "unknown error".
#include <exception>
#include <string>

namespace quillow {

std::string ErrorText(const std::exception_ptr& error);
// The exception being handled now; call it only inside a catch block.
inline std::string CurrentErrorText() { return ErrorText(std::current_exception()); }

}  // namespace quillow
