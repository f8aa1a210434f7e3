/* Loaded before SDL (LD_PRELOAD): plugs a game controller made by SDL itself into the game as
   its joystick subsystem starts, and moves it as a test says, line by line, through the pipe
   named by VORTAN_TEST_PAD:
     button N 1 / button N 0   the controller's button N (0 A, 4 Back, 6 Start, 12 D-pad down...)
                               goes down or up
     axis N VALUE              its axis N (0 the left stick's x, 1 its y) stands at VALUE
   Each line is answered on standard error once done ("pad: did ..."), for the test to read. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*InitSubSystem)(Uint32);

static SDL_Joystick* pad;

static void* Follow(void* path) {
  FILE* commands = fopen((const char*)path, "r");
  if (!commands) {
    perror("pad: the test's pipe");
    return NULL;
  }
  char line[128];
  while (fgets(line, sizeof line, commands)) {
    int which = 0, value = 0;
    int done = -1;
    if (sscanf(line, "button %d %d", &which, &value) == 2)
      done = SDL_JoystickSetVirtualButton(pad, which, (Uint8)value);
    else if (sscanf(line, "axis %d %d", &which, &value) == 2)
      done = SDL_JoystickSetVirtualAxis(pad, which, (Sint16)value);
    fprintf(stderr, done == 0 ? "pad: did %s" : "pad: could not do %s", line);
  }
  fclose(commands);
  return NULL;
}

int SDL_InitSubSystem(Uint32 flags) {
  InitSubSystem real = (InitSubSystem)dlsym(RTLD_NEXT, "SDL_InitSubSystem");
  const int status = real(flags);
  const char* path = getenv("VORTAN_TEST_PAD");
  if (status == 0 && !pad && path && (flags & SDL_INIT_GAMECONTROLLER)) {
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    pad = device < 0 ? NULL : SDL_JoystickOpen(device);
    if (!pad) {
      fprintf(stderr, "pad: cannot plug the virtual pad in: %s\n", SDL_GetError());
      return status;
    }
    fprintf(stderr, "pad: plugged in\n");
    pthread_t follower;
    pthread_create(&follower, NULL, Follow, (void*)path);
    pthread_detach(follower);
  }
  return status;
}
