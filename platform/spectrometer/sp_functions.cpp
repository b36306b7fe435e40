// The SP functions of spectrometer.h: thin C wrappers over the simulator.

#include <array>
#include <cmath>
#include <string>

#include "platform/spectrometer/api_guard.h"
#include "platform/spectrometer/nonlinearity.h"
#include "platform/spectrometer/sim_text.h"
#include "platform/spectrometer/simulator.h"
#include "spectrometer.h"

namespace {

// Returned instead of 0 by SPConfig and SPGetIntegrateTimeRange when the handle leads to no usable
// device, so their callers can tell a bad handle from a refused request; the other handle
// functions report a bad handle as 0 (0.0 for SPPixelToWaveLength).
constexpr int kBadHandle = -1;

// The device of an open handle, or nullptr.
std::shared_ptr<CSimDevice> OpenDevice(CSimulator& sim, SP_HANDLE handle)
{
    // DeviceOf finds the device the handle was issued for, and IsOpen then asks that device
    // whether this handle is still open on it. Functions that call DeviceOf alone pass the handle
    // into the device's own method (SetState, Configure, Calibration) and leave that check to it.
    std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
    return device && device->IsOpen(handle) ? device : nullptr;
}

// A text of the device into a caller buffer; textOf gives std::nullopt for a text the device lacks.
template <typename TextOf>
int TextCall(const char* function, SP_HANDLE handle, char* text, TextOf textOf)
{
    // The result is 1 only when an open device has the text and CopyText fits it into the caller's
    // SP_TEXT_SIZE buffer. A null buffer, an absent text or a refused copy all give 0.
    return GuardedCall(function, 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = OpenDevice(sim, handle);
        if (!device || text == nullptr)
            return 0;
        const std::optional<std::string> value = textOf(*device);
        if (!value)
            return 0;
        return CopyText(text, SP_TEXT_SIZE, *value) ? 1 : 0;
    });
}

// Grating, lens and filter texts exist only for profiles with HasOpticalTexts; for any other
// profile these calls return 0, even on an open handle.
std::optional<std::string> OpticalText(const CSimDevice& device, const std::string& text)
{
    if (!device.Profile().HasOpticalTexts())
        return std::nullopt;
    return text;
}

}  // namespace

extern "C" {

// With ByBody the body gets the injected flag and fails on its own terms: ids stays untouched,
// *count is set to 0 when count is given, and the result is 0, so a caller looping over *count
// sees no devices.
SP_API int SPGetAllDevices(int ids[SP_MAX_DEVICE_IDS], int* count)
{
    return GuardedCall<InjectedFailure::ByBody>("SPGetAllDevices", 0, [] { return std::string(); },
                                                [&](CSimulator& sim, bool injected) {
                                                    if (!injected)
                                                        return sim.DeviceIds(ids, count);
                                                    if (count != nullptr)
                                                        *count = 0;
                                                    return 0;
                                                });
}

// SP_HANDLE{0} is the failure result; issued handles count up from 1 and are never reused, so 0
// never names a real handle.
SP_API SP_HANDLE SPConnect(int deviceId)
{
    return GuardedCall("SPConnect", SP_HANDLE{0}, [&] { return TraceArguments(deviceId); },
                       [&](CSimulator& sim) { return sim.Connect(deviceId); });
}

SP_API int SPClose(SP_HANDLE handle)
{
    return GuardedCall("SPClose", 0, [&] { return TraceArguments(handle); },
                       [&](CSimulator& sim) { return sim.Close(handle) ? 1 : 0; });
}

SP_API int SPSetState(SP_HANDLE handle, int state)
{
    return GuardedCall("SPSetState", 0, [&] { return TraceArguments(handle, state); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
        return device && device->SetState(handle, state) ? 1 : 0;
    });
}

// For a known handle, Configure decides the result and also receives the simulated clock's current
// time in microseconds; only a handle mapped to no device yields kBadHandle here.
SP_API int SPConfig(SP_HANDLE handle, int integrationTimeUs, int boxcar, int triggerMode)
{
    return GuardedCall("SPConfig", 0, [&] { return TraceArguments(handle, integrationTimeUs, boxcar, triggerMode); },
                       [&](CSimulator& sim) {
                           const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
                           if (!device)
                               return kBadHandle;
                           return device->Configure(handle, integrationTimeUs, boxcar, triggerMode,
                                                    sim.Clock().NowUs());
                       });
}

SP_API int SPSetTriggerPulse(SP_HANDLE handle, int highMs, int lowMs, int pulseCount, int flag)
{
    return GuardedCall("SPSetTriggerPulse", 0, [&] { return TraceArguments(handle, highMs, lowMs, pulseCount, flag); },
                       [&](CSimulator& sim) {
                           const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
                           return device && device->SetTriggerPulse(handle, highMs, lowMs, pulseCount, flag) ? 1 : 0;
                       });
}

// ReadScan receives the injected flag itself, so it is the simulator that shapes an injected
// failed read.
SP_API int SPReadDoubleCCD(SP_HANDLE handle, double buffer[SP_MAX_SCAN_VALUES])
{
    return GuardedCall<InjectedFailure::ByBody>(
        "SPReadDoubleCCD", 0, [&] { return TraceArguments(handle); },
        [&](CSimulator& sim, bool injected) { return sim.ReadScan(handle, buffer, injected); });
}

// There are three outcomes: kBadHandle for a handle that is not open, 0 when the profile reports
// no range or an out pointer is null, and 1 once both limits are written.
SP_API int SPGetIntegrateTimeRange(SP_HANDLE handle, int* minUs, int* maxUs)
{
    return GuardedCall("SPGetIntegrateTimeRange", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = OpenDevice(sim, handle);
        if (!device)
            return kBadHandle;
        const DeviceProfile& profile = device->Profile();
        if (!profile.reportsTimeRange || minUs == nullptr || maxUs == nullptr)
            return 0;
        *minUs = profile.minIntegrationUs;
        *maxUs = profile.maxIntegrationUs;
        return 1;
    });
}

