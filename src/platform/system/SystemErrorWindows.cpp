#include "platform/system/SystemErrorWindows.h"

#include <windows.h>

namespace vortan::platform {

std::string SystemErrorText(unsigned long code, unsigned short language) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length ? std::wstring(text, length) : std::wstring();
  LocalFree(text);
  // Some texts run over two lines; the log keeps one line per warning, ended by the caller (a
  // Japanese text's full stop too).
  for (wchar_t& c : words)
    if (c == L'\r' || c == L'\n') c = L' ';
  while (!words.empty() &&
         (words.back() == L' ' || words.back() == L'.' || words.back() == L'\u3002'))
    words.pop_back();
  const int length16 = static_cast<int>(words.size());
  const int size = length16 ? WideCharToMultiByte(CP_UTF8, 0, words.data(), length16, nullptr, 0,
                                                  nullptr, nullptr)
                            : 0;
  if (size <= 0) return "error " + std::to_string(code);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, words.data(), length16, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace vortan::platform
