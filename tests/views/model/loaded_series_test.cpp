/*
 * CLoadedSeries::Sync mirrors loaded records onto a chart. Shown records of the view's type get a
 * serie with their own points, and all others lose theirs. FakeChart keeps series by name and
 * hands out ids counting from 0, with colour 0x100 plus the id, so the ids and colours written
 * back to records can be checked. Each test starts from three records and the view's own curve,
 * then runs Sync again after changing records between passes.
 */
#include "views/model/loaded_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

// A chart that keeps its series by name, with colours from a palette by the order of adding and
// ids that count on.
class FakeChart final : public ILoadedSerieChart {
 public:
  struct Serie {
    ILoadedSerieChart::SerieLook look;
    std::vector<double> x;
    std::vector<double> y;
  };
  std::optional<SerieLook> FindSerie(const std::wstring& name) const override {
    const auto it = series.find(name);
    if (it == series.end()) return std::nullopt;
    return it->second.look;
  }
  bool AddSerie(const std::wstring& name) override {
    // The n-th serie added gets id n and colour 0x100 + n. The own curve takes id 0, so the first
    // record plotted gets id 1 and colour 0x101.
    series[name].look = {0x100u + static_cast<ChartColor>(nextId), nextId};
    ++nextId;
    return true;
  }
  bool SetSeriePoints(const std::wstring& name, std::span<const double> x, std::span<const double> y) override {
    // Point lists longer than 3700 are refused, so a test can see how Sync handles a chart that
    // rejects points.
    if (x.size() > 3700) return false;
    series[name].x.assign(x.begin(), x.end());
    series[name].y.assign(y.begin(), y.end());
    return true;
  }
  // erase returns how many entries went, so removing an absent name reports false.
  bool RemoveSerie(const std::wstring& name) override { return series.erase(name) > 0; }

  std::map<std::wstring, Serie> series;
  int nextId = 0;
};

// Builds count points: x runs 400, 401, …, and y runs 0, 10, 20, …. The record is marked shown,
// and m_nCount matches the points.
SpectrumSlot Record(const std::wstring& name, SpectrumDataType type, int count = 3) {
  SpectrumSlot record;
  record.m_strName = name;
  record.m_nType = type;
  for (int i = 0; i < count; ++i) {
    record.m_pX.push_back(400.0 + i);
    record.m_pY.push_back(10.0 * i);
  }
  record.m_nCount = count;
  record.m_bValid = true;
  return record;
}

constexpr const wchar_t* kOwn = L"Spectrum View";

}  // namespace

class LoadedSeriesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The own curve is added before any Sync, so ids given to records start at 1.
    chart.AddSerie(kOwn);  // the view's own curve, id 0
    loaded.push_back(Record(L"/data/a.data", SpectrumDataType::Spectrum));
    loaded.push_back(Record(L"/data/b.tr", SpectrumDataType::Transmissivity));
    loaded.push_back(Record(L"/data/c.data", SpectrumDataType::Spectrum, 5));
  }
  // Every pass asks for Spectrum records and names the own curve. ids chooses whether Sync writes
  // serie ids back into the records.
  void Sync(bool ids = true) { series.Sync(loaded, SpectrumDataType::Spectrum, kOwn, ids, chart); }
  SpectrumSlot& A() { return loaded.front(); }
  SpectrumSlot& C() { return loaded.back(); }

  FakeChart chart;
  std::list<SpectrumSlot> loaded;
  CLoadedSeries series;
};

TEST_F(LoadedSeriesTest, ShownRecordsOfTheViewsTypeArePlottedWithTheirOwnWavelengthsAndColours) {
  Sync();
  // There are three series: the own curve, a.data and c.data. b.tr is Transmissivity, not the
  // view's type.
  ASSERT_EQ(chart.series.size(), 3u);
  EXPECT_FALSE(chart.series.contains(L"/data/b.tr"));
  EXPECT_EQ(chart.series[L"/data/c.data"].x, C().m_pX);
  EXPECT_EQ(chart.series[L"/data/c.data"].y, C().m_pY);
  EXPECT_EQ(A().m_crColor, 0x101u);
  EXPECT_EQ(A().m_nSerieId, 1);
  // b.tr gets no serie and uses no id, so c.data follows a.data with id 2.
  EXPECT_EQ(C().m_nSerieId, 2);
  EXPECT_EQ(series.PlottedNames(), (std::vector<std::wstring>{L"/data/a.data", L"/data/c.data"}));

  // Views that keep no ids leave them alone; every pass hands over the points again.
  A().m_nSerieId = -1;
  A().m_pY[0] = 99.0;
  // With ids off, the -1 stays, yet the changed y value still reaches the chart.
  Sync(false);
  EXPECT_EQ(A().m_nSerieId, -1);
  EXPECT_EQ(chart.series[L"/data/a.data"].y[0], 99.0);
}

TEST_F(LoadedSeriesTest, AHiddenRecordLosesItsCurveAndShownAgainGetsANewSerie) {
  Sync();
  A().m_bValid = false;
  Sync();
  EXPECT_FALSE(chart.series.contains(L"/data/a.data"));
  A().m_bValid = true;
  Sync();
  ASSERT_TRUE(chart.series.contains(L"/data/a.data"));
  // Ids 0 to 2 are taken, so the re-added serie gets id 3 and colour 0x103. The old id 1 is not
  // used again.
  EXPECT_EQ(A().m_nSerieId, 3);
  EXPECT_EQ(A().m_crColor, 0x103u);
}

TEST_F(LoadedSeriesTest, ADeletedRecordDisappearsAtTheNextPassEvenWhenItLeftTheStoreMeanwhile) {
  Sync();
  // Deleted in the record manager while this view was visible: count 0, shown flag off.
  A().m_nCount = 0;
  A().m_bValid = false;
  Sync();
  EXPECT_FALSE(chart.series.contains(L"/data/a.data"));

  // Deleted while the view was hidden: by its next pass the frame has removed the record.
  loaded.pop_back();
  // c.data is no longer in the list. Its curve is still removed, and afterwards PlottedNames is
  // empty.
  Sync();
  EXPECT_FALSE(chart.series.contains(L"/data/c.data"));
  EXPECT_TRUE(chart.series.contains(kOwn));
  EXPECT_TRUE(series.PlottedNames().empty());
}

TEST_F(LoadedSeriesTest, TheViewsOwnCurveIsNeverTouched) {
  // This record has the own curve's name and is shown. It gets no points, and hiding it later does
  // not remove the own curve.
  loaded.push_back(Record(kOwn, SpectrumDataType::Spectrum, 2));
  Sync();
  EXPECT_TRUE(chart.series[kOwn].x.empty());
  loaded.back().m_bValid = false;
  Sync();
  EXPECT_TRUE(chart.series.contains(kOwn));
}

TEST_F(LoadedSeriesTest, ARefusedSerieStaysUnplottedButKeepsItsColour) {
  // 3701 points is one more than FakeChart accepts. The serie is still added as id 3, so the
  // record keeps colour 0x103 while its curve stays empty.
  loaded.push_back(Record(L"/data/huge.data", SpectrumDataType::Spectrum, 3701));
  Sync();
  ASSERT_TRUE(chart.series.contains(L"/data/huge.data"));
  EXPECT_TRUE(chart.series[L"/data/huge.data"].x.empty());
  EXPECT_EQ(loaded.back().m_crColor, 0x103u);
}
