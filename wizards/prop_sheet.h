#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <wx/dialog.h>

#include "views/model/color_options.h"
#include "views/model/color_source.h"
#include "wizards/model/wizard_buttons.h"
#include "wizards/model/wizard_page_id.h"
#include "wizards/model/wizard_page_list.h"
#include "wizards/color_option_page.h"
#include "wizards/save_bk_page.h"
#include "wizards/save_ref_page.h"
#include "wizards/wizard_page.h"

class IWizardHost;
class wxButton;
class wxCommandEvent;
class wxPanel;

// The wizard every measurement set-up runs: a page area above a row of Back, Next (or Finish) and
// Cancel buttons. The caller adds the pages of its wizard in order (pages the sheet holds, or
// pages made for this run, which the sheet then owns) and runs it; pages that change the rest of
// the sequence while it runs remove the pages behind them and add others. A page's window is
// made the first time it is shown.
//
// The sheet also keeps what its pages hand to the caller (the done flag of the page the user
// finished on, the colour choices, the concentration model) and the RelIrradiance settings of
// config.ini that the relative-irradiance pages edit.
//
// Lives on the stack of the command that runs it; it owns every page object made during the run
// and destroys each once, after every page has left the sequence. User-interface thread only.
class CPropSheet : public wxDialog {
 public:
  // The wizard buttons' window ids (those of the platform's wizard sheet).
  static constexpr int kBackId = 12323;
  static constexpr int kNextId = 12324;
  static constexpr int kFinishId = 12325;
  // m_nConMethod before a concentration model is chosen.
  static constexpr int kNoConMethod = -1;
  // m_nWizardKind when the relative-irradiance pages run for a colour measurement.
  static constexpr int kColorWizardKind = 8;

  // A sheet with `caption` over `parent` (none: the main window). Reads the RelIrradiance
  // settings from the host's config.ini.
  CPropSheet(IWizardHost& host, const std::wstring& caption, wxWindow* parent = nullptr);
  ~CPropSheet() override;

  // queries
  IWizardHost& Host() const { return m_host; }
  int GetPageCount() const { return m_pages.Count(); }
  // The page's index in the sequence, -1 when it is not in it.
  int GetPageIndex(const CWizardPage& page) const { return m_pages.IndexOf(page); }
  CWizardPage* GetPage(int index) const { return m_pages.At(index); }
  int GetActiveIndex() const { return m_nActive; }
  CWizardPage* GetActivePage() const { return m_pages.At(m_nActive); }
  // The button state in force (the last one posted, once the events before it have run).
  WizardButtons GetWizardButtons() const { return m_buttons; }

  // building the sequence
  // Appends a page the sheet holds, or one the caller keeps: such a page must outlive the sheet.
  CWizardPage& AddPage(CWizardPage& page);
  // Appends a page made for this run; the sheet owns it from now on.
  template <class Page>
  Page& AddPage(std::unique_ptr<Page> page) {
    static_assert(std::is_base_of_v<CWizardPage, Page>);
    Page& added = *page;
    AdoptPage(std::unique_ptr<CWizardPage>(std::move(page)));
    return added;
  }
  // The member page of that name; null for a page made for the run (MakeRunPage).
  CWizardPage* MemberPage(WizardPageId id);
  // Appends the member page of that name; false (nothing added) when the sheet has none.
  bool AddMemberPage(WizardPageId id);
  // While the sheet has more than index + 1 pages, takes its last page out (its window goes; the
  // object stays). Index -1 takes every page out.
  void RemovePagesAfter(int index);

  // running
  // Shows the first page and runs the wizard modally: wxID_OK when it was finished, wxID_CANCEL
  // when it was cancelled (also when it has no page).
  int RunWizard();

  // what the pages call
  // Posts the buttons the done-flag rule gives `page`: Back alone until its step is done, then
  // Next, or Finish on the last page. The state takes effect after the event being handled; of
  // two posts in one handler the second wins.
  void UpdateWizardButtons(bool done, const CWizardPage& page);
  // Posts a button state directly (pages with button rules of their own).
  void PostWizardButtons(const WizardButtons& buttons);
  // The wizard buttons' texts from the string table, in the interface language.
  void SetWizardButtonTexts();
  void SetCaption(const std::wstring& caption);
  // Section RelIrradiance of config.ini into and from the three fields below.
  void LoadRelIrraSettings();
  // False when config.ini could not be written, with the system's reason in `cause` when given.
  [[nodiscard]] bool SaveRelIrraSettings(std::error_code* cause = nullptr) const;

  // what the pages hand over
  bool m_bFinished = false;  // the done flag of the page the wizard was finished on
  ColorOptions m_colorOptions;
  ColorSource m_nColorSource = ColorSource::Reflectivity;
  int m_nConMethod = kNoConMethod;
  int m_nWizardKind = 0;
  int m_nRelIrraMethod = 0;
  std::wstring m_strCalFile;
  bool m_bExportCalFile = false;

  // the pages every wizard may add (their modes set by the constructor)
  CSaveBkPage m_pageBackground;    // the background
  CSaveRefPage m_pageReference;      // the reference
  CSaveRefPage m_pageReferenceTemp;  // the reference with the lamp's colour temperature
  CSaveBkPage m_pageWhiteBoard;    // loads a white-board table
  CSaveBkPage m_pageStandardLamp;  // loads a standard-lamp table
  CSaveBkPage m_pageCalFile;       // loads an irradiance calibration result
  CSaveBkPage m_pageCalResult;     // computes and writes the absolute calibration
  CColorOptionPage m_pageColorOptions;  // what the colour view lists

 private:
  void AdoptPage(std::unique_ptr<CWizardPage> page);
  // Shows the page at `index` (making its window the first time) and activates it.
  void ShowPage(int index);
  void ApplyWizardButtons(const WizardButtons& buttons);
  void EndWizard(int code);
  void OnBack(wxCommandEvent& event);
  void OnNext(wxCommandEvent& event);
  void OnFinish(wxCommandEvent& event);
  void OnCancelButton(wxCommandEvent& event);

  IWizardHost& m_host;
  WizardPageList<CWizardPage> m_pages;
  int m_nActive = -1;
  WizardButtons m_buttons;
  wxPanel* m_pPageArea = nullptr;
  wxButton* m_pBack = nullptr;
  wxButton* m_pNext = nullptr;
  wxButton* m_pFinish = nullptr;
  wxButton* m_pCancel = nullptr;
};
