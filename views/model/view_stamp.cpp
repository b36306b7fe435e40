/*
 * Fills a view's stamp with its declared inputs' values in a fixed order, so stamps compare value
 * by value; records count by their store revisions.
 */
#include "views/model/view_stamp.h"

#include "core/acquisition_settings.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"

namespace {

// An input whose source is missing.
constexpr std::uint64_t kNoSource = ~std::uint64_t{0};

}  // namespace

void AddViewInputs(CViewStamp& stamp, ViewInputs inputs, const CSpectrumStore& store, const CSpectrometer* connection,
                   const AcquisitionSettings* settings) {
  if (inputs.Has(ViewInput::CurrentSpectrum)) {
    // The count and both correction fields go in together, so toggling the correction or its count
    // refreshes the view without a new spectrum.
    stamp.Add(store.GetSpectrumCount());
    stamp.Add(store.m_bNonlinearCorrection);
    stamp.Add(store.m_nNonlinearCount);
  }
  const auto revision = [&](ViewInput input, StoreSlot slot) {
    if (inputs.Has(input)) stamp.Add(store.GetRevision(slot));
  };
  revision(ViewInput::Background, StoreSlot::Background);
  revision(ViewInput::Reference, StoreSlot::Reference);
  // Reference covers two slots, so a new net reference alone also changes the stamp.
  revision(ViewInput::Reference, StoreSlot::NetReference);
  revision(ViewInput::WhiteBoard, StoreSlot::WhiteBoard);

  const auto setting = [&](ViewInput input, auto get) {
    if (!inputs.Has(input)) return;
    // Missing settings add one value per input, however many the input adds otherwise (peak
    // display adds three).
    if (settings)
      get(*settings);
    else
      stamp.Add(kNoSource);
  };
  setting(ViewInput::RemoveBackground, [&](const AcquisitionSettings& s) { stamp.Add(s.bRemoveBackground); });
  setting(ViewInput::PeakDisplay, [&](const AcquisitionSettings& s) {
    stamp.Add(s.bShowPeak);
    stamp.Add(s.bShowFwhm);
    stamp.Add(s.bShowCwl);
  });
  setting(ViewInput::IntegrationTime, [&](const AcquisitionSettings& s) { stamp.Add(s.nIntegrationTime); });
  setting(ViewInput::BlackbodyTemp, [&](const AcquisitionSettings& s) { stamp.Add(s.nBlackbodyTemp); });

  if (inputs.Has(ViewInput::Device)) {
    if (connection) {
      stamp.Add(connection->IsConnected());
      // The handle goes in too, so a change of handle alters the stamp while the connected flag
      // stays the same.
      stamp.Add(static_cast<std::uint64_t>(connection->GetHandle()));
      stamp.Add(connection->GetInfo().m_nADBits);
    } else {
      stamp.Add(kNoSource);
    }
  }
}

void AddCommonStoreInputs(CViewStamp& stamp, const CSpectrumStore& store) {
  stamp.Add(store.GetRevision(StoreSlot::Loaded));
  stamp.Add(store.m_dIncidentWavelength);
}
