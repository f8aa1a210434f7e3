/* Stands in for an SDL_mixer older than 2.6.0, put first on LD_LIBRARY_PATH as
   libSDL2_mixer-2.0.so.0: it has every function the game looks up but Mix_MasterVolume. The game
   finds that out as it opens the library, before it calls any of them. */
#define STUB(name) \
  void name(void) {}

STUB(Mix_OpenAudioDevice)
STUB(Mix_CloseAudio)
STUB(Mix_AllocateChannels)
STUB(Mix_LoadWAV_RW)
STUB(Mix_LoadMUS_RW)
STUB(Mix_FreeChunk)
STUB(Mix_FreeMusic)
STUB(Mix_PlayChannelTimed)
STUB(Mix_PlayMusic)
STUB(Mix_HaltChannel)
STUB(Mix_HaltMusic)
STUB(Mix_Playing)
STUB(Mix_PlayingMusic)
STUB(Mix_Volume)
