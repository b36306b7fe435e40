#pragma once

#include <array>

#include <wx/dialog.h>

class CSpectrometer;
class wxButton;
class wxTextCtrl;

// The "Wavelength Calibrate" dialog: shows the wavelength-calibration coefficients C0..C3 stored
// in the connected spectrometer with their date (Read), and, in the Traditional Chinese interface,
// writes the four edits with today's date to the device (Write). A modal dialog on the stack of
// the frame's Wavelength Calibrate Info command; it works on the frame's connection and keeps no
// data of its own. User-interface thread.
class CWaveCal final : public wxDialog {
 public:
  // Control ids of the dialog.
  static constexpr int kIdC0Edit = 1053;  // C1 to C3 follow
  static constexpr int kIdReadButton = 1011;
  static constexpr int kIdWriteButton = 1059;

  // `connection` must outlive the dialog.
  CWaveCal(wxWindow* parent, const CSpectrometer& connection);

 private:
  void OnRead(wxCommandEvent& event);
  void OnWrite(wxCommandEvent& event);

  const CSpectrometer& m_connection;
  std::array<wxTextCtrl*, 4> m_edits{};
};
