/*
 * Drives the device manager dialog from its CDeviceManagerModel. The constructor builds the list,
 * the buttons, the check boxes and the info tree, and shows the model. It then starts a repeating
 * tick timer and a one-shot first-listing timer, and registers the library's device-change
 * callback. The timer, button and list handlers forward to the model and then call ShowModel,
 * which redraws only when the model changed. The library callback reaches the window only through
 * CallAfter, so the model is used on the user-interface thread alone; the destructor unregisters
 * it before stopping the timers and closing the device.
 */
#include "shell/dev_manager.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "core/device_list_texts.h"
#include "core/spectrometer.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/lumvia_art_provider.h"

namespace {

constexpr int kPaddingPx = 10;
constexpr int kColumnWidthPx = 100;  // the narrowest a column gets
constexpr int kListFramePx = 4;      // the list's frame around its columns
constexpr int kListHeightPx = 120;
constexpr int kTreeHeightPx = 290;  // room for the eleven items
constexpr const char* kTreeImage = "spectrometer";

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDevManager, wxDialog)
  EVT_TIMER(CDevManager::kTimerTick, CDevManager::OnTimer)
  EVT_TIMER(CDevManager::kTimerFirstListing, CDevManager::OnTimer)
  EVT_CLOSE(CDevManager::OnClose)
wxEND_EVENT_TABLE()
    // clang-format on

    CDevManager::CDevManager(wxWindow* parent, ILogSink& log, CSpectrumStore& store,
                             CDeviceManagerModel::SettingsSource settings)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_DEVICE_MANAGER_CAPTION)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(store, log, std::move(settings)) {
  // CreateControls must run first, because ShowModel writes into m_pList and m_pTree.
  CreateControls();
  ShowModel();
  CentreOnParent();

  // The timers run while the window exists, shown or not.
  m_timerTick.Start(static_cast<int>(CDeviceManagerModel::kTickPeriod.count()));
  // The counts of the model's durations are handed to wxTimer, which takes milliseconds.
  m_timerFirstListing.StartOnce(static_cast<int>(CDeviceManagerModel::kFirstListingDelay.count()));
  // Registered last, with this window as the context, so a notification can only reach a window
  // that is fully built.
  SPSetDeviceChangeCallback(&CDevManager::OnLibraryDeviceChange, this);
}

CDevManager::~CDevManager() {
  // Returns only when no notification is running any more, so none can post to a window that
  // is gone; one already posted is dropped with the window's pending events.
  SPSetDeviceChangeCallback(nullptr, nullptr);
  // The timers stop before the model closes the device, so no tick acts on the connection during
  // or after the close.
  m_timerTick.Stop();
  m_timerFirstListing.Stop();
  m_model.CloseDevice();
}

