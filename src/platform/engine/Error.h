#pragma once

#include <stdexcept>
#include <string>

namespace vortan::platform {

// What the platform raises; the event loop shows it in the error box and goes on.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vortan::platform
