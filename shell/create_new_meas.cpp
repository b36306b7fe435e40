/*
 * Shows a grid of measurement-kind buttons and sets up the chosen measurement through the wizard
 * host. A spectrum closes the chooser at once. Other kinds may first be refused for an open
 * duplicate or for a missing absorbance view. Otherwise a property-sheet wizard runs with the
 * pages the choice needs, and its results are copied back to the host: the relative-irradiance
 * set-up, the colour options and the calibration file. m_bCreated records whether a spectrum was
 * picked or the wizard was finished.
 */
#include "shell/create_new_meas.h"

#include <optional>
#include <string>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/spectrum_file_result.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/lumvia_art_provider.h"
#include "shell/model/measurement_choices.h"
#include "views/model/rel_irra_settings.h"
#include "wizards/concentration_wizard.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr int kImagePx = 32;
constexpr int kGapPx = 6;
constexpr int kRows = 7;
// The picture under the pointer: the normal one, lighter.
constexpr int kPointerOverLightness = 125;
constexpr wchar_t kNoteCaption[] = L"Note";

// A button with its text beside its picture (GTK's bitmap-only button would show no text).
wxButton* MakeButton(wxWindow* parent, const MeasurementChoice& choice) {
  // Looked up at 32 by 32 pixels; with no picture the button shows text only.
  const wxBitmapBundle picture = CLumviaArtProvider::Image(choice.image, wxART_BUTTON, wxSize(kImagePx, kImagePx));
  auto* button = new wxButton(parent, choice.buttonId, ToWx(LoadResString(choice.textId)), wxDefaultPosition,
                              wxDefaultSize, wxBU_LEFT);
  if (picture.IsOk()) {
    button->SetBitmap(picture, wxLEFT);
    // The hover picture is the normal one lightened with ChangeLightness; values above 100
    // lighten.
    wxImage light = picture.GetBitmap(wxSize(kImagePx, kImagePx)).ConvertToImage();
    button->SetBitmapCurrent(wxBitmap(light.ChangeLightness(kPointerOverLightness)));
  }
  return button;
}

}  // namespace

CCreateNewMeas::CCreateNewMeas(IWizardHost& host, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString), m_host(host) {
  // Seven rows of two equal, growing columns.
  auto* grid = new wxFlexGridSizer(kRows, 2, kGapPx, kGapPx);
  grid->AddGrowableCol(0);
  grid->AddGrowableCol(1);
  // Cells are filled by position and the flex grid is filled row by row, so each empty place gets
  // a spacer. For example, row 3 in the right column goes to index 3 * 2 + 1 = 7.
  std::vector<wxWindow*> cells(static_cast<size_t>(kRows * 2), nullptr);
  for (const MeasurementChoice& choice : MeasurementChoices()) {
    if (!choice.shown) continue;
    wxButton* button = MakeButton(this, choice);
    button->Bind(wxEVT_BUTTON, [this, &choice](wxCommandEvent&) { OnChoice(choice); });
    cells[static_cast<size_t>(choice.row * 2 + (choice.leftColumn ? 0 : 1))] = button;
  }
  for (wxWindow* cell : cells) {
    if (cell)
      grid->Add(cell, 0, wxEXPAND);
    else
      grid->AddSpacer(0);
  }
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(new wxStaticText(this, wxID_ANY, ToWx(LoadResString(IDS_CHOOSER_PROMPT))), 0, wxALL, kGapPx * 2);
  main->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, kGapPx * 2);
  main->Add(new wxButton(this, wxID_CANCEL, ToWx(LoadResString(IDS_WIZARD_CANCEL))), 0, wxALIGN_CENTER | wxALL,
            kGapPx * 2);
  SetSizerAndFit(main);
}

void CCreateNewMeas::OnChoice(const MeasurementChoice& choice) {
  // A choice marked checkDuplicate is refused while a view of its kind is open.
  if (choice.checkDuplicate && !m_host.ViewNumbers(choice.kind).empty()) {
    Refuse(IDS_MEASUREMENT_ALREADY_OPEN);
    return;
  }
  // The pending kind is set before any wizard runs, and it stays set if the wizard is cancelled.
  m_host.SetPendingKind(choice.kind);
  if (choice.kind == MeasureKind::Spectrum) {
    m_bCreated = true;
    EndModal(wxID_OK);
    return;
  }
  if (choice.kind == MeasureKind::Concentration) {
    m_host.ConcPoints().clear();
    if (m_host.ViewNumbers(MeasureKind::Absorbance).empty()) {
      Refuse(IDS_NEED_ABSORBANCE_VIEW);
      return;
    }
  }
  {
    CConcentrationPages concentrationPages;  // outlives the sheet
    CPropSheet sheet(m_host, choice.caption);
    sheet.m_pageBackground.m_bShowAcqControls = choice.showAcqControls;
    if (choice.kind == MeasureKind::Color && choice.colorSource == ColorSource::RelIrradiance)
      sheet.m_nWizardKind = CPropSheet::kColorWizardKind;
    // Con1 stands for the whole concentration set-up, which is added starting from the model
    // choice; every other page is added on its own.
    for (WizardPageId page : PagesToRun(choice, m_host.IsAbsIrradianceViewOpen()))
      if (page == WizardPageId::Con1)
        AddConcentrationPages(sheet, concentrationPages, ConcSetupStart::ModelChoice);
      else
        (void)sheet.AddMemberPage(page);
    (void)sheet.RunWizard();
    // The sheet's finish flag decides whether anything is created.
    m_bCreated = sheet.m_bFinished;
    if (m_bCreated && choice.relIrraSettings) {
      // The view takes the set-up from the store; config.ini keeps it for the next wizard.
      m_host.Store().m_relIrradianceSetup =
          RelIrradianceSettings{sheet.m_nRelIrraMethod, sheet.m_strCalFile, sheet.m_bExportCalFile};
      // A failure to write config.ini is reported with its cause, but m_bCreated stays set.
      if (std::error_code cause; !sheet.SaveRelIrraSettings(&cause))
        Refuse(WithCause(platform::FormatW(LoadResString(IDS_SETUP_SETTINGS_NOT_WRITTEN), m_host.ConfigIni().wstring()),
                         cause));
    }
    if (choice.colorWizard) {
      m_nColorSource = choice.colorSource;
      if (m_bCreated) {
        m_host.SetColorOptions(sheet.m_colorOptions);
        // Only this run's relative-irradiance pages decide whether the colour view loads a file.
        const bool loadsFile = choice.relIrraSettings && sheet.m_nRelIrraMethod != RelIrraSettings::kCreateCalibration;
        // nullopt when a calibration is to be created, or when this run had no relative-irradiance
        // pages.
        m_host.SetColorCalFile(loadsFile ? std::optional<std::wstring>(sheet.m_strCalFile) : std::nullopt);
      }
    }
  }
  // The chooser closes whether the wizard was finished or not (unless a termination of the
  // program has ended it already, while the wizard ran).
  if (IsModal()) EndModal(wxID_OK);
}

void CCreateNewMeas::Refuse(int textId) {
  Refuse(LoadResString(textId));
}

void CCreateNewMeas::Refuse(const std::wstring& text) {
  // The text is logged first, then shown in a box owned by the chooser.
  m_host.RunLog().WriteRunLog(-1, text);
  (void)AppMessageBox(this, kNoteCaption, text, wxOK);
}
