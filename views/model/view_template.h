#pragma once

// The order of the ten document templates the application registers, one per view class.
enum class ViewTemplate : int {
  Spectrum = 0,        // CLumviaView
  Reflectivity = 1,    // CReflectivityView
  Transmission = 2,    // CTransimissionView
  Absorptivity = 3,    // CAbsorptivityView
  RelIrradiance = 4,   // CRelIrradianceView
  AbsIrradiance = 5,   // CAbsIrradianceView
  Color = 6,           // CColorView
  Raman = 7,           // CRamanView
  Power = 8,           // CPowerView
  Concentration = 9,   // CConcentrationView
};

inline constexpr int kViewTemplateCount = 10;

constexpr int ToInt(ViewTemplate t) { return static_cast<int>(t); }
