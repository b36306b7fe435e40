#pragma once

#include <array>

#include "res/string_ids.h"

// The data type of a spectrum: what its values mean, which extension its files carry and how a
// loaded file of that type is used. The code is also the index into the store's tables of type
// names and extensions, and it is written to and read from files and settings as a number.
enum class SpectrumDataType : int {
  Spectrum = 0,
  Transmissivity = 1,
  Absorbance = 2,
  Reflectivity = 3,
  AbsIrradiance = 4,
  RelIrradiance = 5,
  StandardLamp = 6,
  WhiteBoard = 7,
  CalibrationResult = 8,
  Color = 9,
  Raman = 10,
  Power = 11,
  Concentration = 12,
};

inline constexpr int SPECTRUM_DATA_TYPE_COUNT = 13;

// The extension (with its dot) of each type, by code.
inline constexpr std::array<const wchar_t*, SPECTRUM_DATA_TYPE_COUNT> kSpectrumTypeExtensions = {
    L".data", L".tr", L".ab", L".rf", L".ai", L".ri", L".lmp", L".wb", L".cal", L".clr", L".data", L".data", L".data"};

// The string id of each type's display name, by code.
inline constexpr std::array<int, SPECTRUM_DATA_TYPE_COUNT> kSpectrumTypeNameIds = {IDS_TYPE_SPECTRUM_FILE,
                                                                                   IDS_TYPE_TRANSMISSIVITY_FILE,
                                                                                   IDS_TYPE_ABSORBANCE_FILE,
                                                                                   IDS_TYPE_REFLECTIVITY_FILE,
                                                                                   IDS_TYPE_ABS_IRRADIANCE_FILE,
                                                                                   IDS_TYPE_REL_IRRADIANCE_FILE,
                                                                                   IDS_TYPE_STANDARD_LAMP_FILE,
                                                                                   IDS_TYPE_WHITE_BOARD_FILE,
                                                                                   IDS_TYPE_CAL_RESULT_FILE,
                                                                                   IDS_TYPE_COLOR_FILE,
                                                                                   IDS_TYPE_RAMAN_SPECTRUM_FILE,
                                                                                   IDS_TYPE_POWER,
                                                                                   IDS_CONCENTRATION};

constexpr int ToIndex(SpectrumDataType type) {
  return static_cast<int>(type);
}

// True for the codes 0 .. 12 (a number read from a file or a setting may be anything).
constexpr bool IsSpectrumDataType(int code) {
  return code >= 0 && code < SPECTRUM_DATA_TYPE_COUNT;
}

// True for the types whose files can be read back (the colour and power reports cannot).
constexpr bool IsImportableDataType(int code) {
  return IsSpectrumDataType(code) && code != ToIndex(SpectrumDataType::Color) && code != ToIndex(SpectrumDataType::Power);
}
