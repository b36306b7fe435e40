#include "kivra/device_detection.h"

#include <system_error>
#include <utility>

#include "kivra/device_list_pass.h"

DeviceDetection::DeviceDetection(KivraFiles files, DetectionTiming timing)
    : m_files(std::move(files)), m_timing(timing) {}

void DeviceDetection::Start(Clock::time_point now) {
  if (m_phase != Phase::NotStarted) return;
  m_phase = Phase::ToolRunning;

  // The roaming folder always exists on the system the program was made for; here the
  // configuration folder may still be missing.
  std::error_code ec;
  std::filesystem::create_directories(m_files.dataFolder, ec);
  // The old listing goes first, so a run whose tool fails never reads it; the listing is then
  // created anew, and whatever stands at its path by then makes the run fail.
  std::filesystem::remove(m_files.ListingPath(), ec);

  switch (m_tool.Start(m_files.ToolPath(), m_files.ToolArguments(), m_files.ListingPath())) {
    case ChildProcess::StartError::None: break;
    case ChildProcess::StartError::NotFound: Fail(KivraResult::ToolMissing); return;
    case ChildProcess::StartError::OutputNotCreated: Fail(KivraResult::ListingNotCreated); return;
    case ChildProcess::StartError::NotExecutable:
    case ChildProcess::StartError::Failed: Fail(KivraResult::ToolNotStarted); return;
  }
  m_toolDeadline = now + m_timing.toolTimeout;
  m_nextStepAt = now + m_timing.toolCheckInterval;
}

void DeviceDetection::Advance(Clock::time_point now) {
  switch (m_phase) {
    case Phase::ToolRunning: CheckTool(now); break;
    case Phase::Polling:
      if (now >= m_nextStepAt) RunPass(now);
      break;
    case Phase::NotStarted:
    case Phase::Done: break;
  }
}

void DeviceDetection::Abort() {
  if (m_phase == Phase::Done) return;
  m_tool.Kill();
  Fail(KivraResult::Cancelled);
}

void DeviceDetection::CheckTool(Clock::time_point now) {
  const auto exit = m_tool.Poll();
  if (!exit) {
    if (now >= m_toolDeadline) {
      m_tool.Kill();
      Fail(KivraResult::ToolTimedOut);
    } else {
      m_nextStepAt = now + m_timing.toolCheckInterval;
    }
    return;
  }
  m_toolStatus = exit->value;
  switch (exit->how) {
    case ChildProcess::Exit::How::Exited:
      if (exit->value != 0) {
        Fail(KivraResult::ToolFailed);
        return;
      }
      break;
    case ChildProcess::Exit::How::Signalled: Fail(KivraResult::ToolKilled); return;
    case ChildProcess::Exit::How::Lost: Fail(KivraResult::ToolFailed); return;
  }
  m_phase = Phase::Polling;
  m_nextStepAt = now + m_timing.passInterval;
}

void DeviceDetection::RunPass(Clock::time_point now) {
  const DeviceListPass pass = RunDeviceListPass(m_files);
  ++m_passesRun;
  switch (pass.result) {
    case DeviceListPass::Result::ListingRead:
      m_device = pass.device;
      m_phase = Phase::Done;
      m_result = KivraResult::Success;
      return;
    case DeviceListPass::Result::ResultNotWritten: Fail(KivraResult::ResultNotWritten); return;
    case DeviceListPass::Result::NoListing: break;
  }
  if (m_passesRun >= m_timing.maxPasses) {
    Fail(KivraResult::NoListing);
    return;
  }
  m_nextStepAt = now + m_timing.passInterval;
}

void DeviceDetection::Fail(KivraResult result) {
  m_phase = Phase::Done;
  m_result = result;
  // device.ini exists after a run only when this run found a device.
  (void)DeleteResultFile(m_files);
}
