#pragma once

#include <string>
#include <string_view>

#include "platform/spectrometer/wavelength_polynomial.h"

// What distinguishes one kind of simulated device from another: identity texts, detector and
// ADC, protocol, optics and the quirks that reach the program's less common paths. The profiles
// are a fixed table; a device refers to its profile for its whole life.
struct DeviceProfile {
    std::string name;          // the profile name used by the control interface
    std::string model;
    std::string firmware;
    std::string serialSuffix;  // appended to the serial number (e.g. CR LF)
    std::string resolution;
    std::string slit;
    std::string grating;
    std::string lens;
    std::string filter;
    std::string calibrationDate;
    int ccdFirst = 0;          // the three detector figures; pixels = first - second
    int ccdSecond = 0;
    int ccdThird = 0;
    int protocol = 0;
    int adcBits = 0;
    int intensityDivisor = 1;  // legacy firmware divides its counts by 3 or 5
    int minIntegrationUs = 0;
    int maxIntegrationUs = 0;
    double resolutionNm = 0.0; // FWHM of narrow lines on the detector
    WavelengthPolynomial factoryCalibration;
    bool hasNonlinearity = false;      // reports coefficients and compresses high counts
    bool reportsTimeRange = true;      // SPGetIntegrateTimeRange answers
    bool failsSerialRead = false;      // SPGetSN fails
    bool calibrationReadOnly = false;  // SPSetCalData refuses every write

    [[nodiscard]] int Pixels() const { return ccdFirst - ccdSecond; }
    [[nodiscard]] double FullScale() const;
    // Counts scale with the ADC's full scale, relative to a 16-bit converter.
    [[nodiscard]] double AdcScale() const;
    [[nodiscard]] bool HasOpticalTexts() const { return protocol > 257; }
    [[nodiscard]] bool AcceptsTriggerPulses() const { return protocol > 257; }
};

// The profile of a name (case-insensitive), or nullptr.
[[nodiscard]] const DeviceProfile* FindProfile(std::string_view name);
[[nodiscard]] const DeviceProfile& DefaultProfile();
