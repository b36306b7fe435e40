/*
 * Checks that a view's stamp changes exactly when one of its inputs changes. The stamp is built
 * from the store's common inputs plus the inputs the view declares it reads. Each case makes a
 * fresh store and settings, takes a stamp and takes it again to see that it is stable. It then
 * applies one change and compares once more. Cases with an empty input set show what every view's
 * stamp follows: a loaded record noted as changed, and the incident wavelength.
 */
#include "views/model/view_stamp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/acquisition_settings.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"

namespace {

// Discards every line. The store needs a sink when it is constructed, but the test reads no log.
class NullSink final : public ILogSink {
 public:
  void WriteRunLog(int, std::wstring_view) override {}
};

// A change of what a view declares it reads changes its stamp; a change of anything else does
// not, so a view reading the plain spectrum does not redraw for a new reference.
TEST(ViewStamp, ChangesExactlyWithWhatTheViewReads) {
  // The lambdas capture this vector by reference, so it must outlive the case table. SetSpectrum
  // is handed its 100 values.
  const std::vector<double> values(100, 5.0);
  struct Case {
    const char* name;
    ViewInputs reads;
    std::function<void(CSpectrumStore&, AcquisitionSettings&)> change;
    // Whether the stamp taken after the change must differ from the one taken before it.
    bool changes;
  } const cases[] = {
      {"a new spectrum", ViewInput::CurrentSpectrum,
       [&](CSpectrumStore& s, AcquisitionSettings&) { ASSERT_TRUE(s.SetSpectrum(nullptr, values.data(), 100)); }, true},
      {"a new spectrum, not read", ViewInput::Background,
       [&](CSpectrumStore& s, AcquisitionSettings&) { ASSERT_TRUE(s.SetSpectrum(nullptr, values.data(), 100)); }, false},
      {"the nonlinearity correction", ViewInput::CurrentSpectrum,
       [](CSpectrumStore& s, AcquisitionSettings&) { s.m_bNonlinearCorrection = true; }, true},
      {"a background", ViewInput::Background,
       [](CSpectrumStore& s, AcquisitionSettings&) { ASSERT_TRUE(s.SaveBackground()); }, true},
      {"a reference", ViewInput::Reference,
       [](CSpectrumStore& s, AcquisitionSettings&) { ASSERT_TRUE(s.SaveReference()); }, true},
      {"a reference, not read", ViewInput::CurrentSpectrum | ViewInput::Background,
       [](CSpectrumStore& s, AcquisitionSettings&) { ASSERT_TRUE(s.SaveReference()); }, false},
      {"remove background", ViewInput::RemoveBackground,
       [](CSpectrumStore&, AcquisitionSettings& a) { a.bRemoveBackground = 1; }, true},
      {"the peak flags", ViewInput::PeakDisplay, [](CSpectrumStore&, AcquisitionSettings& a) { a.bShowCwl = 1; }, true},
      {"the integration time", ViewInput::IntegrationTime,
       [](CSpectrumStore&, AcquisitionSettings& a) { a.nIntegrationTime = 8000; }, true},
      {"the integration time, not read", ViewInput::CurrentSpectrum,
       [](CSpectrumStore&, AcquisitionSettings& a) { a.nIntegrationTime = 8000; }, false},
      {"the blackbody temperature", ViewInput::BlackbodyTemp,
       [](CSpectrumStore&, AcquisitionSettings& a) { a.nBlackbodyTemp = 3000; }, true},
      // What every view shows.
      {"a loaded record shown again", ViewInputs(),
       [](CSpectrumStore& s, AcquisitionSettings&) { s.NoteChanged(StoreSlot::Loaded); }, true},
      {"the incident wavelength", ViewInputs(),
       [](CSpectrumStore& s, AcquisitionSettings&) { s.m_dIncidentWavelength = 532.0; }, true},
  };
  // A new store and new settings for each case keep one case's change out of the next case's
  // stamps.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NullSink log;
    CSpectrumStore store(log);
    AcquisitionSettings settings;
    // Builds the stamp the same way on each call, common inputs first. Two calls with no change
    // between them must therefore compare equal.
    const auto stampOf = [&] {
      CViewStamp stamp;
      AddCommonStoreInputs(stamp, store);
      AddViewInputs(stamp, c.reads, store, nullptr, &settings);
      return stamp;
    };
    const CViewStamp before = stampOf();
    EXPECT_EQ(stampOf(), before);
    c.change(store, settings);
    EXPECT_EQ(stampOf() != before, c.changes);
  }
}

}  // namespace
