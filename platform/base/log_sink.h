#pragma once

#include <string_view>

// Where the program's trace and error lines go (the run log). Lower layers take a sink by
// reference so they can log without knowing the application object.
class ILogSink {
 public:
  virtual ~ILogSink() = default;

  // Level above 0: nothing is logged; 0: buffered; below 0: buffered and written out at once.
  // The message is plain text (a % in it is not a format). May be called from any thread.
  virtual void WriteRunLog(int level, std::wstring_view message) = 0;
};

// A sink that drops everything, for code paths and tests that have no run log.
class CNullLogSink final : public ILogSink {
 public:
  void WriteRunLog(int, std::wstring_view) override {}
};