// The pixel is not range-checked: 0 or a pixel past the last one is still put through the
// polynomial. A result of 0.0 means there is no device or no calibration for this handle.
SP_API double SPPixelToWaveLength(SP_HANDLE handle, int pixel)
{
    return GuardedCall("SPPixelToWaveLength", 0.0, [&] { return TraceArguments(handle, pixel); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
        const std::optional<WavelengthPolynomial> poly = device ? device->Calibration(handle) : std::nullopt;
        return poly ? poly->At(pixel) : 0.0;
    });
}

SP_API int SPWaveLengthToPixel(SP_HANDLE handle, double wavelengthNm)
{
    return GuardedCall("SPWaveLengthToPixel", 0, [&] { return TraceArguments(handle, wavelengthNm); },
                       [&](CSimulator& sim) {
                           const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
                           const std::optional<WavelengthPolynomial> poly =
                               device ? device->Calibration(handle) : std::nullopt;
                           // NaN is caught here because NearestPixel's !(wavelength > At(1)) test
                           // holds for NaN and would return pixel 1. Other out-of-range
                           // wavelengths are clamped to 1 or Pixels().
                           if (!poly || std::isnan(wavelengthNm))
                               return 0;
                           return poly->NearestPixel(wavelengthNm, device->Profile().Pixels());
                       });
}

SP_API int SPReadNLCalData(SP_HANDLE handle, double coefficients[SP_NL_BUFFER_SIZE], int* count)
{
    return GuardedCall("SPReadNLCalData", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = OpenDevice(sim, handle);
        // NonlinearCoefficients takes no device, so every device with hasNonlinearity reports the
        // same six values, and *count becomes 6.
        if (!device || !device->Profile().hasNonlinearity || coefficients == nullptr || count == nullptr)
            return 0;
        const std::array<double, 6>& c = NonlinearCoefficients();
        for (std::size_t i = 0; i < c.size(); ++i)
            coefficients[i] = c[i];
        *count = static_cast<int>(c.size());
        return 1;
    });
}

SP_API int SPReadCalData(SP_HANDLE handle, double coefficients[4], char date[SP_TEXT_SIZE])
{
    return GuardedCall("SPReadCalData", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
        if (!device || coefficients == nullptr || date == nullptr)
            return 0;
        const std::optional<WavelengthPolynomial> poly = device->Calibration(handle);
        const std::optional<std::string> when = device->CalibrationDate(handle);
        // Both the polynomial and the date must exist for this handle. The coefficients are
        // written before the date is copied, so a date that CopyText refuses leaves them in the
        // caller's array while the result is 0.
        if (!poly || !when)
            return 0;
        for (std::size_t i = 0; i < poly->c.size(); ++i)
            coefficients[i] = poly->c[i];
        return CopyText(date, SP_TEXT_SIZE, *when) ? 1 : 0;
    });
}

