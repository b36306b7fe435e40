/*
 * Filters what an absolute-irradiance view draws: a record is a lamp table by its type and a
 * case-blind ".lmp" ending, and only the view's own lamp table passes.
 */
#include "views/model/standard_lamp_records.h"

#include <algorithm>
#include <cwctype>

#include "core/spectrum_data_type.h"

namespace {

constexpr std::wstring_view kLampExtension = L".lmp";

bool EndsWithLampExtension(const std::wstring& name) {
  if (name.size() < kLampExtension.size()) return false;
  return std::equal(kLampExtension.begin(), kLampExtension.end(), name.end() - static_cast<long>(kLampExtension.size()),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

}  // namespace

bool IsStandardLampRecord(const SpectrumSlot& record) {
  return record.m_nType == SpectrumDataType::AbsIrradiance && EndsWithLampExtension(record.m_strName);
}

bool IsShownByAbsIrradianceView(const SpectrumSlot& record, std::wstring_view ownLamp) {
  if (!IsStandardLampRecord(record)) return true;
  // An empty own lamp shows no lamp table at all, and the name must match exactly, case included.
  return !ownLamp.empty() && record.m_strName == ownLamp;
}
