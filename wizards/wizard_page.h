#pragma once

#include <string>

class CPropSheet;
class IWizardHost;
class wxPanel;
class wxWindow;
class wxWindowDestroyEvent;

// One page of the wizard sheet. The page object holds the page's state (its done flag and the
// values it took) and lives as long as the sheet that holds or owns it; its window, a panel in
// the sheet's page area, is made the first time the page is shown and goes when the page is taken
// out of the sequence or the sheet goes. A derived page builds its controls in OnInitDialog and
// reacts to the sheet's page changes through the other hooks, which the sheet calls the way a
// property sheet in wizard mode calls its pages:
//
//   first shown:  OnInitDialog, then OnSetActive
//   shown again:  OnSetActive
//   Next:         OnWizardNext (0 goes on, -1 stays), OnKillActive (false stays), next page shown
//   Back:         OnWizardBack (0 goes back, any other answer stays), OnKillActive, previous page
//   Finish:       OnWizardFinish (false stays); the sheet then ends with OK
//   Cancel:       OnCancel on every page of the sequence that has a window; the sheet ends
//   window gone:  OnDestroyWindow (stop the page's timers here)
//
// A page follows the done-flag protocol: in OnSetActive and whenever its step completes it calls
// Sheet().UpdateWizardButtons(done, *this). User-interface thread only.
class CWizardPage {
 public:
  // `caption` is the page's own title (the dialog template's caption).
  explicit CWizardPage(std::wstring caption);
  virtual ~CWizardPage();
  CWizardPage(const CWizardPage&) = delete;
  CWizardPage& operator=(const CWizardPage&) = delete;

  // queries
  const std::wstring& GetCaption() const { return m_strCaption; }
  // The page's panel, or null before it is first shown and after it went.
  wxPanel* GetWindow() const { return m_pWindow; }
  bool HasWindow() const { return m_pWindow != nullptr; }
  // The sheet the page was last added to; null before.
  CPropSheet* GetSheet() const { return m_pSheet; }

  // hooks (defaults: nothing to do, the change goes ahead)
  virtual bool OnInitDialog() { return true; }
  virtual bool OnSetActive() { return true; }
  virtual bool OnKillActive() { return true; }
  virtual int OnWizardBack() { return 0; }
  virtual int OnWizardNext() { return 0; }
  virtual bool OnWizardFinish() { return true; }
  virtual void OnCancel() {}
  virtual void OnDestroyWindow() {}

  // the sheet's side
  void AttachTo(CPropSheet& sheet) { m_pSheet = &sheet; }
  // Makes the page's panel in `parent` and runs OnInitDialog; nothing when it exists already.
  void CreateWindow(wxWindow* parent);
  // Destroys the page's panel (OnDestroyWindow runs first); nothing when it has none.
  void DestroyWindow();

 protected:
  // The sheet the page runs in; only while it is attached.
  CPropSheet& Sheet() const { return *m_pSheet; }
  // The main frame as the sheet's host.
  IWizardHost& Host() const;

 private:
  void OnWindowDestroyed(wxWindowDestroyEvent& event);

  std::wstring m_strCaption;
  CPropSheet* m_pSheet = nullptr;
  wxPanel* m_pWindow = nullptr;
};
