#pragma once

#include <memory>
#include <optional>

#include "core/calibration_factors.h"
#include "core/irradiance_calibration.h"
#include "views/base_view.h"
#include "views/model/power_table.h"

class wxGrid;

// The power view: the optical power of a source, the absolute irradiance of the current spectrum
// (uW/nm, computed by the view itself with its own absolute calibration, the one its set-up chose
// or that of the absolute-irradiance view it was opened beside, and its own background, the store's
// when it is made and renewed only by Save Background Light with the view in front) integrated over
// a wavelength band
// with the chosen rule, and its efficiency against the electrical input power the operator types
// in. Its numbers follow the spectrum whichever tabs are in front of other views. A table of nine rows, label and
// value: the band and the rule (from the power wizard through the store, editable here and written back to the store),
// voltage and current (typed in), and the input power, radiant power and efficiency. No chart. A band outside the
// connected spectrometer's wavelengths is named in the radiant-power cell instead of a power.
//
// Every 500 ms while its tab is visible the view integrates and reads the table back; a cell
// being edited is left alone (its text counts once the edit ends). Its export writes the power
// report. Made by the document machinery; user-interface thread only.
class CPowerView final : public CBaseView {
 public:
  static constexpr int kPowerRefreshPeriodMs = 500;

  CPowerView();

  // Writes the power report (with the data-file header when the file format asks for it); false
  // when the user cancelled the file dialog or the file could not be written (noted).
  bool ExportData() override;

  wxGrid* GetGrid() const { return m_pGrid; }

  // The numbers of the last update (all 0 before the first).
  PowerValues m_values;
  // The calibration the view measures with (null while it has none).
  const CalibrationFactors* GetOwnCalibration() const { return HeldCalibration(m_factors); }
  void RenewBackground() override;

 protected:
  void UpdateView() override;
  // The table's cells, the store's band and rule, and the view's own background.
  void AddToStamp(CViewStamp& stamp) const override;
  void CreateOwnWindows() override;
  void LayOutOwnWindows(int clientWidth, int clientHeight) override;

 private:
  std::wstring CellText(PowerRow row) const;
  // Writes a value cell when its text differs (a cell being edited is never written).
  void SetValueCell(PowerRow row, const std::wstring& text);
  void FillTable();
  // The radiant power (mW) of the current spectrum over the store's band, with its rule.
  double RadiantPowerMw(IViewHost& host);

  std::unique_ptr<CIrradianceCalibration> m_calibration;
  std::optional<CalibrationFactors> m_factors;
  SpectrumSlot m_background;
  int m_nBackgroundRevision = 0;  // raised whenever m_background is taken or renewed
  wxGrid* m_pGrid = nullptr;
  bool m_bBandOutside = false;  // the last update's band lay outside the device's wavelengths

  wxDECLARE_DYNAMIC_CLASS(CPowerView);
};
