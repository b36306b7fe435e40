#pragma once

#include <array>
#include <cstddef>

#include "views/model/measure_kind.h"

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

// The measurement kind whose view each template makes, in template order.
inline constexpr std::array<MeasureKind, kViewTemplateCount> kTemplateMeasureKind = {
    MeasureKind::Spectrum,      MeasureKind::Reflectivity,  MeasureKind::Transmissivity, MeasureKind::Absorbance,
    MeasureKind::RelIrradiance, MeasureKind::AbsIrradiance, MeasureKind::Color,          MeasureKind::Raman,
    MeasureKind::Power,         MeasureKind::Concentration};
static_assert(kTemplateMeasureKind.size() == kViewTemplateCount);

constexpr int ToInt(ViewTemplate t) { return static_cast<int>(t); }
constexpr MeasureKind MeasureKindOf(ViewTemplate t) { return kTemplateMeasureKind[static_cast<std::size_t>(t)]; }
