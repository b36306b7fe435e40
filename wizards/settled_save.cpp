/*
 * Runs a save of the current spectrum at once, refuses it at once, or puts it off until
 * CSettledSpectrumWait reports the store settled. Start decides with one check, and only the
 * waiting case keeps the callbacks, turns on the busy cursor and turns windows off. The timer
 * calls Check every kCheckMs until the outcome is no longer Waiting. Finish then undoes the wait
 * through Cancel before it runs the save or the refusal.
 */
#include "wizards/settled_save.h"

#include <utility>

#include <wx/utils.h>
#include <wx/window.h>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

CSettledSave::~CSettledSave() {
  Cancel();
}

bool CSettledSave::Start(const CSpectrometer& connection, const CSpectrumStore& store, RunStateOf runState,
                         std::vector<wxWindow*> windows, Save save, Refuse refuse) {
  // A wait that is already running keeps its own callbacks, and this start runs neither save nor
  // refuse.
  if (m_wait) return false;
  CSettledSpectrumWait wait(connection, store);
  const SettledWait now = wait.Check(runState(), CSettledSpectrumWait::Clock::now());
  if (now == SettledWait::Ready) {
    save();
    return false;
  }
  if (now != SettledWait::Waiting) {
    refuse(SettledSaveRefusal(now, wait.BoundSeconds()));
    return false;
  }
  // Only the waiting case keeps state, so the ready and refused returns above leave the cursor and
  // the windows untouched.
  m_wait.emplace(wait);
  m_runState = std::move(runState);
  m_save = std::move(save);
  m_refuse = std::move(refuse);
  wxBeginBusyCursor();
  for (wxWindow* window : windows) {
    // Windows that are off already are skipped, so the end of the wait does not turn on a window
    // the owner turned off itself.
    if (!window || !window->IsThisEnabled()) continue;
    window->Disable();
    m_disabled.emplace_back(window);
  }
  m_timer.Start(kCheckMs);
  return true;
}

void CSettledSave::Cancel() {
  if (!m_wait) return;
  m_timer.Stop();
  m_wait.reset();
  // These are weak references, so a window destroyed during the wait is null here and is skipped.
  for (const wxWeakRef<wxWindow>& window : m_disabled)
    if (window) window->Enable();
  m_disabled.clear();
  m_save = nullptr;
  m_refuse = nullptr;
  m_runState = nullptr;
  // This balances the wxBeginBusyCursor in Start; the early return keeps the busy count from going
  // below zero.
  wxEndBusyCursor();
}

void CSettledSave::Check() {
  if (!m_wait) return;
  const SettledWait now = m_wait->Check(m_runState(), CSettledSpectrumWait::Clock::now());
  if (now != SettledWait::Waiting) Finish(now);
}

void CSettledSave::Finish(SettledWait outcome) {
  // This is read before Cancel resets m_wait.
  const int boundSeconds = m_wait->BoundSeconds();
  // The callbacks are taken first: they may start the next wait or end the owner's window.
  Save save = std::move(m_save);
  Refuse refuse = std::move(m_refuse);
  Cancel();
  if (outcome == SettledWait::Ready)
    save();
  else
    refuse(SettledSaveRefusal(outcome, boundSeconds));
}

std::wstring SettledSaveRefusal(SettledWait outcome, int boundSeconds) {
  switch (outcome) {
    case SettledWait::Paused:
      return LoadResString(IDS_PAGE_SAVE_PAUSED);
    case SettledWait::NoDevice:
      return LoadResString(IDS_PAGE_SAVE_NO_DEVICE);
    case SettledWait::TimedOut:
      return platform::FormatW(LoadResString(IDS_PAGE_SAVE_NO_SETTLED_SPECTRUM), boundSeconds);
    case SettledWait::Ready:
    case SettledWait::Waiting:
      break;
  }
  return {};
}
