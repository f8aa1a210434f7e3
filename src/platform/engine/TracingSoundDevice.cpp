/*
 * Passes sound calls on to another device and writes starts, stops, mutes and volumes to a stream,
 * naming each sound by its wave. Names are matched to waves by the order of loading, then carried
 * from wave handle to instance handle as instances are made.
 */
#include "platform/engine/TracingSoundDevice.h"

namespace vortan::platform {

TracingSoundDevice::TracingSoundDevice(SoundDevice& device, std::vector<std::string> waveNames,
                                       std::ostream& out)
    : device_(device), waveNames_(std::move(waveNames)), out_(out) {}

bool TracingSoundDevice::Open() {
  // Opening again loads every wave again, in the same order.
  loaded_ = 0;
  waveName_.clear();
  instanceName_.clear();
  return device_.Open();
}

int TracingSoundDevice::LoadWave(std::span<const std::uint8_t> riff) {
  const int wave = device_.LoadWave(riff);
  // Counts a refused wave too, so later names keep their places: if the second of three waves
  // gives -1, the third still gets waveNames_[2].
  const std::size_t index = loaded_++;
  if (wave < 0) return wave;
  if (index < waveNames_.size()) {
    waveName_[wave] = waveNames_[index];
  } else {
    // The mark put in front of the number, not "#" + number: GCC 12 at -O3 warns of a copy
    // overlapping itself in that concatenation, which cannot happen.
    std::string name = std::to_string(index);
    name.insert(name.begin(), '#');
    waveName_[wave] = std::move(name);
  }
  return wave;
}

int TracingSoundDevice::NewInstance(int wave) {
  const int instance = device_.NewInstance(wave);
  if (instance >= 0) instanceName_[instance] = waveName_[wave];
  return instance;
}

void TracingSoundDevice::Start(int instance, bool looped) {
  // std::endl flushes, so the line is written out before the device is called.
  out_ << "sound: start " << NameOf(instance) << (looped ? " looped" : "") << std::endl;
  device_.Start(instance, looped);
}

void TracingSoundDevice::Stop(int instance) {
  out_ << "sound: stop " << NameOf(instance) << std::endl;
  device_.Stop(instance);
}

void TracingSoundDevice::SetMuted(bool muted) {
  out_ << "sound: " << (muted ? "muted" : "unmuted") << std::endl;
  device_.SetMuted(muted);
}

void TracingSoundDevice::SetVolume(int instance, int percent) {
  out_ << "sound: volume " << NameOf(instance) << ' ' << percent << std::endl;
  device_.SetVolume(instance, percent);
}

const std::string& TracingSoundDevice::NameOf(int instance) const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string unknown = "?";
  const auto found = instanceName_.find(instance);
  return found != instanceName_.end() ? found->second : unknown;
}

}  // namespace vortan::platform
