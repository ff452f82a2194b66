#include "platform/window/timer.h"

namespace platform {

Timer::Timer(std::function<void()> tick) : tick_(std::move(tick)) {}

Timer::~Timer() { Stop(); }

void Timer::Start(unsigned periodMs) {
  Stop();
  source_ = g_timeout_add(periodMs, Tick, this);
}

void Timer::Stop() {
  if (source_ == 0) return;
  g_source_remove(source_);
  source_ = 0;
}

gboolean Timer::Tick(gpointer self) {
  auto* timer = static_cast<Timer*>(self);
  const guint running = timer->source_;
  timer->tick_();
  // The tick may have stopped the timer, or stopped and started it again with another source.
  return timer->source_ == running && running != 0 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

}  // namespace platform
