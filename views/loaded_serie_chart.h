#pragma once

#include "views/model/loaded_series.h"

class CTWChartCtrl;

// A view's chart as the loaded-record curves use it: series by name with their colour and id.
// Made on the stack for one pass of CLoadedSeries::Sync. User-interface thread only.
class CLoadedSerieChart final : public ILoadedSerieChart {
 public:
  explicit CLoadedSerieChart(CTWChartCtrl& chart) : m_chart(chart) {}

  std::optional<SerieLook> FindSerie(const std::wstring& name) const override;
  [[nodiscard]] bool AddSerie(const std::wstring& name) override;
  [[nodiscard]] bool SetSeriePoints(const std::wstring& name, std::span<const double> x,
                                    std::span<const double> y) override;
  [[nodiscard]] bool RemoveSerie(const std::wstring& name) override;

 private:
  CTWChartCtrl& m_chart;
};
