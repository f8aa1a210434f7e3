#pragma once

#include <string>
#include <string_view>

namespace vortan::platform {

// The address as a URL the desktop can open: one without a scheme ("www.example.com") is taken
// as a web page, as the shell takes it, over a secure connection.
std::string WebUrl(std::string_view address);

// Asks the desktop to open a web address in the user's browser; whether it could is not asked.
void OpenUrl(std::string_view address);

}  // namespace vortan::platform
