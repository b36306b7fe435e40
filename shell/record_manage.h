#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

class CMyLIST;
class CSpectrumStore;
class wxGridRangeSelectEvent;

// The "Records Manager": the records of one data type loaded from files, each row with a show box,
// the record's path and its curve colour, and Delete. Every 500 ms the rows' boxes become the
// records' shown flags and the colour cells follow (white while hidden). Delete removes the
// selected row and marks its record deleted; the frame removes deleted spectra from the store
// when the dialog has closed. No OK button: closed with its close box or Esc. A modal dialog on
// the stack of the frame's command; user-interface thread, like the store's records.
class CRecordManage final : public wxDialog {
 public:
  static constexpr int kIdList = 1027;
  static constexpr int kIdDeleteButton = 1010;
  static constexpr int kTimerCheck = 1;
  static constexpr int kCheckPeriodMs = 500;

  // Without a store the list stays empty and no timer runs.
  CRecordManage(wxWindow* parent, CSpectrumStore* store, int dataType);
  ~CRecordManage() override;

  // One pass of the periodic check (tests call it).
  void CheckRows();
  // Delete of the selected row; nothing without a selection.
  void DeleteSelected();

  CMyLIST& List() const { return *m_list; }
  int m_nDataType = 0;

 private:
  void OnRangeSelected(wxGridRangeSelectEvent& event);

  CSpectrumStore* m_pStore = nullptr;
  CMyLIST* m_list = nullptr;
  int m_nSelectionMark = -1;  // the row last selected, -1 none
  wxTimer m_timer{this, kTimerCheck};
};
