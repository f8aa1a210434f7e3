#include "platform/engine/SoundList.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/engine/Error.h"
#include "platform/engine/Names.h"

namespace vortan::platform {

TWaveCollectionItem::TWaveCollectionItem(WaveDef def) : def_(std::move(def)) {
  def_.maxPlayingCount = std::max(def_.maxPlayingCount, 0);
}

void TWaveCollectionItem::Play(bool wait) {
  if (!device_) return;
  if (def_.looped) {
    // Restarts from the beginning even when already sounding: a loop never sounds twice.
    device_->Stop(main_);
    device_->Start(main_, true);
    return;
  }

  // Pool instances are only ever started once through, so "not playing" is "free".
  int chosen = -1;
  for (int instance : pool_) {
    if (!device_->Playing(instance)) {
      chosen = instance;
      break;
    }
  }
  if (chosen < 0) {
    const auto limit = static_cast<std::size_t>(def_.maxPlayingCount);
    if (limit == 0 || pool_.size() < limit) {
      chosen = device_->NewInstance(wave_);
      if (chosen < 0) return;
      if (volume_ != 100) device_->SetVolume(chosen, volume_);
      pool_.push_back(chosen);
    } else {
      chosen = pool_.front();
      std::rotate(pool_.begin(), pool_.begin() + 1, pool_.end());
    }
  }
  device_->Stop(chosen);
  device_->Start(chosen, false);
  if (wait) {
    while (device_->Playing(chosen)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void TWaveCollectionItem::Stop() {
  if (!device_) return;
  device_->Stop(main_);
  for (int instance : pool_) device_->Stop(instance);
}

void TWaveCollectionItem::SetVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  if (!device_) return;
  device_->SetVolume(main_, volume_);
  for (int instance : pool_) device_->SetVolume(instance, volume_);
}

void TWaveCollectionItem::Attach(SoundDevice& device, int mainInstance, int wave) {
  device_ = &device;
  main_ = mainInstance;
  wave_ = wave;
  pool_.clear();
  // At full volume the device's new instance is as it should be.
  if (volume_ != 100) device_->SetVolume(main_, volume_);
}

void TWaveCollectionItem::Detach() {
  device_ = nullptr;
  main_ = -1;
  wave_ = -1;
  pool_.clear();
}

TDXWaveList::TDXWaveList(std::vector<WaveDef> defs) {
  items_.reserve(defs.size());
  for (auto& def : defs) items_.emplace_back(std::move(def));
}

TWaveCollectionItem& TDXWaveList::ItemByName(std::string_view name) {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (SameName(it->Name(), name)) return *it;
  throw PlatformError("Wave '" + std::string(name) + "' not found");
}

void TDXWaveList::SetVolumes(std::string_view music, int musicVolume, int effectsVolume) {
  for (auto& item : items_)
    item.SetVolume(SameName(item.Name(), music) ? musicVolume : effectsVolume);
}

TDXSound::TDXSound(SoundDevice& device, TDXWaveList& waves) : device_(device), waves_(waves) {}

TDXSound::~TDXSound() {
  Finalize();
}

void TDXSound::Initialize() {
  Finalize();
  // No usable device: every item stays unready and the game plays on in silence.
  if (!device_.Open()) return;
  initialized_ = true;
  for (auto& item : waves_.Items()) {
    int wave = -1;
    try {
      wave = device_.LoadWave(item.Wave());
    } catch (const PlatformError& e) {
      // A wave the device cannot read is damaged data, not a missing device: say which.
      Finalize();
      throw PlatformError("Wave '" + item.Name() + "': " + e.what());
    }
    const int main = wave >= 0 ? device_.NewInstance(wave) : -1;
    if (main >= 0) item.Attach(device_, main, wave);
  }
}

void TDXSound::Finalize() {
  if (!initialized_) return;
  for (auto& item : waves_.Items()) item.Detach();
  device_.Close();
  initialized_ = false;
}

}  // namespace vortan::platform
