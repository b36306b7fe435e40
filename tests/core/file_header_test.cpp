/*
 * Checks that ComposeFileHeader writes the "[HEADER]" … "[DATA]" block of a data file, with exact
 * blank and tab padding per key. The X-axis unit line and the concentration block appear only once
 * those fields are set. Also checks the two time formats, one for the header line and one for file
 * names.
 */
#include "core/file_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// tm_mon is zero-based, so 9 prints as month 10; the year is stored as an offset from 1900.
FileHeaderFields SpectrumFields() {
  FileHeaderFields f;
  f.m_strTypeName = L"Spectrum file";
  f.m_strModel = L"SIM-2048";
  f.m_strSerial = L"SN0001";
  f.m_time.tm_year = 2017 - 1900;
  f.m_time.tm_mon = 9;
  f.m_time.tm_mday = 25;
  f.m_time.tm_hour = 8;
  f.m_time.tm_min = 22;
  f.m_time.tm_sec = 9;
  f.m_nIntegrationTime = 4000;
  f.m_nAverage = 3;
  f.m_nBoxcar = 1;
  f.m_strAppName = L"Lumvia";
  f.m_strVersion = L"1.0.0";
  return f;
}

}  // namespace

TEST(FileHeader, LinesWithTheirBlanksAndTabs) {
  FileHeaderFields f = SpectrumFields();
  // With no X unit and no concentration settings, those lines are left out, and the application
  // line uses m_strAppName as its key.
  const std::wstring withoutView = ComposeFileHeader(f);
  EXPECT_EQ(withoutView,
            L"[HEADER]\n"
            L"DataType \t = Spectrum file\n"
            L"Device \t\t = SIM-2048, SN0001\n"
            L"Date \t\t = 2017-10-25 08:22:09\n"
            L"Integrate Time \t = 4000us\n"
            L"Average \t = 3\n"
            L"BoxCar \t\t = 1\n"
            L"Lumvia \t\t = 1.0.0\n"
            L"[DATA]\n");

  // Setting the unit and the concentration settings inserts X_Axis_Unit and then the concentration
  // block before the application line. Doubles print with six decimals, for example 420.125 as
  // "420.125000".
  f.m_xUnitName = L"\u03bb ( um )";
  f.m_strTypeName = L"Concentration";
  ConcentrationSettings c;
  c.m_strCompound = L"NaCl";
  c.m_strUnit = L"mol/L";
  c.m_nDealMethod = 1;
  c.m_dDealWave = 550.25;
  c.m_dAvgLo = 500;
  c.m_dAvgHi = 600.5;
  c.m_dIntLo = 410;
  c.m_dIntHi = 420.125;
  c.m_nIntMethod = 2;
  f.m_concentration = c;
  EXPECT_EQ(ComposeFileHeader(f),
            L"[HEADER]\n"
            L"DataType \t = Concentration\n"
            L"Device \t\t = SIM-2048, SN0001\n"
            L"Date \t\t = 2017-10-25 08:22:09\n"
            L"Integrate Time \t = 4000us\n"
            L"Average \t = 3\n"
            L"BoxCar \t\t = 1\n"
            L"X_Axis_Unit \t = \u03bb ( um )\n"
            L"Compound name \t\t = NaCl\n"
            L"Unit \t\t = mol/L\n"
            L"Deal method \t\t = 1 #[0:Single wavelength,1:Average,2:Integrate]\n"
            L"Single Wavelength \t\t = 550.250000\n"
            L"Average wavelength  \t\t = 500.000000-600.500000\n"
            L"Integrate wavelength  \t\t = 410.000000-420.125000\n"
            L"Integrate method \t\t = 2  [0:rectangle,1:Simpsons  2:Trapezium]\n"
            L"Lumvia \t\t = 1.0.0\n"
            L"[DATA]\n");
}

TEST(FileHeader, TimeTexts) {
  const FileHeaderFields f = SpectrumFields();
  EXPECT_EQ(HeaderDateText(f.m_time), L"2017-10-25 08:22:09");
  // The file-name form swaps the blank and colons for "_" and "-", so it has no characters that
  // are unsafe in paths.
  EXPECT_EQ(FileNameTimeText(f.m_time), L"2017-10-25_08-22-09");
}
