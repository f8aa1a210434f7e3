#pragma once

#include <string>

// Windows' own words for its error codes, for the Windows files of this room (and their tests).
namespace vortan::platform {

// The system's text for an error code (GetLastError's), on one line of UTF-8, which the log and
// the error box take: read through the wide API, as the narrow one gives the code page's bytes,
// unreadable on a Russian or Japanese system. language: a LANGID, 0 for the player's own. Where
// the system has no text for it, "error " and the code.
std::string SystemErrorText(unsigned long code, unsigned short language = 0);

}  // namespace vortan::platform
