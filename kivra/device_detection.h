#pragma once

#include <chrono>
#include <optional>

#include "kivra/child_process.h"
#include "kivra/device_list_parser.h"
#include "kivra/kivra_files.h"
#include "kivra/kivra_result.h"

// The times of one run.
struct DetectionTiming {
  std::chrono::milliseconds toolTimeout{10000};      // the tool is stopped after this
  std::chrono::milliseconds toolCheckInterval{20};   // how often the tool's end is checked
  std::chrono::milliseconds passInterval{1000};      // the wait before each pass
  int maxPasses = 5;
};

// One run of Kivra, as steps a timer can drive: the tool is started with its output going to
// the listing file; once it has ended well, up to `maxPasses` passes read the listing, one
// `passInterval` apart, until one has read it. The owner calls Advance at NextStepAt() (or
// later) with the current time; the clock is passed in, so the run can be driven in tests.
// A tool still running when the run is destroyed or aborted is ended. Used from one thread.
class DeviceDetection {
 public:
  using Clock = std::chrono::steady_clock;

  explicit DeviceDetection(KivraFiles files, DetectionTiming timing = {});

  // queries
  const KivraFiles& Files() const { return m_files; }
  const DetectionTiming& Timing() const { return m_timing; }
  bool IsFinished() const { return m_result != KivraResult::Running; }
  KivraResult Result() const { return m_result; }
  Clock::time_point NextStepAt() const { return m_nextStepAt; }
  int PassesRun() const { return m_passesRun; }
  // The tool's exit status or ending signal, for the failure message.
  int ToolStatus() const { return m_toolStatus; }
  const std::optional<DetectedDevice>& Device() const { return m_device; }

  // commands
  // Deletes the old listing and starts the tool. The run may end here already.
  void Start(Clock::time_point now);
  // Does what is due at `now`: checks the tool, or runs a pass.
  void Advance(Clock::time_point now);
  // Ends the run early: the tool is stopped and no device.ini is left.
  void Abort();

 private:
  enum class Phase { NotStarted, ToolRunning, Polling, Done };

  void CheckTool(Clock::time_point now);
  void RunPass(Clock::time_point now);
  // Ends the run with a failure: no device.ini stays behind.
  void Fail(KivraResult result);

  KivraFiles m_files;
  DetectionTiming m_timing;
  ChildProcess m_tool;
  Phase m_phase = Phase::NotStarted;
  KivraResult m_result = KivraResult::Running;
  Clock::time_point m_toolDeadline{};
  Clock::time_point m_nextStepAt{};
  int m_passesRun = 0;
  int m_toolStatus = 0;
  std::optional<DetectedDevice> m_device;
};
