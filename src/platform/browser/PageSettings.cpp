#include "platform/browser/PageSettings.h"

#include <emscripten.h>

#include <exception>
#include <vector>

#include "platform/browser/BrowserPage.h"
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
// Another tab's write under the name, or the storage cleared, comes as a storage event here (never
// in the tab that wrote); the page's only thread runs it between two frames.
EM_JS(void, ListenToOtherTabs, (const char* name), {
  var key = UTF8ToString(name);
  window.addEventListener(
      'storage', function(e) {
        if (e.key == key || e.key == null) Module['_vortan_settings_changed_elsewhere']();
      });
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

// The one storage of the page's settings, for the storage event.
PageSettings*& Listening() {
  static PageSettings* settings = nullptr;
  return settings;
}

}  // namespace

PageSettings::PageSettings(std::ostream& warnings) : warnings_(warnings) {
  static bool listening = false;
  if (!listening) ListenToOtherTabs(kStorageName);
  listening = true;
  Listening() = this;
}

PageSettings::~PageSettings() {
  if (Listening() == this) Listening() = nullptr;
}

std::optional<std::string> PageSettings::Read(bool warn) {
  const int length = StorageLength(kStorageName);
  if (length == -2) {
    if (warn) Warn("the page has no storage to keep the settings in; using the defaults");
    return std::nullopt;
  }
  if (length == -1) return std::string();  // a first visit
  if (static_cast<std::size_t>(length) > SettingsFile::kLargestFile) {
    // Read as the settings file is: a small text or nothing. Saving writes it again whole.
    if (warn)
      Warn("the settings the page keeps are not read: more than " +
           std::to_string(SettingsFile::kLargestFile) + " bytes; using the defaults");
    StorageCopy(nullptr, 0);
    return std::nullopt;
  }
  std::vector<char> bytes(static_cast<std::size_t>(length) + 1);
  StorageCopy(bytes.data(), static_cast<int>(bytes.size()));
  return std::string(bytes.data(), static_cast<std::size_t>(length));
}

Settings PageSettings::Load() {
  kept_ = {};
  const std::optional<std::string> text = Read(true);
  if (!text) return kept_;
  std::vector<std::string> warnings;
  kept_ = SettingLines::FromText(*text, warnings);
  for (const std::string& warning : warnings) Warn("the settings the page keeps: " + warning);
  return kept_;
}

Settings PageSettings::Save(const Settings& settings) {
  // Another tab may have written since this one last read: its settings are the ground, and only
  // this page's own changes go over them. (Whatever that text cannot give was said when read.)
  const std::optional<std::string> now = Read(false);
  std::vector<std::string> said;
  Settings merged = now ? SettingLines::FromText(*now, said) : kept_;
  const auto mine = SettingLines::Lines(settings);
  const auto before = SettingLines::Lines(kept_);
  std::string changes;
  for (std::size_t i = 0; i < mine.size(); ++i)
    if (mine[i] != before[i]) changes += std::string(mine[i].first) + "=" + mine[i].second + "\n";
  const bool changed = !changes.empty();
  // Read over the other tab's as the page's own lines; a key this page chose may clash with one
  // another tab chose meanwhile.
  std::vector<std::string> warnings;
  merged =
      SettingLines::FromText(changes, warnings, SettingLines::FullScreenLine::PassedOver, merged);
  for (const std::string& warning : warnings) Warn("the settings this page chose: " + warning);
  if (!changed) {
    if (now) kept_ = merged;
    return kept_;
  }
  const std::string text = SettingLines::ToText(merged, now.value_or(std::string()));
  if (!StorageWrite(kStorageName, text.c_str())) {
    Warn("the page's storage does not keep the settings; they last until the page is left");
    kept_ = settings;
    return kept_;
  }
  kept_ = merged;
  return kept_;
}

void PageSettings::ChangedElsewhere() {
  const Settings before = kept_;
  const Settings now = Load();
  if (now != before && OnChangedElsewhere) OnChangedElsewhere(now);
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

extern "C" EMSCRIPTEN_KEEPALIVE void vortan_settings_changed_elsewhere() {
  auto* settings = vortan::platform::browser::Listening();
  if (!settings) return;
  try {
    settings->ChangedElsewhere();
  } catch (const std::exception& error) {
    vortan::platform::browser::Fail(error);
  }
}
