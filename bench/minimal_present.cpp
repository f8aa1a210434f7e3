// The yardstick of the game's processor use: a program that does nothing but show a 798 x 602
// frame 60 times a second by the cheapest way SDL offers without a graphics processor (the
// window's own pixels in shared memory with the display server, no renderer), paced by absolute
// sleeps. It runs until it is closed or terminated.
#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 798;
constexpr int kHeight = 602;
constexpr long kPeriodNs = 1'000'000'000L / 60;

void AddNanoseconds(timespec& t, long ns) {
  t.tv_nsec += ns;
  while (t.tv_nsec >= 1'000'000'000L) {
    t.tv_nsec -= 1'000'000'000L;
    ++t.tv_sec;
  }
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("minimal_present", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "minimal_present: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight);
  std::uint64_t frames = 0;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        running = false;
    // A frame that changes, so that nothing can be skipped as unchanged.
    frame[frames % frame.size()] = static_cast<std::uint32_t>(frames);
    SDL_LockSurface(surface);
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                  frame.data() + static_cast<std::size_t>(y) * kWidth,
                  kWidth * sizeof(std::uint32_t));
    SDL_UnlockSurface(surface);
    AddNanoseconds(next, kPeriodNs);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    SDL_UpdateWindowSurface(window);
    if (frames == 0) {
      // When the first frame was shown, as wall-clock microseconds: start-up's yardstick.
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      std::printf("first_window_unix_us %lld\n", now.tv_sec * 1'000'000LL + now.tv_nsec / 1000);
      std::fflush(stdout);
    }
    ++frames;
  }
  std::printf("frames %llu\n", static_cast<unsigned long long>(frames));
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
