#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/system/SystemErrorWindows.h"

namespace vortan::platform {
namespace {

// The system's own wide text, as FormatMessageW gives it, with its line ends and last full stop.
std::wstring WideText(DWORD code, LANGID language) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length ? std::wstring(text, length) : std::wstring();
  LocalFree(text);
  return words;
}

// UTF-8 read back, or nothing where the bytes are not UTF-8.
std::wstring FromUtf8(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                       static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      wide.data(), size);
  return wide;
}

// A player on a Russian or Japanese system reads the system's reasons in their own letters, in
// the log and the error box, which take UTF-8: the code page's bytes would be garbled there, and
// a code page that lacks the letters (the one the tests run in, for Russian or Japanese) turns
// them into question marks.
TEST(SystemErrorText, GivesTheSystemsWordsInUtf8OnOneLine) {
  struct Case {
    const char* name;
    LANGID language;
    wchar_t first, last;  // the range of letters its text must hold some of
  };
  for (const Case& c : {
           Case{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L'a', L'z'},
           Case{"Russian", MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), L'\u0400', L'\u04ff'},
           Case{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), L'\u3040', L'\u9fff'},
       }) {
    SCOPED_TRACE(c.name);
    const std::wstring wide = WideText(ERROR_FILE_NOT_FOUND, c.language);
    if (wide.empty()) {
      ADD_FAILURE() << "the system has no text in this language";
      continue;
    }
    const std::string text = SystemErrorText(ERROR_FILE_NOT_FOUND, c.language);
    const std::wstring read = FromUtf8(text);
    ASSERT_FALSE(read.empty()) << "not UTF-8: " << text;
    EXPECT_EQ(text.find('?'), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_FALSE(text.ends_with('.') || text.ends_with(' ')) << text;
    EXPECT_TRUE(wide.starts_with(read)) << text;
    const auto inRange = [&c](wchar_t letter) { return letter >= c.first && letter <= c.last; };
    EXPECT_TRUE(std::any_of(read.begin(), read.end(), inRange)) << text;
  }
}

// A code of an application's own (the customer bit set) has no text in the system.
TEST(SystemErrorText, NamesACodeWithoutTextByItsNumber) {
  EXPECT_EQ(SystemErrorText(0xE0001234), "error 3758101044");
}

}  // namespace
}  // namespace vortan::platform
