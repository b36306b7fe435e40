/*
 * Lays out a dialog with one labelled edit per calibration coefficient and Read, Write and Cancel
 * buttons, and sends the two action buttons to the core's calibration functions. Read hands the
 * connection to ReadWavelengthCalibration and shows the text it returns. Write parses the edits
 * and stops at the index the parser reports as invalid. It then asks for confirmation and only
 * after that writes the coefficients with today's date. The dialog holds nothing but the edit
 * pointers and a reference to the connection.
 */
#include "shell/wave_cal.h"

#include <string>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/spectrometer.h"
#include "core/wavelength_calibration.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"

namespace {

constexpr int kPaddingPx = 10;
constexpr int kEditWidthPx = 220;
// The caption of the Read result, the same in every language.
constexpr const wchar_t* kNoteCaption = L"Note";
constexpr const wchar_t* kEditLabels[] = {L"C0:", L"C1:", L"C2:", L"C3:"};

}  // namespace

CWaveCal::CWaveCal(wxWindow* parent, const CSpectrometer& connection)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_WAVECAL_CAPTION))), m_connection(connection) {
  // Two columns, a label and an edit. Only the edit column grows when the dialog is widened.
  auto* grid = new wxFlexGridSizer(2, kPaddingPx / 2, kPaddingPx);
  grid->AddGrowableCol(1);
  for (int i = 0; i < kCalibrationCoefficients; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, kEditLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
    // The edit ids run on from kIdC0Edit, one for each coefficient.
    m_edits[static_cast<size_t>(i)] =
        new wxTextCtrl(this, kIdC0Edit + i, wxString(), wxDefaultPosition, wxSize(kEditWidthPx, -1));
    grid->Add(m_edits[static_cast<size_t>(i)], 1, wxEXPAND);
  }

  auto* read = new wxButton(this, kIdReadButton, ToWx(LoadResString(IDS_WAVECAL_READ)));
  read->Bind(wxEVT_BUTTON, &CWaveCal::OnRead, this);
  auto* write = new wxButton(this, kIdWriteButton, ToWx(LoadResString(IDS_WAVECAL_WRITE)));
  write->Bind(wxEVT_BUTTON, &CWaveCal::OnWrite, this);
  // Writing is a service task: only the Traditional Chinese interface offers it.
  write->Show(IsCalibrationWriteShown(CurrentUiLanguage()));
  // The wxID_CANCEL id together with SetEscapeId lets Escape close the dialog the way the Cancel
  // button does.
  auto* cancel = new wxButton(this, wxID_CANCEL, ToWx(LoadResString(IDS_WAVECAL_CANCEL)));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(read, 0, wxRIGHT, kPaddingPx);
  buttons->Add(write, 0, wxRIGHT, kPaddingPx);
  buttons->AddStretchSpacer();
  buttons->Add(cancel);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, kPaddingPx);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaddingPx);
  // The dialog is fitted to the grid and the button row; a hidden Write button takes no room in
  // its sizer.
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  CentreOnParent();
}

void CWaveCal::OnRead(wxCommandEvent&) {
  // The result goes to the run log and into a box owned by the main window.
  const CalibrationReadout readout = ReadWavelengthCalibration(m_connection);
  // The icon follows the readout's ok flag: information on success, a warning otherwise.
  AppMessageBox(nullptr, kNoteCaption, readout.text, wxOK | (readout.ok ? wxICON_INFORMATION : wxICON_WARNING));
}

void CWaveCal::OnWrite(wxCommandEvent&) {
  std::array<std::wstring, kCalibrationCoefficients> texts;
  // The edit texts are copied in coefficient order, so index i of the parser's result refers to
  // edit i.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = FromWx(m_edits[i]->GetValue());
  const CalibrationEdits edits = ParseCalibrationEdits(texts);
  // An empty or mistyped box would otherwise be written as 0 and spoil the device's calibration.
  if (edits.invalidIndex) {
    StandardMessageBox(this, platform::FormatW(LoadResString(IDS_WAVECAL_INVALID_COEFFICIENT), *edits.invalidIndex),
                       wxOK | wxICON_WARNING);
    // The focus goes to the edit that failed, so the user can correct it right away.
    m_edits[static_cast<size_t>(*edits.invalidIndex)]->SetFocus();
    return;
  }
  // No is the default button, so pressing Enter by accident does not write to the device.
  if (StandardMessageBox(this, LoadResString(IDS_WAVECAL_CONFIRM_WRITE), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) !=
      wxYES)
    return;

  // The date text is taken from today's UTC date at the moment of writing.
  const bool written = WriteWavelengthCalibration(m_connection, edits.coefficients, CalibrationDateText(TodayUtc()));
  // Only success or failure is reported; the edits stay as they are for another try.
  StandardMessageBox(this, std::wstring(written ? kWriteCalibrationDoneText : kWriteCalibrationFailText),
                     wxOK | (written ? wxICON_INFORMATION : wxICON_WARNING));
}
