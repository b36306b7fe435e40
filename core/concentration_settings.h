#pragma once

#include <string>

// How the standard curve takes its value from the absorbance (the m_nDealMethod code; any other
// code gives no value).
enum class DealMethod : int { SingleWavelength = 0, BandAverage = 1, BandIntegral = 2 };

// How a concentration is derived from the absorbance: by the Beer-Lambert law at one wavelength,
// or by a fitted standard curve applied to a value taken at one wavelength, averaged over a band
// or integrated over a band. Held by the store (m_conc), filled by the concentration wizard pages,
// read by the concentration computation, the concentration view and the data-file header.
// User-interface thread only.
struct ConcentrationSettings {
  bool m_bDirect = true;            // true: Beer-Lambert law; false: standard curve
  double m_dMolarExtinction = 0.0;  // molar extinction, per concentration unit per cm
  double m_dPathLength = 0.0;       // cm
  double m_dWave = 0.0;             // nm, wavelength of the Beer-Lambert evaluation
  int m_nDealMethod = 0;            // DealMethod code
  double m_dDealWave = 0.0;         // nm, single wavelength of the standard curve
  double m_dAvgLo = 0.0;            // nm, averaging band
  double m_dAvgHi = 0.0;
  double m_dIntLo = 0.0;  // nm, integration band
  double m_dIntHi = 0.0;
  int m_nIntMethod = 0;           // integration rule of the band integral (IntegrationMethod code)
  int m_nSamplingInterval = 200;  // ms between samples of the concentration view, at least 1
  std::wstring m_strUnit;         // concentration unit
  std::wstring m_strCompound;     // compound name
  std::wstring m_strNote;         // note of the standard curve
  double m_dK0 = 0.0;             // standard curve: concentration = k0 + k1*v + k2*v^2
  double m_dK1 = 0.0;
  double m_dK2 = 0.0;
};
