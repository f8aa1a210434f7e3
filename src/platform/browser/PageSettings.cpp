#include "platform/browser/PageSettings.h"

#include <emscripten.h>

#include <vector>

#include "platform/sdl/SettingLines.h"
#include "platform/sdl/VirtualKeys.h"

// Local storage may be missing, or throw on any touch (a private window, a page whose storage the
// player switched off): every call is guarded, and says so by its answer rather than throw.

// The length in bytes of what the storage holds under the name, kept for StorageCopy; -1 when it
// holds nothing, -2 when there is no storage to ask.
EM_JS(int, StorageLength, (const char* name), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(name));
    if (text == null) return -1;  // nothing kept under the name
    Module.vortanStored = text;
    return lengthBytesUTF8(text);
  } catch (e) {
    return -2;
  }
});
EM_JS(void, StorageCopy, (char* to, int size), {
  stringToUTF8(Module.vortanStored, to, size);
  delete Module.vortanStored;
});
// 1 once written, 0 when the storage refuses (none, full, switched off).
EM_JS(int, StorageWrite, (const char* name, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});
// Each action's keys by SDL's names, one a line, and whether they are the player's own rather
// than the defaults. Kept on Module too, for a script that sets its handler later.
EM_JS(void, PageKeys, (const char* bomb, int bombOwn, const char* faster, int fasterOwn), {
  Module.playerKeys = {
    bomb : UTF8ToString(bomb).split('\n'),
    bombOwn : !!bombOwn,
    faster : UTF8ToString(faster).split('\n'),
    fasterOwn : !!fasterOwn
  };
  if (Module.onPlayerKeys) Module.onPlayerKeys(Module.playerKeys);
});

namespace vortan::platform::browser {

namespace {

// One name a line, as the page's script splits them.
std::string Names(const ActionKeys& keys) {
  return SettingLines::KeyNames(keys, '\n');
}

}  // namespace

Settings PageSettings::Load() {
  text_.clear();
  const int length = StorageLength(kStorageName);
  if (length == -2) {
    Warn("the page has no storage to keep the settings in; using the defaults");
    return {};
  }
  if (length == -1) return {};  // a first visit
  if (static_cast<std::size_t>(length) > SettingsFile::kLargestFile) {
    // Read as the settings file is: a small text or nothing. Saving writes it again whole.
    Warn("the settings the page keeps are not read: more than " +
         std::to_string(SettingsFile::kLargestFile) + " bytes; using the defaults");
    StorageCopy(nullptr, 0);
    return {};
  }
  std::vector<char> bytes(static_cast<std::size_t>(length) + 1);
  StorageCopy(bytes.data(), static_cast<int>(bytes.size()));
  text_.assign(bytes.data(), static_cast<std::size_t>(length));
  std::vector<std::string> warnings;
  const Settings settings = SettingLines::FromText(text_, warnings);
  for (const std::string& warning : warnings) Warn("the settings the page keeps: " + warning);
  return settings;
}

bool PageSettings::Save(const Settings& settings) {
  const std::string text = SettingLines::ToText(settings, text_);
  if (!StorageWrite(kStorageName, text.c_str())) {
    Warn("the page's storage does not keep the settings; they last until the page is left");
    return false;
  }
  text_ = text;
  return true;
}

void PageSettings::Warn(const std::string& what) {
  warnings_ << "vortan: " << what << '\n' << std::flush;
}

void TellPlayerKeys(const PlayerKeys& keys) {
  const PlayerKeys defaults;
  PageKeys(Names(keys.bomb).c_str(), keys.bomb != defaults.bomb, Names(keys.faster).c_str(),
           keys.faster != defaults.faster);
}

}  // namespace vortan::platform::browser
