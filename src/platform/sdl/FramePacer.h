#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace vortan::platform {

// The time a frame pacer reads and sleeps on.
class PacerTime {
 public:
  using Duration = std::chrono::nanoseconds;
  virtual ~PacerTime() = default;
  // Monotonic, from an arbitrary start.
  virtual Duration Now() = 0;
  // Returns at the deadline or later; may also return early.
  virtual void SleepUntil(Duration deadline) = 0;
  // False where nothing may wait (a web page's only thread): whoever calls the frames paces them.
  virtual bool CanWait() const { return true; }
};

// The system's monotonic clock.
class SteadyPacerTime : public PacerTime {
 public:
  Duration Now() override;
  void SleepUntil(Duration deadline) override;
};

// Holds frames to the display's refresh rate. It first watches how far apart presented frames
// return: if presenting already waits for the refresh (the intervals match the refresh period
// within 2%), it leaves the pace to the display; otherwise it holds each frame back to a grid of
// absolute deadlines one period apart. It sleeps and never spins: without a refresh to meet, a
// frame that leaves a fraction of a millisecond late (the sleep's own lateness) shows no
// difference, while spinning on the last millisecond would cost a sixteenth of a core.
class FramePacer {
 public:
  using Duration = PacerTime::Duration;
  enum class Mode { Measuring, DisplayPaced, SelfPaced, CallerPaced };

  // refreshHz 0 (the display reports no rate) counts as 60. With a time that cannot wait the
  // pacer is CallerPaced from the start and stays so: it never holds a frame back.
  FramePacer(PacerTime& time, int refreshHz);

  // Just before a frame that should wait for the refresh is presented.
  void BeforePresent();
  // Just after it was presented.
  void AfterPresent();
  // In place of a frame that is not presented (nobody sees the window): one period passes.
  void Hold();

  Mode CurrentMode() const { return mode_; }
  Duration Period() const { return period_; }

  // The presents at the start whose intervals are not measured: the first frames can be slow.
  static constexpr int kWarmUpFrames = 2;
  // Intervals measured before deciding.
  static constexpr std::size_t kSampleCount = 30;
  // Up to so many periods late the pacer presents at once and keeps its grid; later, it starts
  // a new grid.
  static constexpr int kCatchUpFrames = 3;

 private:
  void Measure(Duration interval);
  void WatchDisplay(Duration interval);
  void WaitUntil(Duration deadline);

  PacerTime& time_;
  Duration period_;
  Mode mode_ = Mode::Measuring;

  int presents_ = 0;
  Duration lastReturn_{};
  std::array<Duration, kSampleCount> samples_{};
  std::size_t sampleCount_ = 0;
  int shortRun_ = 0;

  bool scheduled_ = false;
  Duration next_{};
};

}  // namespace vortan::platform
