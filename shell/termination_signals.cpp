#include "shell/termination_signals.h"

#include <atomic>
#include <csignal>

namespace {

// wx's handler of the termination signals (the same function for both).
void (*g_wxHandler)(int) = nullptr;
// Set by the first termination signal; a signal handler may only use a lock-free atomic.
std::atomic<bool> g_bSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RelayToWx(int signal) {
  if (g_bSignalled.exchange(true)) return;
  if (g_wxHandler) g_wxHandler(signal);
}

}  // namespace

void RelayFirstTerminationSignal() {
  struct sigaction wx {};
  if (sigaction(SIGTERM, nullptr, &wx) != 0 || (wx.sa_flags & SA_SIGINFO) != 0) return;
  if (wx.sa_handler == &RelayToWx || wx.sa_handler == SIG_DFL || wx.sa_handler == SIG_IGN) return;
  struct sigaction interrupt {};
  if (sigaction(SIGINT, nullptr, &interrupt) != 0 || interrupt.sa_handler != wx.sa_handler) return;
  g_wxHandler = wx.sa_handler;
  struct sigaction relay = wx;
  relay.sa_handler = &RelayToWx;
  sigaddset(&relay.sa_mask, SIGTERM);
  sigaddset(&relay.sa_mask, SIGINT);
  sigaddset(&relay.sa_mask, SIGCHLD);
  (void)sigaction(SIGTERM, &relay, nullptr);
  (void)sigaction(SIGINT, &relay, nullptr);
}
