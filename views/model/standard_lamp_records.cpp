#include "views/model/standard_lamp_records.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "core/spectrum_data_type.h"

namespace {

constexpr std::wstring_view kLampExtension = L".lmp";

bool EndsWithLampExtension(const std::wstring& name) {
  if (name.size() < kLampExtension.size()) return false;
  return std::equal(kLampExtension.begin(), kLampExtension.end(), name.end() - static_cast<long>(kLampExtension.size()),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

}  // namespace

bool HideStandardLampRecords(std::list<SpectrumSlot>& loaded) {
  bool changed = false;
  for (SpectrumSlot& record : loaded) {
    if (record.m_nType != SpectrumDataType::AbsIrradiance || !record.m_bValid) continue;
    if (!EndsWithLampExtension(record.m_strName)) continue;
    record.m_bValid = false;
    changed = true;
  }
  return changed;
}
