#include "platform/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/Error.h"
#include "platform/WaveFormat.h"

namespace vortan::platform {

namespace {

// The output every wave is converted to once, when it is loaded.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;  // mono waves play centred on both
constexpr int kOutputChunkFrames = 1024;

}  // namespace

SdlMixerDevice::~SdlMixerDevice() {
  Close();
}

bool SdlMixerDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputChunkFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Channels are made one per instance, as the sound list asks for them.
  Mix_AllocateChannels(0);
  open_ = true;
  return true;
}

void SdlMixerDevice::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_AllocateChannels(0);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  instanceWave_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* LoadWaveChunk(std::span<const std::uint8_t> riff) {
  // The mixer trusts the sizes in the header and would allocate what a damaged one declares.
  ReadWaveFormat(riff);
  SDL_RWops* rw = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
  if (!rw) throw PlatformError(std::string("cannot read wave: ") + SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) throw PlatformError(std::string("cannot prepare wave: ") + SDL_GetError());
  return chunk;
}

int SdlMixerDevice::LoadWave(std::span<const std::uint8_t> riff) {
  if (!open_) return -1;
  chunks_.push_back(LoadWaveChunk(riff));
  return static_cast<int>(chunks_.size()) - 1;
}

int SdlMixerDevice::NewInstance(int wave) {
  if (!open_ || wave < 0 || wave >= static_cast<int>(chunks_.size())) return -1;
  const int channel = static_cast<int>(instanceWave_.size());
  if (Mix_AllocateChannels(channel + 1) != channel + 1) return -1;
  Mix_Volume(channel, MIX_MAX_VOLUME);
  instanceWave_.push_back(wave);
  return channel;
}

bool SdlMixerDevice::Valid(int instance) const {
  return open_ && instance >= 0 && instance < static_cast<int>(instanceWave_.size());
}

void SdlMixerDevice::Start(int instance, bool looped) {
  if (!Valid(instance)) return;
  // Playing on a channel that still sounds starts it again from the beginning. A failure
  // leaves the channel silent, which is all the game would do about it.
  Mix_PlayChannel(instance, chunks_[static_cast<std::size_t>(instanceWave_[instance])],
                  looped ? -1 : 0);
}

void SdlMixerDevice::Stop(int instance) {
  if (Valid(instance)) Mix_HaltChannel(instance);
}

bool SdlMixerDevice::Playing(int instance) {
  return Valid(instance) && Mix_Playing(instance);
}

}  // namespace vortan::platform
