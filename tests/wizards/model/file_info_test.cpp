/*
 * Tests the file-information helpers against files written by CSpectrumStore itself. Header values
 * must be read back from what the writer put in front of a spectrum. A read record is imported as
 * background (mode 0) or reference (mode 1) only when its point count matches the detector's
 * pixels and the mode is known. A refused import must leave the store untouched. PaddedValueSpan
 * is checked apart, with plain arrays.
 */
#include "wizards/model/file_info.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/spectrum_store.h"
#include "tests/core/level_log_lines.h"
#include "tests/support/temp_dir.h"

namespace {

// The header as the program writes it in front of an exported spectrum.
constexpr wchar_t kHeader[] =
    L"[HEADER]\nDataType \t = Spectrum\nDevice \t\t = SIM-2048, SIMU00009999\nDate \t\t = 2026-12-15 10:11:12\n"
    L"Integrate Time \t = 4000us\nAverage \t = 3\nBoxCar \t\t = 2\nX_Axis_Unit \t = nm\nLumvia \t\t = 1.0\n[DATA]\n";

// Uses one store for writing, reading and importing, so each import in a test sees what earlier
// imports saved.
class FileInfo : public testing::Test {
 protected:
  // Writes `count` points through the store's writer, with or without the header.
  std::wstring WriteSpectrum(const char* name, int count, bool withHeader) {
    // Point i lies at x = 200 + i with y = 1000 + 2i, so point 5 has y = 1010.
    std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      x[static_cast<size_t>(i)] = 200.0 + i;
      y[static_cast<size_t>(i)] = 1000.0 + 2.0 * i;
    }
    EXPECT_TRUE(m_store.SetSaveData(x.data(), y.data(), count));
    // Header mode is set before saving so that the writer puts the header in, or leaves it out.
    m_store.m_nHeaderMode = withHeader ? 1 : 0;
    const std::wstring path = (m_dir / name).wstring();
    EXPECT_TRUE(m_store.SaveSpectrumFile(path, withHeader ? kHeader : L"", SpectrumDataType::Spectrum).IsOk());
    return path;
  }
  SpectrumSlot Read(const std::wstring& path) {
    SpectrumSlot slot;
    EXPECT_TRUE(m_store.ReadSpectrumFile(path, slot).IsOk());
    return slot;
  }

  TempDir m_dir;
  RecordingLogSink m_log;
  CSpectrumStore m_store{m_log};
};

// The fields come from the header lines. A file without a header, or a missing file, gives an
// empty FileInfoHeader instead of an error.
TEST_F(FileInfo, ReadsTheHeaderValuesTheWriterPutInFrontOfTheSpectrum) {
  EXPECT_EQ(ReadFileInfoHeader(WriteSpectrum("with.txt", 8, true)),
            (FileInfoHeader{L"SIM-2048, SIMU00009999", L"4000us", L"2", L"3", L"2026-12-15 10:11:12"}));
  EXPECT_EQ(ReadFileInfoHeader(WriteSpectrum("without.txt", 8, false)), FileInfoHeader{});
  EXPECT_EQ(ReadFileInfoHeader(m_dir / "missing.txt"), FileInfoHeader{});
}

TEST_F(FileInfo, ImportsAMatchingRecordAsBackgroundOrReference) {
  const std::wstring path = WriteSpectrum("bk.txt", 16, true);
  const SpectrumSlot record = Read(path);
  ASSERT_EQ(record.m_nCount, 16);

  // Mode 0 imports a background, and 16 pixels match the 16 points of the record.
  EXPECT_EQ(ImportSpectrumRecord(m_store, record, path, 0, 16), RecordImport::Imported);
  EXPECT_TRUE(m_store.m_bBackgroundSaved);
  EXPECT_EQ(m_store.m_background.m_nCount, 16);
  EXPECT_EQ(m_store.m_background.m_strName, path);
  EXPECT_DOUBLE_EQ(m_store.m_background.m_pY[5], 1010.0);
  EXPECT_FALSE(m_store.m_netReference.m_nCount > 0) << "no reference yet: no net reference";
  const auto saveBuffer = m_store.m_saveBuffer.m_pY;

  EXPECT_EQ(ImportSpectrumRecord(m_store, record, path, 1, 16), RecordImport::Imported);
  EXPECT_TRUE(m_store.m_bReferenceSaved);
  EXPECT_EQ(m_store.m_netReference.m_nCount, 16) << "both saved: the net reference is made";
  // The same record serves as both background and reference, so pixel 5 of the net reference is
  // 1010 against 1010, that is 0.
  EXPECT_DOUBLE_EQ(m_store.m_netReference.m_pY[5], 0.0);
  // Comparing the data pointers shows that the import did not reallocate the save buffer.
  EXPECT_EQ(m_store.m_saveBuffer.m_pY, saveBuffer) << "the import leaves the save buffer alone";
}

// Ten points are refused for 9, 2048 or 0 pixels, and modes 2 and −1 are refused as unknown. After
// each refusal, no background, reference or background arrays may exist.
TEST_F(FileInfo, RefusesOtherPointCountsAndModesAndLeavesTheStoreAlone) {
  const std::wstring path = WriteSpectrum("short.txt", 10, false);
  const SpectrumSlot record = Read(path);
  struct Case {
    const char* name;
    int mode, pixels;
    RecordImport expected;
  } const cases[] = {
      {"fewer pixels on the detector", 0, 9, RecordImport::PointsMismatch},
      {"more pixels on the detector", 1, 2048, RecordImport::PointsMismatch},
      {"no device", 0, 0, RecordImport::PointsMismatch},
      {"unknown mode", 2, 10, RecordImport::UnknownMode},
      {"negative mode", -1, 10, RecordImport::UnknownMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ImportSpectrumRecord(m_store, record, path, c.mode, c.pixels), c.expected);
    EXPECT_FALSE(m_store.m_bBackgroundSaved);
    EXPECT_FALSE(m_store.m_bReferenceSaved);
    EXPECT_FALSE(m_store.m_background.HasArrays());
  }
  EXPECT_EQ(ImportSpectrumRecord(m_store, SpectrumSlot{}, path, 0, 0), RecordImport::PointsMismatch)
      << "an empty record is never imported";
}

// The values 10 to 30 span 20, and a fifth of that is 4, giving 6 and 34. Equal values span 0, so
// nothing is added.
TEST(PaddedValueSpan, WidensByAFifthOfTheSpanOnBothSides) {
  const double rising[] = {10.0, 30.0, 20.0};
  const ValueSpan span = PaddedValueSpan(rising);
  EXPECT_DOUBLE_EQ(span.lo, 6.0);
  EXPECT_DOUBLE_EQ(span.hi, 34.0);
  const double flat[] = {5.0, 5.0};
  const ValueSpan zero = PaddedValueSpan(flat);
  EXPECT_DOUBLE_EQ(zero.lo, 5.0);
  EXPECT_DOUBLE_EQ(zero.hi, 5.0);
}

}  // namespace
