#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/SoundList.h"

namespace vortan::platform {

// Passes everything on to another sound device and writes each start and stop to a stream by
// the wave's name, so that a test watching the program from outside can hear what it plays.
class TracingSoundDevice : public SoundDevice {
 public:
  // waveNames: the names of the waves in the order they are loaded.
  TracingSoundDevice(SoundDevice& device, std::vector<std::string> waveNames, std::ostream& out);

  bool Open() override;
  void Close() override { device_.Close(); }
  int LoadWave(std::span<const std::uint8_t> riff) override;
  int NewInstance(int wave) override;
  void Start(int instance, bool looped) override;
  void Stop(int instance) override;
  bool Playing(int instance) override { return device_.Playing(instance); }
  void SetMuted(bool muted) override;
  void SetVolume(int instance, int percent) override;

 private:
  const std::string& NameOf(int instance) const;

  SoundDevice& device_;
  std::vector<std::string> waveNames_;
  std::ostream& out_;
  std::size_t loaded_ = 0;
  std::map<int, std::string> waveName_;      // by wave handle
  std::map<int, std::string> instanceName_;  // by instance
};

}  // namespace vortan::platform
