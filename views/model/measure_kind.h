#pragma once

// The measurement kinds the New Measurement chooser offers and the frame keeps view numbers for.
// Spectral match (12) opens no view.
enum class MeasureKind : int {
  None = 0,
  Spectrum = 1,
  Transmissivity = 2,
  Reflectivity = 3,
  Absorbance = 4,
  IrradianceCalibration = 5,
  AbsIrradiance = 6,
  RelIrradiance = 7,
  Color = 8,
  Raman = 9,
  Power = 10,
  Concentration = 11,
  SpectralMatch = 12,
};

// The frame keeps this many view-number lists, indexed by MeasureKind (1 to 12 are used).
inline constexpr int kViewNumberListCount = 36;

constexpr int ToInt(MeasureKind kind) { return static_cast<int>(kind); }