void CDevManager::CreateControls() {
  // The starting width is four columns of kColumnWidthPx plus the frame, 4 * 100 + 4 = 404 pixels;
  // FitColumns may widen it later.
  m_pList =
      new wxListCtrl(this, kIdDeviceList, wxDefaultPosition, wxSize(4 * kColumnWidthPx + kListFramePx, kListHeightPx),
                     wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  // Four titles, matching the four columns that ShowList fills at indices 0 to 3.
  const std::array<std::wstring, 4> titles = DeviceListColumnTitles();
  for (size_t column = 0; column < titles.size(); ++column)
    m_pList->InsertColumn(static_cast<long>(column), ToWx(titles[column]), wxLIST_FORMAT_LEFT, kColumnWidthPx);
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CDevManager::OnListSelected, this);

  auto* search = new wxButton(this, kIdSearchButton, ToWx(LoadResString(IDS_DEVMGR_SEARCH)));
  search->Bind(wxEVT_BUTTON, &CDevManager::OnSearch, this);
  auto* connect = new wxButton(this, kIdConnectButton, ToWx(LoadResString(IDS_DEVMGR_CONNECT)));
  connect->Bind(wxEVT_BUTTON, &CDevManager::OnConnect, this);
  auto* disconnect = new wxButton(this, kIdDisconnectButton, ToWx(LoadResString(IDS_DEVMGR_DISCONNECT)));
  disconnect->Bind(wxEVT_BUTTON, &CDevManager::OnDisconnect, this);
  m_pSimulator = new wxCheckBox(this, kIdSimulatorBox, ToWx(LoadResString(IDS_DEVMGR_SIMULATOR)));
  // The check boxes start from the model's stored state; their handlers only write changes back.
  m_pSimulator->SetValue(m_model.IsSimulator());
  m_pSimulator->Bind(wxEVT_CHECKBOX, &CDevManager::OnSimulator, this);
  m_pAutoConnect = new wxCheckBox(this, kIdAutoConnectBox, ToWx(LoadResString(IDS_DEVMGR_AUTO_CONNECT)));
  m_pAutoConnect->SetValue(m_model.IsAutoConnect());
  m_pAutoConnect->Bind(wxEVT_CHECKBOX, &CDevManager::OnAutoConnect, this);

  m_pTree = new wxTreeCtrl(this, kIdInfoTree, wxDefaultPosition, wxSize(-1, kTreeHeightPx),
                           wxTR_DEFAULT_STYLE | wxTR_LINES_AT_ROOT | wxTR_NO_BUTTONS);
  // The tree's picture; without it the tree shows its texts alone.
  const wxBitmapBundle image = CLumviaArtProvider::Image(kTreeImage, wxART_OTHER, CLumviaArtProvider::SmallImageSize());
  // Without a usable image no image list is attached, and ShowTree then passes -1 so the items
  // have no picture.
  if (image.IsOk()) {
    auto* images = new wxImageList(CLumviaArtProvider::SmallImageSize().x, CLumviaArtProvider::SmallImageSize().y);
    images->Add(image.GetBitmap(CLumviaArtProvider::SmallImageSize()));
    m_pTree->AssignImageList(images);
  }

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The buttons are cast to wxWindow* so that one initializer list can hold them.
  for (wxWindow* button :
       {static_cast<wxWindow*>(search), static_cast<wxWindow*>(connect), static_cast<wxWindow*>(disconnect)})
    buttons->Add(button, 0, wxRIGHT, kPaddingPx);
  // The stretch spacer pushes the two check boxes to the right end of the row.
  buttons->AddStretchSpacer();
  buttons->Add(m_pSimulator, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kPaddingPx);
  buttons->Add(m_pAutoConnect, 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_pList, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kPaddingPx);
  top->Add(buttons, 0, wxEXPAND | wxALL, kPaddingPx);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx(LoadResString(IDS_DEVMGR_DEVICE_INFO))), 0, wxLEFT | wxRIGHT,
           kPaddingPx);
  // The tree is the only item with proportion 1, so it alone takes extra height when the window is
  // resized.
  top->Add(m_pTree, 1, wxEXPAND | wxALL, kPaddingPx);
  SetSizerAndFit(top);
}

bool CDevManager::IsConnected() const {
  return m_model.Connection().IsConnected();
}

void CDevManager::CloseDevice() {
  m_timerTick.Stop();
  m_timerFirstListing.Stop();
  m_model.CloseDevice();
  ShowModel();
}

// ---- showing the model --------------------------------------------------------------------------

void CDevManager::ShowModel() {
  // Skips the redraw when the revision is unchanged and the tree already holds one item per line.
  // A tree that is empty while the model has 11 lines is redrawn even with an unchanged revision.
  if (m_nShownRevision == m_model.Revision() && m_pTree->GetCount() == m_model.InfoTreeLines().size()) return;
  m_nShownRevision = m_model.Revision();
  ShowList();
  ShowTree();
}

void CDevManager::ShowList() {
  // While this flag is set, OnListSelected ignores the selection events caused by the rebuild and
  // by SetItemState.
  m_bShowing = true;
  m_pList->DeleteAllItems();
  const std::vector<DeviceListRow> rows = DeviceListRows(m_model.Devices());
  for (size_t i = 0; i < rows.size(); ++i) {
    const long item = m_pList->InsertItem(static_cast<long>(i), ToWx(rows[i].number));
    m_pList->SetItem(item, 1, ToWx(rows[i].model));
    m_pList->SetItem(item, 2, ToWx(rows[i].serial));
    m_pList->SetItem(item, 3, ToWx(rows[i].state));
  }
  // DeleteAllItems cleared the selection, so the model's selected row is set again as selected and
  // focused.
  if (const std::optional<size_t> selected = m_model.SelectedRow())
    m_pList->SetItemState(static_cast<long>(*selected), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  FitColumns();
  m_bShowing = false;
}

void CDevManager::FitColumns() {
  // A serial number is wider than the first column width in most fonts; no text is cut short.
  int columnsWidth = 0;
  for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
    // Each column is sized to its header and texts, then raised to at least kColumnWidthPx: a
    // column that measures 130 keeps 130, one that measures 60 gets 100.
    m_pList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    const int width = std::max(kColumnWidthPx, m_pList->GetColumnWidth(column));
    m_pList->SetColumnWidth(column, width);
    columnsWidth += width;
  }
  const int listWidth = columnsWidth + kListFramePx;
  // The list and the dialog only grow. When the columns fit the current minimum width nothing
  // changes, so a shorter list never shrinks the window.
  if (listWidth <= m_pList->GetMinSize().GetWidth()) return;
  m_pList->SetMinSize(wxSize(listWidth, kListHeightPx));
  // The best size reflects the list's new minimum. The dialog's minimum width rises to it with the
  // minimum height kept, and the current width grows only when it is smaller.
  const wxSize fitting = GetBestSize();
  SetMinSize(wxSize(fitting.GetWidth(), GetMinSize().GetHeight()));
  if (GetSize().GetWidth() < fitting.GetWidth()) SetSize(fitting.GetWidth(), GetSize().GetHeight());
  Layout();
}

