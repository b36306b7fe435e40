/*
 * Builds the colour options page: a two-column grid of check boxes, one per flag, and two lists
 * for observer and illuminant whose entries carry the values that are read back. Chosen reads the
 * controls into a ColorOptions, and finishing hands that to the sheet. OnDestroyWindow nulls the
 * control pointers, which Chosen checks through the observer list before it reads anything.
 */
#include "wizards/color_option_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr int kGapPx = 6;
constexpr int kFlagTextIds[kColorOptionFlagCount] = {
    IDS_COLOR_OPT_XYZ, IDS_COLOR_OPT_CCT,       IDS_COLOR_OPT_CRI, IDS_COLOR_OPT_DOMINANT,
    IDS_COLOR_OPT_HUNTER, IDS_COLOR_OPT_LAB,    IDS_COLOR_OPT_UV,  IDS_COLOR_OPT_WHITENESS,
    IDS_COLOR_OPT_UVW, IDS_COLOR_OPT_DIAGRAM,   IDS_COLOR_OPT_YI};
constexpr const wchar_t* kIlluminants[] = {L"A", L"C", L"D50", L"D55", L"D65", L"D75"};

}  // namespace

CColorOptionPage::CColorOptionPage() : CWizardPage(LoadResString(IDS_PAGE_COLOR_OPTIONS_CAPTION)) {}

CColorOptionPage::~CColorOptionPage() {
  DestroyWindow();
}

bool CColorOptionPage::OnInitDialog() {
  wxPanel* window = GetWindow();
  // Two columns, with a horizontal gap of 18 px and a vertical gap of 6 px.
  auto* flags = new wxFlexGridSizer(2, kGapPx, kGapPx * 3);
  for (size_t i = 0; i < kColorOptionFlagCount; ++i) {
    auto* box = new wxCheckBox(window, kFlagIds[i], ToWx(LoadResString(kFlagTextIds[i])));
    // Whiteness and tint has no computation behind it: the box stays off and out of sight.
    const bool used = i != static_cast<size_t>(ColorOptionFlag::WhitenessTint);
    // Every visible box starts checked, so all groups are listed unless the user clears them; the
    // hidden box stays false and reads back as 0.
    box->SetValue(used);
    box->Show(used);
    m_apFlags[i] = box;
    if (used) flags->Add(box);
  }

  m_pObserver = new wxChoice(window, kObserverId);
  // Each entry's client data is the observer value itself cast to a pointer, so Chosen needs no
  // lookup table.
  m_pObserver->Append(ToWx(LoadResString(IDS_COLOR_OPT_OBSERVER_2)),
                      reinterpret_cast<void*>(static_cast<intptr_t>(kObserver2Degree)));
  m_pObserver->Append(ToWx(LoadResString(IDS_COLOR_OPT_OBSERVER_10)),
                      reinterpret_cast<void*>(static_cast<intptr_t>(kObserver10Degree)));
  m_pObserver->SetSelection(0);
  m_pIlluminant = new wxChoice(window, kIlluminantId);
  // The illuminant's client data is its index in kIlluminants; for example, D65 stores 4.
  for (intptr_t i = 0; i < static_cast<intptr_t>(std::size(kIlluminants)); ++i)
    m_pIlluminant->Append(kIlluminants[i], reinterpret_cast<void*>(i));
  m_pIlluminant->SetSelection(0);

  auto* lists = new wxFlexGridSizer(2, kGapPx, kGapPx);
  lists->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_COLOR_OPT_OBSERVER))), 0, wxALIGN_CENTER_VERTICAL);
  lists->Add(m_pObserver);
  lists->Add(new wxStaticText(window, wxID_ANY, ToWx(LoadResString(IDS_COLOR_OPT_ILLUMINANT))), 0,
             wxALIGN_CENTER_VERTICAL);
  lists->Add(m_pIlluminant);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(flags, 0, wxALL, kGapPx * 2);
  sizer->Add(lists, 0, wxALL, kGapPx * 2);
  window->SetSizer(sizer);
  window->Layout();
  // The page counts as done as soon as its controls exist, because the defaults are already a
  // valid choice.
  m_bDone = true;
  return true;
}

bool CColorOptionPage::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bDone, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}

ColorOptions CColorOptionPage::Chosen() const {
  ColorOptions options;
  // When there are no controls, because the page was never set up or has been destroyed, the
  // default ColorOptions is returned.
  if (!m_pObserver) return options;
  for (size_t i = 0; i < kColorOptionFlagCount; ++i) options.m_abFlags[i] = m_apFlags[i]->GetValue() ? 1 : 0;
  const auto dataOf = [](const wxChoice* list) {
    // Both lists get selection 0 at setup, so GetSelection is not negative here.
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(list->GetSelection()))));
  };
  options.m_nObserver = dataOf(m_pObserver);
  options.m_nIlluminant = dataOf(m_pIlluminant);
  return options;
}

bool CColorOptionPage::OnWizardFinish() {
  Sheet().m_bFinished = m_bDone;
  Sheet().m_colorOptions = Chosen();
  return true;
}

void CColorOptionPage::OnDestroyWindow() {
  m_apFlags.fill(nullptr);
  m_pObserver = m_pIlluminant = nullptr;
}
