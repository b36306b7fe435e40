#pragma once

// Window-test helpers for a background or reference page run on the main frame itself (its
// control panel, its store and the device manager's connection), and for reading the text of a
// message box the page shows.

#include <functional>
#include <string>

#include <wx/msgdlg.h>

#include "platform/wx/wx_text.h"
#include "shell/main_frame.h"
#include "tests/gui/support/gui_test.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "wizards/prop_sheet.h"

// Answers a message box with OK and keeps its text.
class ReadMessage : public wxExpectModalBase<wxMessageDialog> {
 public:
  explicit ReadMessage(std::wstring& text) : m_text(text) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    m_text = FromWx(dialog->GetMessage());
    return wxID_OK;
  }

 private:
  std::wstring& m_text;
};

enum class FramePage { Background, Reference };

// Runs a sheet on the frame with the one page (the background page with its acquisition
// controls, as the Raman wizard shows it), runs `script` on it, saves a screenshot of the sheet
// as `shot` (none when null) and cancels the sheet.
inline void RunPageOnFrame(CMainFrame& frame, FramePage which, const std::function<void(CPropSheet&)>& script,
                           const char* shot = nullptr) {
  CPropSheet sheet(frame, L"Raman");
  if (which == FramePage::Reference) {
    sheet.AddPage(sheet.m_pageReference);
  } else {
    sheet.m_pageBackground.m_bShowAcqControls = true;
    sheet.AddPage(sheet.m_pageBackground);
  }
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        script(sheet);
        if (shot) {
          EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath(shot)));
        }
        ClickButton(&sheet, wxID_CANCEL);
      });
}
