/* Loaded before SDL (LD_PRELOAD): SDL_CreateRenderer fails for the game window, whose title is
   "VORTAN", with SDL's error set, as on a display whose drivers cannot render; every other window
   gets its renderer as usual, so the splash shows. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <string.h>

typedef SDL_Renderer* (*CreateRenderer)(SDL_Window*, int, Uint32);

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  if (strcmp(SDL_GetWindowTitle(window), "VORTAN") == 0) {
    SDL_SetError("no render driver works here (the window test's stand-in)");
    return NULL;
  }
  CreateRenderer real = (CreateRenderer)dlsym(RTLD_NEXT, "SDL_CreateRenderer");
  return real(window, index, flags);
}
