#include "platform/engine/SettingsKeeper.h"

#include <algorithm>
#include <utility>

namespace vortan::platform {

SettingsKeeper::SettingsKeeper(Settings settings, Clock& clock, Store store)
    : settings_(std::move(settings)), clock_(clock), store_(std::move(store)) {}

SettingsKeeper::~SettingsKeeper() {
  try {
    Flush();
  } catch (...) {
    // At the end nobody is left to tell; the store says its own failures.
  }
}

void SettingsKeeper::Change(const Settings& settings) {
  if (settings == settings_) return;
  settings_ = settings;
  lastChange_ = clock_.Millis();
  if (!waiting_) firstChange_ = lastChange_;
  waiting_ = true;
}

std::optional<std::uint32_t> SettingsKeeper::Poll() {
  if (!waiting_) return std::nullopt;
  // Differences of the wrapping clock, as the frame timer takes them.
  const std::uint32_t now = clock_.Millis();
  const std::uint32_t quiet = now - lastChange_;
  const std::uint32_t waited = now - firstChange_;
  if (quiet >= kQuietMillis || waited >= kLongestMillis) {
    Flush();
    return std::nullopt;
  }
  return std::min(kQuietMillis - quiet, kLongestMillis - waited);
}

void SettingsKeeper::Flush() {
  if (!waiting_) return;
  waiting_ = false;
  if (store_) store_(settings_);
}

}  // namespace vortan::platform