SP_API int SPSetCalData(SP_HANDLE handle, const double coefficients[4], const char* date)
{
    // This is built only for the trace: a null coefficients pointer is shown as "null" rather than
    // read.
    const auto arguments = [&] {
        if (coefficients == nullptr)
            return TraceArguments(handle, "null", date);
        return TraceArguments(handle, coefficients[0], coefficients[1], coefficients[2], coefficients[3], date);
    };
    return GuardedCall("SPSetCalData", 0, arguments, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
        if (!device || coefficients == nullptr || date == nullptr)
            return 0;
        // The date is read as a NUL-terminated text of at most SP_TEXT_SIZE chars.
        std::string text;
        for (std::size_t i = 0; i < SP_TEXT_SIZE && date[i] != '\0'; ++i)
            text += date[i];
        // The loop stops after SP_TEXT_SIZE chars, so reaching that size means no NUL was found. A
        // date of SP_TEXT_SIZE - 1 chars plus its NUL is taken; one with no NUL among its first
        // SP_TEXT_SIZE chars gives 0.
        if (text.size() >= SP_TEXT_SIZE)
            return 0;
        WavelengthPolynomial poly;
        for (std::size_t i = 0; i < poly.c.size(); ++i)
            poly.c[i] = coefficients[i];
        // The four coefficients are copied as given; SetCalibration decides whether they and the
        // date are kept, and its bool becomes 1 or 0.
        return device->SetCalibration(handle, poly, text) ? 1 : 0;
    });
}

SP_API int SPGetDeviceModelName(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetDeviceModelName", handle, text,
                    [](const CSimDevice& d) { return std::optional<std::string>(d.Profile().model); });
}

SP_API int SPGetSN(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetSN", handle, text, [](const CSimDevice& d) -> std::optional<std::string> {
        // A profile with failsSerialRead makes this call return 0, even on an open handle.
        if (d.Profile().failsSerialRead)
            return std::nullopt;
        return d.SerialNumber();
    });
}

SP_API int SPGetFirmWareVer(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetFirmWareVer", handle, text,
                    [](const CSimDevice& d) { return std::optional<std::string>(d.Profile().firmware); });
}

SP_API int SPGetResolution(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetResolution", handle, text,
                    [](const CSimDevice& d) { return std::optional<std::string>(d.Profile().resolution); });
}

SP_API int SPGetSlit(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetSlit", handle, text,
                    [](const CSimDevice& d) { return std::optional<std::string>(d.Profile().slit); });
}

SP_API int SPGetGratting(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetGratting", handle, text,
                    [](const CSimDevice& d) { return OpticalText(d, d.Profile().grating); });
}

SP_API int SPGetLens(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetLens", handle, text, [](const CSimDevice& d) { return OpticalText(d, d.Profile().lens); });
}

SP_API int SPGetFilter(SP_HANDLE handle, char text[SP_TEXT_SIZE])
{
    return TextCall("SPGetFilter", handle, text,
                    [](const CSimDevice& d) { return OpticalText(d, d.Profile().filter); });
}

SP_API int SPGetCCDInfo(SP_HANDLE handle, int* first, int* second, int* third)
{
    return GuardedCall("SPGetCCDInfo", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = OpenDevice(sim, handle);
        if (!device || first == nullptr || second == nullptr || third == nullptr)
            return 0;
        const DeviceProfile& profile = device->Profile();
        *first = profile.ccdFirst;
        *second = profile.ccdSecond;
        *third = profile.ccdThird;
        return 1;
    });
}

SP_API int SPGetWaveLengthRange(SP_HANDLE handle, double* startNm, double* endNm)
{
    return GuardedCall("SPGetWaveLengthRange", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = sim.DeviceOf(handle);
        const std::optional<WavelengthPolynomial> poly = device ? device->Calibration(handle) : std::nullopt;
        if (!poly || startNm == nullptr || endNm == nullptr)
            return 0;
        *startNm = poly->At(1);
        *endNm = poly->At(device->Profile().Pixels());
        return 1;
    });
}

SP_API int SPGetComProtocol(SP_HANDLE handle)
{
    return GuardedCall("SPGetComProtocol", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = OpenDevice(sim, handle);
        return device ? device->Profile().protocol : 0;
    });
}

SP_API int SPGetADDigits(SP_HANDLE handle)
{
    return GuardedCall("SPGetADDigits", 0, [&] { return TraceArguments(handle); }, [&](CSimulator& sim) {
        const std::shared_ptr<CSimDevice> device = OpenDevice(sim, handle);
        return device ? device->Profile().adcBits : 0;
    });
}

// This call does not go through GuardedCall; the try/catch alone turns any exception, including
// one from creating the simulator on first use in Simulator(), into 0.
SP_API int SPSetDeviceChangeCallback(SP_DEVICE_CHANGE_CALLBACK callback, void* context)
{
    try {
        Simulator().SetDeviceChangeCallback(callback, context);
        return 1;
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