void CDevManager::ShowTree() {
  const std::vector<std::wstring>& lines = m_model.InfoTreeLines();
  const bool hasImage = m_pTree->GetImageList() != nullptr;
  // -1 tells the tree control that an item has no image.
  const int image = hasImage ? 0 : -1;
  // A different item count means a different layout and a full rebuild; an equal count keeps the
  // items and only replaces their texts.
  if (m_pTree->GetCount() != lines.size()) {
    // Another layout (8 or 11 items): rebuilt.
    m_pTree->DeleteAllItems();
    // Empty lines leave an empty tree.
    if (lines.empty()) return;
    const wxTreeItemId root = m_pTree->AddRoot(ToWx(lines.front()), image, image);
    for (size_t i = 1; i < lines.size(); ++i) m_pTree->AppendItem(root, ToWx(lines[i]), image, image);
    m_pTree->Expand(root);
    return;
  }
  if (lines.empty()) return;
  // The same layout: the texts change in place.
  const wxTreeItemId root = m_pTree->GetRootItem();
  m_pTree->SetItemText(root, ToWx(lines.front()));
  wxTreeItemIdValue cookie;
  size_t i = 1;
  // The loop stops when either the children or the lines run out.
  for (wxTreeItemId child = m_pTree->GetFirstChild(root, cookie); child.IsOk() && i < lines.size();
       child = m_pTree->GetNextChild(root, cookie), ++i)
    m_pTree->SetItemText(child, ToWx(lines[i]));
}

// ---- events -------------------------------------------------------------------------------------

void CDevManager::OnTimer(wxTimerEvent& event) {
  // Both timers come to this handler; the event id tells the one-shot first listing from the
  // repeating tick.
  if (event.GetId() == kTimerFirstListing) {
    m_model.OnFirstListing();
  } else {
    m_model.OnTick();
  }
  ShowModel();
}

void CDevManager::OnClose(wxCloseEvent& event) {
  // Closing the window only hides it: the device manager lives until the program ends. A close
  // that cannot be refused (the frame going) destroys it.
  if (event.CanVeto()) {
    // Vetoing keeps the window and its timers alive; it is only hidden.
    event.Veto();
    Hide();
  } else {
    Destroy();
  }
}

void CDevManager::OnSearch(wxCommandEvent&) {
  m_model.OnSearch();
  ShowModel();
}

void CDevManager::OnConnect(wxCommandEvent&) {
  // The busy cursor lasts for the scope of this handler, while the model's connect runs.
  wxBusyCursor wait;
  m_model.OnConnect();
  ShowModel();
}

void CDevManager::OnDisconnect(wxCommandEvent&) {
  wxBusyCursor wait;
  m_model.OnDisconnect();
  ShowModel();
}

void CDevManager::OnSimulator(wxCommandEvent&) {
  // Only stores the new state in the model; nothing is redrawn here.
  m_model.SetSimulator(m_pSimulator->GetValue());
}

void CDevManager::OnAutoConnect(wxCommandEvent&) {
  m_model.SetAutoConnect(m_pAutoConnect->GetValue());
}

void CDevManager::OnListSelected(wxListEvent& event) {
  // Events from the rebuild and events with no item (index -1) do not change the model's
  // selection.
  if (m_bShowing || event.GetIndex() < 0) return;
  m_model.SelectRow(static_cast<size_t>(event.GetIndex()));
  ShowModel();
}

void CDevManager::OnLibraryDeviceChange(void* context) {
  // A library thread: only the posting happens here, the request itself on the window's thread.
  auto* self = static_cast<CDevManager*>(context);
  self->CallAfter([self] { self->RequestRescan(); });
}
