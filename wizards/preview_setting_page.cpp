/*
 * Runs the preview page's life cycle around its CPagePreviewChart. Activation sets the buttons
 * with the done flag forced true and restarts the timer, and leaving the page stops it.
 * OnDestroyWindow makes the chart let go of its window before that window goes. FinishPage, Refuse
 * and NoteSettingsNotWritten serve derived pages: the finished flags, a logged warning box that
 * returns the focus to a field, and the config.ini write failure.
 */
#include "wizards/preview_setting_page.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_file_result.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "res/string_ids.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr wchar_t kNoteCaption[] = L"Note";

}  // namespace

CPreviewSettingPage::~CPreviewSettingPage() {
  DestroyWindow();
}

void CPreviewSettingPage::AddPreview(wxSizer& sizer) {
  m_preview = std::make_unique<CPagePreviewChart>(Host());
  // The timer is started even when the chart could not be made, but StartTimer does nothing
  // without a chart.
  if (CTWChartCtrl* chart = m_preview->Create(GetWindow())) sizer.Add(chart, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 1);
  m_preview->StartTimer();
}

bool CPreviewSettingPage::OnSetActive() {
  Sheet().UpdateWizardButtons(true, *this);
  Sheet().SetWizardButtonTexts();
  if (m_preview) m_preview->StartTimer();
  return true;
}

bool CPreviewSettingPage::OnKillActive() {
  if (m_preview) m_preview->StopTimer();
  return true;
}

void CPreviewSettingPage::OnDestroyWindow() {
  if (m_preview) m_preview->ForgetWindow();
}

void CPreviewSettingPage::FinishPage() {
  m_bDone = true;
  // Marks the whole sheet finished, not only this page.
  Sheet().m_bFinished = true;
  if (m_preview) m_preview->StopTimer();
}

void CPreviewSettingPage::Refuse(const std::wstring& text, wxWindow* field) {
  Host().RunLog().WriteRunLog(-1, text);
  (void)AppMessageBox(GetWindow(), kNoteCaption, text, wxOK | wxICON_WARNING);
  if (field) field->SetFocus();
}

void CPreviewSettingPage::NoteSettingsNotWritten(const std::error_code& cause) {
  Refuse(WithCause(platform::FormatW(LoadResString(IDS_SETUP_SETTINGS_NOT_WRITTEN), Host().ConfigIni().wstring()),
                   cause));
}

std::optional<DeviceWavelengthRange> CPreviewSettingPage::DeviceRange() const {
  const CSpectrometer& connection = Host().Connection();
  return WavelengthRangeOf(connection.GetInfo(), connection.IsConnected());
}
