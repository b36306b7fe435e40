#pragma once

#include <array>
#include <string>

#include <wx/dialog.h>

#include "core/spectrum_file_result.h"
#include "core/spectrum_slot.h"
#include "wizards/model/file_info.h"

class CTWChartCtrl;
class IWizardHost;
class wxInitDialogEvent;
class wxPGProperty;
class wxPropertyGridEvent;
class wxPropertyGridManager;

// Shows a saved spectrum file before it becomes the background or the reference: its header
// values and path in a property grid, its curve in a chart. Choosing another file in the path row
// reads and plots that one; OK copies the points into the store's background (mode 0) or
// reference (mode 1) and recomputes the net reference. OK is enabled only while the points shown
// were read from the path now chosen, and refuses a file whose point count is not the connected
// detector's. Every "Read file error！" names its cause, also for the first file when it cannot
// be read.
//
// The caller sets m_strPath and m_nMode, then runs ShowModal on its stack and takes wxID_OK as
// the import done. User-interface thread only.
class CFileInfoDlg final : public wxDialog {
 public:
  static constexpr int kChartId = 6678;

  CFileInfoDlg(IWizardHost& host, wxWindow* parent);
  ~CFileInfoDlg() override;

  // queries
  const SpectrumSlot& GetRecord() const { return m_record; }
  bool CanImport() const { return m_bRecordOfPath; }
  // The value shown in a row, 0 to 5 (device, integration time, boxcar, average, date, path).
  std::wstring GetRowValue(int row) const;
  CTWChartCtrl* GetChart() const { return m_chart; }
  wxPropertyGridManager* GetGrid() const { return m_pGrid; }

  // Chooses another file, as editing the path row does.
  void ChoosePath(const std::wstring& path);

  std::wstring m_strPath;
  int m_nMode = static_cast<int>(FileInfoMode::Background);

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnOK(wxCommandEvent& event);
  void SetupChart();
  void ShowHeader();
  // Reads m_strPath into the record and plots it; false when the file gave no points.
  bool PlotFile();
  // Why the last read gave no points: the reader's message, or what the file lacks.
  std::wstring ReadFailureCause() const;
  // "Read file error！" with its cause on the next line, as the program's note.
  void ReportReadError(const std::wstring& cause);
  void ReportNote(const std::wstring& text);

  IWizardHost& m_host;
  CTWChartCtrl* m_chart = nullptr;
  wxPropertyGridManager* m_pGrid = nullptr;
  std::array<wxPGProperty*, 6> m_apRows{};
  FileInfoHeader m_header;
  SpectrumSlot m_record;
  SpectrumFileResult m_lastRead;
  bool m_bRecordOfPath = false;
};
