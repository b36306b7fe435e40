// Which loaded records an absolute-irradiance view shows: all but the lamp tables of other
// calibrations.

#include "views/model/standard_lamp_records.h"

#include <gtest/gtest.h>

namespace {

SpectrumSlot Record(const wchar_t* name, SpectrumDataType type) {
  SpectrumSlot record;
  record.m_strName = name;
  record.m_nType = type;
  record.m_bValid = true;
  record.m_nCount = 1;
  return record;
}

}  // namespace

TEST(StandardLampRecords, AViewShowsTheLampTableOfItsOwnCalibrationOnly) {
  constexpr wchar_t kOwn[] = L"/data/lamps/sim_lamp.lmp";
  struct Case {
    const wchar_t* name;
    SpectrumDataType type;
    bool lamp;
    bool shownWithOwnLamp;  // by the view of a calibration made on kOwn
    bool shownWithoutLamp;  // by a view whose calibration came from a file
  };
  const Case cases[] = {
      {kOwn, SpectrumDataType::AbsIrradiance, true, true, false},
      // Another calibration's lamp, also one that differs only in case or folder.
      {L"/data/lamps/other.lmp", SpectrumDataType::AbsIrradiance, true, false, false},
      {L"/data/lamps/SIM_LAMP.LMP", SpectrumDataType::AbsIrradiance, true, false, false},
      {L"/data/sim_lamp.lmp", SpectrumDataType::AbsIrradiance, true, false, false},
      // A measured irradiance, even one in a folder named like a lamp file.
      {L"/data/x.lmp/emitter.txt", SpectrumDataType::AbsIrradiance, false, true, true},
      {L"/data/emitter.ai", SpectrumDataType::AbsIrradiance, false, true, true},
      // A record of another type is no lamp table.
      {L"/data/odd.lmp", SpectrumDataType::Spectrum, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    const SpectrumSlot record = Record(c.name, c.type);
    EXPECT_EQ(IsStandardLampRecord(record), c.lamp);
    EXPECT_EQ(IsShownByAbsIrradianceView(record, kOwn), c.shownWithOwnLamp);
    EXPECT_EQ(IsShownByAbsIrradianceView(record, L""), c.shownWithoutLamp);
  }
}
