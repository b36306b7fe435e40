#include "views/model/cursor_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "views/model/x_axis_unit.h"

namespace {

// A device of 2048 pixels from 200 nm in steps of 0.5 nm (pixels count from 1, clamped).
class LinearPixels final : public IPixelMapper {
 public:
  int WaveLengthToPixel(double nm) const override {
    const long long pixel = std::llround((nm - 200.0) / 0.5) + 1;
    return static_cast<int>(std::clamp<long long>(pixel, 1, 2048));
  }
  double PixelToWaveLength(int pixel) const override { return 200.0 + 0.5 * (pixel - 1); }
};

constexpr int kNm = ToInt(XAxisUnit::Nm);
constexpr int kUm = ToInt(XAxisUnit::Um);
constexpr int kPixel = ToInt(XAxisUnit::Pixel);
constexpr int kWavenumber = ToInt(XAxisUnit::Wavenumber);

ChartSerieBuffer Buffer(std::vector<double> x, std::vector<double> y) {
  ChartSerieBuffer buffer;
  buffer.count = static_cast<int>(x.size());
  buffer.X = std::move(x);
  buffer.Y = std::move(y);
  return buffer;
}

}  // namespace

TEST(CursorReadout, EditTextHasDecimalsInWavelengthUnitsAndWholeNumbersOtherwise) {
  EXPECT_EQ(CursorEditText(532.0, kNm), L"532.000");
  // In µm a tenth of a nm, which tells neighbouring device pixels apart.
  EXPECT_EQ(CursorEditText(0.53214, kUm), L"0.5321");
  EXPECT_EQ(CursorEditText(1234.9, kPixel), L"1234");
  EXPECT_EQ(CursorEditText(-17.8, kWavenumber), L"-17");
}

TEST(CursorReadout, EnterReadsDecimalsOnlyWhereTheVariantSaysSo) {
  // Unit-aware: decimals in the wavelength units nm and µm, whole numbers in the others.
  EXPECT_EQ(CursorPositionFromText(L"532.25", CursorEditVariant::UnitAware, kNm), 532.25);
  EXPECT_EQ(CursorPositionFromText(L"0.532", CursorEditVariant::UnitAware, kUm), 0.532);
  EXPECT_EQ(CursorPositionFromText(L"1500.7", CursorEditVariant::UnitAware, kPixel), 1500.0);
  EXPECT_EQ(CursorPositionFromText(L"18796.4", CursorEditVariant::UnitAware, kWavenumber), 18796.0);
  // The wavelength variant always reads a decimal wavelength.
  EXPECT_EQ(CursorPositionFromText(L"0.532", CursorEditVariant::Wavelength, kUm), 0.532);
  // Text that is not a number reads as 0; a leading number is taken.
  EXPECT_EQ(CursorPositionFromText(L"abc", CursorEditVariant::UnitAware, kNm), 0.0);
  EXPECT_EQ(CursorPositionFromText(L"abc", CursorEditVariant::UnitAware, kPixel), 0.0);
  EXPECT_EQ(CursorPositionFromText(L" 450.5nm", CursorEditVariant::UnitAware, kNm), 450.5);
}

TEST(CursorReadout, SpinStepsOnePixelInWavelengthUnitsAndOneInOtherUnits) {
  const LinearPixels pixels;
  struct Case {
    const char* name;
    std::wstring text;
    int delta;
    CursorEditVariant variant;
    int unit;
    std::wstring textAfter;
    double position;
  };
  const Case cases[] = {
      {"up in nm", L"300.0", -1, CursorEditVariant::UnitAware, kNm, L"300.50", 300.5},
      {"down in nm", L"300.2", 1, CursorEditVariant::UnitAware, kNm, L"299.50", 299.5},
      {"up in pixels", L"1500", -1, CursorEditVariant::UnitAware, kPixel, L"1501", 1501},
      // In µm the edit holds µm: one pixel (0.5 nm) is 0.0005 µm, written with four decimals.
      {"down in um", L"0.532", 1, CursorEditVariant::UnitAware, kUm, L"0.5315", 0.5315},
      {"up in um", L"0.5321", -1, CursorEditVariant::UnitAware, kUm, L"0.5325", 0.5325},
      {"down in wavenumbers", L"18796.4", 1, CursorEditVariant::UnitAware, kWavenumber, L"18795", 18795},
      // The wavelength variant steps in the unit shown as well: the cursor and the edit are in it.
      {"wavelength variant in nm", L"300.0", -1, CursorEditVariant::Wavelength, kNm, L"300.50", 300.5},
      {"wavelength variant in um", L"0.5321", -1, CursorEditVariant::Wavelength, kUm, L"0.5325", 0.5325},
      {"wavelength variant in pixels", L"1024", -1, CursorEditVariant::Wavelength, kPixel, L"1025", 1025},
      {"wavelength variant in wavenumbers", L"18796", 1, CursorEditVariant::Wavelength, kWavenumber, L"18795", 18795},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CursorSpinStep step = SpinCursor(c.text, c.delta, c.variant, c.unit, pixels);
    EXPECT_EQ(step.text, c.textAfter);
    EXPECT_DOUBLE_EQ(step.position, c.position);
  }
}

TEST(CursorReadout, SpinDownAtTheFirstPixelStaysAtPixelZero) {
  // The library answers 0 for a wavelength it cannot map (no device): the step stays at 0.
  class NoDevice final : public IPixelMapper {
   public:
    int WaveLengthToPixel(double) const override { return 0; }
    double PixelToWaveLength(int pixel) const override {
      lastPixel = pixel;
      return 0.0;
    }
    mutable int lastPixel = -99;
  } none;
  const CursorSpinStep step = SpinCursor(L"300", 1, CursorEditVariant::UnitAware, kNm, none);
  EXPECT_EQ(none.lastPixel, 0);
  EXPECT_EQ(step.text, L"0.00");
}

TEST(CursorReadout, ReadsEverySerieWithPointsAtTheNearestSample) {
  std::vector<ChartSerieBuffer> buffers;
  buffers.push_back(Buffer({400, 401, 402}, {10, 20, 30}));
  buffers.push_back(Buffer({}, {}));  // a serie without points takes no slot
  buffers.push_back(Buffer({402, 401, 400}, {1.25, 2.5, 3.75}));
  ChartSerieBuffer unused = Buffer({400}, {99});
  unused.inUse = false;
  buffers.push_back(unused);
  buffers.push_back(Buffer({500, 600}, {7, 8}));  // the cursor lies outside its range

  const auto values = CursorReadout(buffers, 400.6, L"%-10.1f");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].bufferIndex, 0u);
  EXPECT_EQ(values[0].slot, 0);
  EXPECT_EQ(values[0].text, L"20.0      ");
  EXPECT_EQ(values[1].bufferIndex, 2u);
  EXPECT_EQ(values[1].slot, 1);
  EXPECT_EQ(values[1].text, L"2.5       ");
  EXPECT_EQ(values[2].bufferIndex, 4u);
  EXPECT_EQ(values[2].text, L"0.0       ");
  EXPECT_EQ(ReadoutValueLeft(100, 80, 16, 0), 201);
  EXPECT_EQ(ReadoutValueLeft(100, 80, 16, 2), 331);
}
