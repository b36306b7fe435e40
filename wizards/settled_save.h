#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/timer.h>
#include <wx/weakref.h>

#include "core/run_state.h"
#include "core/settled_spectrum_wait.h"

class CSpectrometer;
class CSpectrumStore;
class wxWindow;

// Holds a save of the current spectrum (a background, a reference) back until the store holds a
// spectrum measured wholly under the acquisition settings in force (CSettledSpectrumWait), with
// the user interface alive: the busy cursor shows, the windows the owner names are off, and a
// timer of the helper's own checks the store; no event loop runs inside the save. When the
// spectrum comes the owner's save runs, exactly as it runs at once when the store already holds
// one; when none can come (acquisition paused, no device, the bound passed) the owner tells the
// reason and nothing is saved.
//
// Held by the window whose command saves (a wizard page, the main frame); Cancel, or the helper
// going, ends a wait without saving. The connection and the store must outlive a wait.
// User-interface thread only.
class CSettledSave {
 public:
  static constexpr int kCheckMs = 20;

  using RunStateOf = std::function<RunState()>;
  using Save = std::function<void()>;
  using Refuse = std::function<void(const std::wstring& reason)>;

  CSettledSave() = default;
  ~CSettledSave();
  CSettledSave(const CSettledSave&) = delete;
  CSettledSave& operator=(const CSettledSave&) = delete;

  // Saves now (`save`) when the store holds a spectrum of the settings in force, refuses now
  // (`refuse`, with the reason) when none can come, and otherwise begins the wait: the busy cursor,
  // `windows` off (those enabled now; they are on again when the wait ends), then `save` or
  // `refuse` from the timer. True when the wait began. A second start while one waits does
  // nothing (false).
  bool Start(const CSpectrometer& connection, const CSpectrumStore& store, RunStateOf runState,
             std::vector<wxWindow*> windows, Save save, Refuse refuse);
  // Ends a wait: nothing is saved and nothing is told. Nothing when none runs.
  void Cancel();

  // queries
  bool IsWaiting() const { return m_wait.has_value(); }

 private:
  class Timer : public wxTimer {
   public:
    explicit Timer(CSettledSave& owner) : m_owner(owner) {}
    void Notify() override { m_owner.Check(); }

   private:
    CSettledSave& m_owner;
  };

  // One check of the wait; ends it with the save or the refusal when it is over.
  void Check();
  // Ends the wait with what it came to: the cursor and the windows back, then the save or the
  // refusal (which may start another wait).
  void Finish(SettledWait outcome);

  std::optional<CSettledSpectrumWait> m_wait;
  RunStateOf m_runState;
  Save m_save;
  Refuse m_refuse;
  std::vector<wxWeakRef<wxWindow>> m_disabled;
  Timer m_timer{*this};
};

// Why a save stored nothing, from the string table: acquisition paused, no device connected, or
// no spectrum of the settings in force within `boundSeconds`.
std::wstring SettledSaveRefusal(SettledWait outcome, int boundSeconds);
