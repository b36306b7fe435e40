#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log_sink.h"

// Collects run-log lines as "<level> <message>", so a test compares level and text in one go.
class RecordingLogSink final : public ILogSink {
 public:
  void WriteRunLog(int level, std::wstring_view message) override {
    lines.push_back(std::to_wstring(level) + L" " + std::wstring(message));
  }
  std::vector<std::wstring> lines;
};
