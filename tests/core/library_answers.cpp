/*
 * Intercepts four device-library entry points so tests can force answers. Each wrapper looks up
 * the library's own function once, then reads the namespace-level atomics on every call to decide
 * whether to answer itself or forward. The scope classes fill those atomics in their constructors
 * and clear the controlling flag in their destructors, so a forced answer lasts exactly as long as
 * its scope. Values are stored before the flag or call number that switches them on, so a wrapper
 * that sees the switch also sees the values.
 */
#include "library_answers.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/spectrometer/include/spectrometer.h"

namespace {

std::atomic<bool> g_configForced{false};
std::atomic<int> g_configAnswer{0};
std::atomic<bool> g_readForced{false};
std::atomic<int> g_readCount{0};
std::atomic<int> g_ccdAnswerCall{0};  // 0: none
std::atomic<int> g_ccdCalls{0};
std::atomic<int> g_ccdFirst{0};
std::atomic<int> g_ccdSecond{0};
std::mutex g_duringReadMutex;
std::function<void()> g_duringRead;  // guarded by g_duringReadMutex
std::atomic<bool> g_nlForced{false};
std::atomic<int> g_nlCount{0};

// The library's own function of that name (the next definition after this program's).
template <typename Function>
Function Library(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SPConfig(SP_HANDLE handle, int integrationTimeUs, int boxcar, int triggerMode) {
  // A function-local static resolves the symbol once, on the first call, with thread-safe
  // initialisation.
  static const auto library = Library<int (*)(SP_HANDLE, int, int, int)>("SPConfig");
  if (g_configForced.load()) return g_configAnswer.load();
  return library(handle, integrationTimeUs, boxcar, triggerMode);
}

extern "C" int SPReadDoubleCCD(SP_HANDLE handle, double buffer[SP_MAX_SCAN_VALUES]) {
  static const auto library = Library<int (*)(SP_HANDLE, double*)>("SPReadDoubleCCD");
  const int count = library(handle, buffer);
  std::function<void()> action;
  {
    std::lock_guard lock(g_duringReadMutex);
    // Exchanging with nullptr takes the action and clears it in one locked step, so it runs on one
    // read only. It runs after the lock is released, so an action that calls back into
    // SPReadDoubleCCD does not deadlock on the mutex.
    action = std::exchange(g_duringRead, nullptr);
  }
  if (action) action();
  return g_readForced.load() ? g_readCount.load() : count;
}

extern "C" int SPGetCCDInfo(SP_HANDLE handle, int* first, int* second, int* third) {
  static const auto library = Library<int (*)(SP_HANDLE, int*, int*, int*)>("SPGetCCDInfo");
  const int answerCall = g_ccdAnswerCall.load();
  // fetch_add returns the previous count, so adding 1 numbers calls from 1. With call 2, the first
  // call sees 0 + 1 = 1 and forwards, and the second sees 2 and answers. Calls are counted only
  // while a call number is set.
  if (answerCall != 0 && g_ccdCalls.fetch_add(1) + 1 == answerCall) {
    *first = g_ccdFirst.load();
    *second = g_ccdSecond.load();
    *third = 0;
    return 1;
  }
  return library(handle, first, second, third);
}

extern "C" int SPReadNLCalData(SP_HANDLE handle, double coefficients[SP_NL_BUFFER_SIZE], int* count) {
  static const auto library = Library<int (*)(SP_HANDLE, double*, int*)>("SPReadNLCalData");
  const int answer = library(handle, coefficients, count);
  // The count is replaced only when the library reports success (nonzero), so a failing read still
  // fails unchanged.
  if (answer != 0 && g_nlForced.load()) *count = g_nlCount.load();
  return answer;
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

CScopedDuringRead::CScopedDuringRead(std::function<void()> action) {
  std::lock_guard lock(g_duringReadMutex);
  g_duringRead = std::move(action);
}

CScopedDuringRead::~CScopedDuringRead() {
  std::lock_guard lock(g_duringReadMutex);
  g_duringRead = nullptr;
}

CScopedCcdAnswer::CScopedCcdAnswer(int call, int first, int second) {
  g_ccdCalls.store(0);
  g_ccdFirst.store(first);
  g_ccdSecond.store(second);
  // The call number is stored last, after the counter is reset and the figures are set, because a
  // nonzero call number is what turns answering on.
  g_ccdAnswerCall.store(call);
}

CScopedCcdAnswer::~CScopedCcdAnswer() {
  g_ccdAnswerCall.store(0);
}

CScopedNonlinearCount::CScopedNonlinearCount(int count) {
  g_nlCount.store(count);
  g_nlForced.store(true);
}

CScopedNonlinearCount::~CScopedNonlinearCount() {
  g_nlForced.store(false);
}
