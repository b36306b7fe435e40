#pragma once

// CColorEngine: turns one spectrum (wavelengths in nm with values, typically an irradiance)
// into every colour quantity of ColorResult.
//
// The colour view owns one engine; it is used from one thread at a time and keeps no spectrum
// between computations. It shows nothing: a failure is reported through the error handler, with
// a code the caller turns into its message (outside any drawing), and a result with m_bValid false.

#include <functional>
#include <span>
#include <utility>

#include "core/color_calculator.h"
#include "core/color_result.h"

enum class ColorError {
    NoSample,      // a grid wavelength found no sample: the spectrum is empty
    SizeMismatch,  // the value and wavelength arrays differ in length
    NoSignal,      // no positive, finite luminance: nothing to normalise
};

using ColorErrorHandler = std::function<void(ColorError)>;

class CColorEngine final {
public:
    static constexpr double kDefaultSdcmReferenceCctK = 8000.0;

    CColorEngine() = default;

    // settings
    CColorCalculator& Calculator() { return m_calculator; }
    const CColorCalculator& Calculator() const { return m_calculator; }
    // The temperature that selects the MacAdam ellipse of the SDCM.
    void SetSdcmReferenceCct(double cctK) { m_dSdcmReferenceCct = cctK; }
    double SdcmReferenceCct() const { return m_dSdcmReferenceCct; }
    // Called once for every failed Compute, on the caller's thread.
    void SetErrorHandler(ColorErrorHandler handler) { m_onError = std::move(handler); }

    // computations
    // Every colour quantity of one spectrum; values[i] belongs to wavelengthsNm[i].
    [[nodiscard]] ColorResult Compute(std::span<const double> values,
                                      std::span<const double> wavelengthsNm);

private:
    ColorResult Fail(ColorError error) const;

    CColorCalculator m_calculator;
    double m_dSdcmReferenceCct = kDefaultSdcmReferenceCctK;
    ColorErrorHandler m_onError;
};
