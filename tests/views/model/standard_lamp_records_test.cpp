// Which loaded records an absolute-irradiance view hides when it is made outside a calibration.

#include "views/model/standard_lamp_records.h"

#include <gtest/gtest.h>

#include <list>

namespace {

SpectrumSlot Record(const wchar_t* name, SpectrumDataType type, bool shown) {
  SpectrumSlot record;
  record.m_strName = name;
  record.m_nType = type;
  record.m_bValid = shown;
  record.m_nCount = 1;
  return record;
}

}  // namespace

TEST(StandardLampRecords, HidesTheShownLampFilesOnly) {
  struct Case {
    const wchar_t* name;
    SpectrumDataType type;
    bool shownAfter;
  };
  const Case cases[] = {
      {L"/data/lamps/sim_lamp.lmp", SpectrumDataType::AbsIrradiance, false},
      {L"/data/lamps/LAMP.LMP", SpectrumDataType::AbsIrradiance, false},
      // A measured irradiance, even one in a folder named like a lamp file.
      {L"/data/x.lmp/emitter.txt", SpectrumDataType::AbsIrradiance, true},
      {L"/data/emitter.ai", SpectrumDataType::AbsIrradiance, true},
      // Records of other views keep their flags.
      {L"/data/odd.lmp", SpectrumDataType::Spectrum, true},
  };
  std::list<SpectrumSlot> loaded;
  for (const Case& c : cases) loaded.push_back(Record(c.name, c.type, true));
  EXPECT_TRUE(HideStandardLampRecords(loaded));
  auto record = loaded.begin();
  for (const Case& c : cases) EXPECT_EQ((record++)->m_bValid, c.shownAfter) << c.name;
  // Nothing left to hide.
  EXPECT_FALSE(HideStandardLampRecords(loaded));
}
