#include "platform/sdl/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/decoders/WaveFormat.h"
#include "platform/engine/Error.h"
#include "platform/engine/ResidentPages.h"
#include "platform/system/LateLibrary.h"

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

// The same name for every SDL_mixer 2 release.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// The mixer's functions, from its library opened at the first use.
struct MixerFunctions {
  explicit MixerFunctions(const LateLibrary& library)
      : OpenAudioDevice(VORTAN_LATE_FUNCTION(library, Mix_OpenAudioDevice)),
        CloseAudio(VORTAN_LATE_FUNCTION(library, Mix_CloseAudio)),
        AllocateChannels(VORTAN_LATE_FUNCTION(library, Mix_AllocateChannels)),
        LoadWAV_RW(VORTAN_LATE_FUNCTION(library, Mix_LoadWAV_RW)),
        LoadMUS_RW(VORTAN_LATE_FUNCTION(library, Mix_LoadMUS_RW)),
        FreeChunk(VORTAN_LATE_FUNCTION(library, Mix_FreeChunk)),
        FreeMusic(VORTAN_LATE_FUNCTION(library, Mix_FreeMusic)),
        PlayChannelTimed(VORTAN_LATE_FUNCTION(library, Mix_PlayChannelTimed)),
        PlayMusic(VORTAN_LATE_FUNCTION(library, Mix_PlayMusic)),
        HaltChannel(VORTAN_LATE_FUNCTION(library, Mix_HaltChannel)),
        HaltMusic(VORTAN_LATE_FUNCTION(library, Mix_HaltMusic)),
        Playing(VORTAN_LATE_FUNCTION(library, Mix_Playing)),
        PlayingMusic(VORTAN_LATE_FUNCTION(library, Mix_PlayingMusic)),
        Volume(VORTAN_LATE_FUNCTION(library, Mix_Volume)),
        MasterVolume(VORTAN_LATE_FUNCTION(library, Mix_MasterVolume)),
        VolumeMusic(VORTAN_LATE_FUNCTION(library, Mix_VolumeMusic)) {}

  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_MasterVolume) MasterVolume;
  decltype(&Mix_VolumeMusic) VolumeMusic;
};

int MixerVolume(int percent) {
  return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100;
}

// Opened when the first sound is wanted; raises a PlatformError when the library is missing.
const MixerFunctions& Mixer() {
  static const LateLibrary library(kMixerLibrary);
  static const MixerFunctions functions(library);
  return functions;
}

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
  try {
    Mixer();
  } catch (const PlatformError& error) {
    // Without the mixer the game is silent, as without a sound card.
    return CannotOpen(error.what());
  }
  // An ADPCM wave's last block is filled out with silence; its fact chunk gives the true length,
  // so that a looped sound has no gap.
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return CannotOpen(std::string("SDL_InitSubSystem(SDL_INIT_AUDIO) failed: ") + SDL_GetError());
  if (Mixer().OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputChunkFrames,
                              nullptr, kAllowedChanges) != 0) {
    const std::string reason = std::string("Mix_OpenAudioDevice failed: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return CannotOpen(reason);
  }
  // Channels are made one per instance, as the sound list asks for them.
  Mixer().AllocateChannels(0);
  open_ = true;
  SetMuted(muted_);
  return true;
}

bool SdlMixerDevice::CannotOpen(const std::string& why) {
  // SDL keeps the reason too, for whoever asks it.
  SDL_SetError("%s", why.c_str());
  if (warnings_ && !told_)
    *warnings_ << "vortan: no sound: " << why << "; the game plays on silently" << std::endl;
  told_ = true;
  return false;
}

