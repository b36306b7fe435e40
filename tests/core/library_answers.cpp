#include "library_answers.h"

#include <dlfcn.h>

#include <atomic>

#include "platform/spectrometer/include/spectrometer.h"

namespace {

std::atomic<bool> g_configForced{false};
std::atomic<int> g_configAnswer{0};
std::atomic<bool> g_readForced{false};
std::atomic<int> g_readCount{0};

// The library's own function of that name (the next definition after this program's).
template <typename Function>
Function Library(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SPConfig(SP_HANDLE handle, int integrationTimeUs, int boxcar, int triggerMode) {
  static const auto library = Library<int (*)(SP_HANDLE, int, int, int)>("SPConfig");
  if (g_configForced.load()) return g_configAnswer.load();
  return library(handle, integrationTimeUs, boxcar, triggerMode);
}

extern "C" int SPReadDoubleCCD(SP_HANDLE handle, double buffer[SP_MAX_SCAN_VALUES]) {
  static const auto library = Library<int (*)(SP_HANDLE, double*)>("SPReadDoubleCCD");
  const int count = library(handle, buffer);
  return g_readForced.load() ? g_readCount.load() : count;
}

CScopedConfigAnswer::CScopedConfigAnswer(int answer) {
  g_configAnswer.store(answer);
  g_configForced.store(true);
}

CScopedConfigAnswer::~CScopedConfigAnswer() {
  g_configForced.store(false);
}

CScopedReadCount::CScopedReadCount(int count) {
  g_readCount.store(count);
  g_readForced.store(true);
}

CScopedReadCount::~CScopedReadCount() {
  g_readForced.store(false);
}
