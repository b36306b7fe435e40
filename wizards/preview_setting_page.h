#pragma once

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "views/model/device_wavelength_range.h"

#include "wizards/page_preview_chart.h"
#include "wizards/wizard_page.h"

class wxSizer;
class wxWindow;

// A page that ends a wizard with a live preview of the current spectrum above the settings of
// its measurement (the power and the Raman pages). Its step needs nothing done, so it always
// enables Next, or Finish as the last page; the preview runs while the page is active and stops
// when it is left or finished. Derived pages put their controls below the preview and keep their
// values in OnWizardFinish (FinishPage marks the wizard finished). User-interface thread only.
class CPreviewSettingPage : public CWizardPage {
 public:
  using CWizardPage::CWizardPage;
  ~CPreviewSettingPage() override;

  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnDestroyWindow() override;

  bool m_bDone = false;
  CPagePreviewChart* Preview() const { return m_preview.get(); }

 protected:
  // Makes the preview in the page's window and adds it to `sizer` (filling the space left);
  // starts its timer.
  void AddPreview(wxSizer& sizer);
  // The finished wizard: the done flags set and the preview stopped.
  void FinishPage();
  // The program's note over the page: the text to the run log, then the note box; then the focus
  // goes back to `field` (the edit whose value was refused), when one is given.
  void Refuse(const std::wstring& text, wxWindow* field = nullptr);
  // The note that the page's settings could not be written to config.ini (they hold for this run).
  // The set-up's settings could not be written to config.ini, for the system's reason `cause`.
  void NoteSettingsNotWritten(const std::error_code& cause);
  // The wavelengths of the connected spectrometer; none without one.
  std::optional<DeviceWavelengthRange> DeviceRange() const;

 private:
  std::unique_ptr<CPagePreviewChart> m_preview;
};
