#pragma once

#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_color.h"
#include "core/spectrum_data_type.h"
#include "core/spectrum_slot.h"

// The chart operations the loaded-record curves need, by serie name. The views hand in their
// chart; tests hand in their own.
class ILoadedSerieChart {
 public:
  virtual ~ILoadedSerieChart() = default;

  // The colour and id of the serie of that name.
  struct SerieLook {
    ChartColor color = 0;
    int id = -1;
  };
  virtual std::optional<SerieLook> FindSerie(const std::wstring& name) const = 0;
  [[nodiscard]] virtual bool AddSerie(const std::wstring& name) = 0;
  [[nodiscard]] virtual bool SetSeriePoints(const std::wstring& name, std::span<const double> x,
                                            std::span<const double> y) = 0;
  [[nodiscard]] virtual bool RemoveSerie(const std::wstring& name) = 0;
};

// Which of the records of its type a view shows; an empty filter takes every one.
using RecordFilter = std::function<bool(const SpectrumSlot&)>;

// The curves a view draws beside its current curve for the spectra loaded from files whose data
// type is the view's: shown records are plotted with their own wavelengths (never converted to
// the unit shown) and take their colour from their serie; hidden ones lose their serie. A record
// deleted in the record manager (count 0, or gone from the store) loses its serie at the view's
// next refresh, even when the view was hidden at the time of the deletion: the view remembers
// the names it plots. Held by value by each chart view; user-interface thread only.
class CLoadedSeries {
 public:
  // One pass over the store's loaded list, in order. `ownSerie` is the view's own curve, which a
  // record never touches. With `recordSerieIds` (the spectrum and Raman views) each plotted
  // record also takes its serie's id. A record `shows` leaves out counts as hidden.
  void Sync(std::list<SpectrumSlot>& loaded, SpectrumDataType type, const std::wstring& ownSerie, bool recordSerieIds,
            ILoadedSerieChart& chart, const RecordFilter& shows = {});

  // The names of the records this view plots after the last pass, in store order.
  const std::vector<std::wstring>& PlottedNames() const { return m_vecPlotted; }

 private:
  std::vector<std::wstring> m_vecPlotted;
  std::vector<std::wstring> m_vecNext;  // kept between passes so a pass allocates nothing new
};
