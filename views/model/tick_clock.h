#pragma once

#include <chrono>
#include <cstdint>

// The system tick count in milliseconds, as a 32-bit count that wraps: differences of two ticks
// taken as unsigned 32-bit give the time between them. Views take it through this interface so
// tests can move time themselves. Any thread.
class ITickClock {
 public:
  virtual ~ITickClock() = default;
  virtual std::uint32_t NowMs() const = 0;
};

// The steady clock of the machine.
class CSteadyTickClock final : public ITickClock {
 public:
  std::uint32_t NowMs() const override {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
};
