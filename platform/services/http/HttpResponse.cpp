/*
 * Turns a transport error into a short fixed text for messages, and looks up a received header
 * without regard to letter case.
 */
#include "platform/services/http/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace quillow {

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "none";
    case HttpError::InvalidRequest:
      return "invalid request";
    case HttpError::CouldNotConnect:
      return "could not connect";
    case HttpError::Timeout:
      return "timed out";
    case HttpError::TooLarge:
      return "reply too large";
    case HttpError::Tls:
      return "TLS failure";
    case HttpError::Cancelled:
      return "cancelled";
    case HttpError::Failed:
      return "failed";
  }
  // Reached only by a value that is none of the enumerators, such as one made by a cast.
  return "failed";
}

std::string HttpResponse::Header(std::string_view name) const {
  auto same = [name](const std::string& other) {
    // The size test comes first, since std::equal reads as many characters from name as other has.
    return other.size() == name.size() && std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const auto& [key, value] : headers)
    if (same(key)) return value;
  return {};
}

}  // namespace quillow
