#include "platform/sdl/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/decoders/WaveFormat.h"
#include "platform/engine/Error.h"

namespace vortan::platform {

namespace {

// The output every wave is converted to once, when it is loaded. Every wave of the game is mono
// and nothing is panned, so the mix is mono too: the converted waves take half the memory, and
// the device's own stream spreads the mix on both speakers exactly as stereo copies of the
// waves would have sounded.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 1;
constexpr int kOutputChunkFrames = 1024;
// The device may ask for another rate (the waves are then converted to it), but not for more
// channels: those would double every converted wave again.
constexpr int kAllowedChanges = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;

// The converter leaves a wave in a buffer sized for its worst case, several times the wave: give
// back what the wave does not fill.
void ShrinkToFit(Mix_Chunk& chunk) {
  if (!chunk.allocated || chunk.alen == 0) return;
  if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

}  // namespace

SdlMixerDevice::~SdlMixerDevice() {
  Close();
}

bool SdlMixerDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputChunkFrames, nullptr,
                          kAllowedChanges) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Channels are made one per instance, as the sound list asks for them.
  Mix_AllocateChannels(0);
  open_ = true;
  SetMuted(muted_);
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
  chunks_.reserve(chunks_.size() + 1);  // so that the chunk cannot be lost to a failed push_back
  Mix_Chunk* chunk = LoadWaveChunk(riff);
  ShrinkToFit(*chunk);
  chunks_.push_back(chunk);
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

void SdlMixerDevice::SetMuted(bool muted) {
  muted_ = muted;
  // The master volume covers every channel, also those the pools add while muted.
  if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace vortan::platform