void SdlMixerDevice::Close() {
  if (!open_) return;
  Mixer().HaltMusic();
  Mixer().HaltChannel(-1);
  Mixer().AllocateChannels(0);
  for (const Wave& wave : waves_) {
    if (wave.chunk) Mixer().FreeChunk(wave.chunk);
    if (wave.music) Mixer().FreeMusic(wave.music);
  }
  waves_.clear();
  musicStarted_ = nullptr;
  instanceWave_.clear();
  Mixer().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* LoadWaveChunk(std::span<const std::uint8_t> riff) {
  // The mixer trusts the sizes in the header and would allocate what a damaged one declares.
  ReadWaveFormat(riff);
  SDL_RWops* rw = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
  if (!rw) throw PlatformError(std::string("cannot read wave: ") + SDL_GetError());
  Mix_Chunk* chunk = Mixer().LoadWAV_RW(rw, 1);
  if (!chunk) throw PlatformError(std::string("cannot prepare wave: ") + SDL_GetError());
  return chunk;
}

int SdlMixerDevice::LoadWave(std::span<const std::uint8_t> riff) {
  if (!open_) return -1;
  waves_.reserve(waves_.size() + 1);  // so that the wave cannot be lost to a failed push_back
  const WaveFormat format = ReadWaveFormat(riff);
  const std::size_t convertedBytes =
      format.samples.size() * kOutputRate * sizeof(std::int16_t) * kOutputChannels /
      std::max<std::size_t>(static_cast<std::size_t>(format.bytesPerSecond), 1);
  Wave wave;
  // The mixer's music reader decodes no ADPCM: such a wave is a chunk whatever its length.
  if (convertedBytes > kStreamedWaveBytes && format.encoding != WaveFormat::Encoding::ImaAdpcm) {
    SDL_RWops* rw = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
    wave.music = rw ? Mixer().LoadMUS_RW(rw, 1) : nullptr;
    if (!wave.music) throw PlatformError(std::string("cannot prepare wave: ") + SDL_GetError());
  } else {
    wave.chunk = LoadWaveChunk(riff);
    ShrinkToFit(*wave.chunk);
    // Converted, the wave needs its bytes no more: their pages go back to the system.
    ReleasePages(riff);
  }
  waves_.push_back(wave);
  return static_cast<int>(waves_.size()) - 1;
}

int SdlMixerDevice::NewInstance(int wave) {
  if (!open_ || wave < 0 || wave >= static_cast<int>(waves_.size())) return -1;
  const int channel = static_cast<int>(instanceWave_.size());
  if (Mixer().AllocateChannels(channel + 1) != channel + 1) return -1;
  Mixer().Volume(channel, MIX_MAX_VOLUME);
  instanceWave_.push_back(wave);
  return channel;
}

bool SdlMixerDevice::Valid(int instance) const {
  return open_ && instance >= 0 && instance < static_cast<int>(instanceWave_.size());
}

const SdlMixerDevice::Wave& SdlMixerDevice::WaveOf(int instance) const {
  return waves_[static_cast<std::size_t>(instanceWave_[static_cast<std::size_t>(instance)])];
}

void SdlMixerDevice::Start(int instance, bool looped) {
  if (!Valid(instance)) return;
  // Playing on a channel that still sounds starts it again from the beginning. A failure
  // leaves the channel silent, which is all the game would do about it.
  const Wave& wave = WaveOf(instance);
  if (wave.music) {
    musicStarted_ = wave.music;
    Mixer().PlayMusic(wave.music, looped ? -1 : 1);
  } else {
    Mixer().PlayChannelTimed(instance, wave.chunk, looped ? -1 : 0, -1);
  }
}

void SdlMixerDevice::Stop(int instance) {
  if (!Valid(instance)) return;
  const Wave& wave = WaveOf(instance);
  if (!wave.music)
    Mixer().HaltChannel(instance);
  else if (musicStarted_ == wave.music)
    Mixer().HaltMusic();
}

bool SdlMixerDevice::Playing(int instance) {
  if (!Valid(instance)) return false;
  const Wave& wave = WaveOf(instance);
  if (wave.music) return musicStarted_ == wave.music && Mixer().PlayingMusic();
  return Mixer().Playing(instance);
}

void SdlMixerDevice::SetMuted(bool muted) {
  muted_ = muted;
  if (!open_) return;
  // The master volume covers every channel, also those the pools add while muted; the music
  // has a volume of its own that the master volume leaves alone.
  Mixer().MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
  Mixer().VolumeMusic(muted ? 0 : MixerVolume(musicVolume_));
}

void SdlMixerDevice::SetVolume(int instance, int percent) {
  if (!Valid(instance)) return;
  if (!WaveOf(instance).music) {
    Mixer().Volume(instance, MixerVolume(percent));
    return;
  }
  musicVolume_ = std::clamp(percent, 0, 100);
  if (!muted_) Mixer().VolumeMusic(MixerVolume(musicVolume_));
}

}  // namespace vortan::platform
