/*
 * The spectrometer device library: SP-prefixed C functions.
 *
 * This is the only header the program includes. It is a plain C interface (usable from C and C++)
 * so that a vendor's driver library with the same functions can take this library's place.
 * The library serves the simulated device (id 9999) and any virtual devices attached through the
 * control interface (spectrometer_sim.h).
 *
 * Conventions for every function:
 * - Any function may be called from any thread at any time; no exception crosses this interface.
 * - A handle (SP_HANDLE) is an unsigned integer, 0 = none. Handles come from one process-wide
 *   counter and are never reused. A call with 0, an unknown or a closed handle, or a handle whose
 *   device was detached, fails safely (see each function's failure value).
 * - Unless a function says otherwise, it returns non-zero on success and 0 on failure, and its
 *   outputs are left unchanged on failure.
 * - Texts are written into caller buffers of SP_TEXT_SIZE (128) chars: ASCII, always terminated
 *   by a NUL within the buffer.
 */
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define SP_API __attribute__((visibility("default")))
#else
#define SP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A connection to one device; 0 = none. Fits in one atomic word. */
typedef unsigned int SP_HANDLE;

enum {
    SP_MAX_DEVICE_IDS = 10,      /* capacity of the id array of SPGetAllDevices */
    SP_TEXT_SIZE = 128,          /* size of every text buffer, NUL included */
    SP_MAX_SCAN_VALUES = 3700,   /* capacity of the scan buffer of SPReadDoubleCCD */
    SP_NL_BUFFER_SIZE = 10,      /* capacity of the coefficient buffer of SPReadNLCalData */
    SP_SIMULATED_DEVICE_ID = 9999
};

/* Values of SPSetState. */
enum { SP_STATE_IDLE = 1, SP_STATE_CONNECTED = 2 };

/* Trigger modes of SPConfig. */
enum {
    SP_TRIGGER_NORMAL = 17,
    SP_TRIGGER_SOFTWARE = 18,
    SP_TRIGGER_EXTERNAL = 19,
    SP_TRIGGER_SYNCHRONIZATION = 20,
    SP_TRIGGER_OUTPUT = 21
};

/* ---- devices and connections ---- */

/* Writes the ids of the attached devices (at most SP_MAX_DEVICE_IDS, never the simulated id 9999)
 * into ids and their number into *count, and returns that number (0 = none; *count is then 0
 * too). Cheap: meant to be called before every read. */
SP_API int SPGetAllDevices(int ids[SP_MAX_DEVICE_IDS], int* count);

/* Opens a connection to a device: the simulated id 9999 always, an attached id while it is
 * attached. Returns a fresh handle, or 0 for any other id. Device settings (integration time,
 * boxcar, trigger mode, pulses, calibration) belong to the device and persist across handles. */
SP_API SP_HANDLE SPConnect(int deviceId);

/* Closes a handle. A read pending on it returns 0 promptly. Later calls with it fail. */
SP_API int SPClose(SP_HANDLE handle);

/* Sets the connection state: SP_STATE_CONNECTED (2) or SP_STATE_IDLE (1). Idle aborts a read
 * pending on the handle (it returns 0 promptly), and reads on an idle handle return 0. */
SP_API int SPSetState(SP_HANDLE handle, int state);

/* ---- acquisition ---- */

/* Configures integration time (us), boxcar width and trigger mode. Returns exactly 1 when
 * min <= time <= max (SPGetIntegrateTimeRange), 1 <= boxcar <= 1000 and 17 <= mode <= 21;
 * 0 for refused arguments (nothing changes); -1 for a bad handle. */
SP_API int SPConfig(SP_HANDLE handle, int integrationTimeUs, int boxcar, int triggerMode);

/* Sets the trigger pulses emitted in mode 21: high and low time in ms (1..65535), pulse count
 * (1..255) and the flag (0 off, non-zero on). Refused (0) by devices whose protocol is 257 or
 * lower, or when a value is out of range. */
SP_API int SPSetTriggerPulse(SP_HANDLE handle, int highMs, int lowMs, int pulseCount, int flag);

/* Reads one scan. Blocks per trigger mode: 17, 18 and 21 expose for the integration time;
 * 19 waits up to 100 ms for the external trigger, then exposes (no trigger: returns 0);
 * 20 exposes for the synchronisation period. Writes min(N, SP_MAX_SCAN_VALUES) values and
 * returns the device's pixel count N; returns 0 for no scan (never earlier than 10 ms after the
 * call). SPClose or SPSetState(idle) from another thread end a pending read with 0 promptly. */
SP_API int SPReadDoubleCCD(SP_HANDLE handle, double buffer[SP_MAX_SCAN_VALUES]);

/* The integration-time limits in us. Returns exactly 1 when *minUs and *maxUs are valid,
 * 0 when the device reports no range, -1 for a bad handle. */
SP_API int SPGetIntegrateTimeRange(SP_HANDLE handle, int* minUs, int* maxUs);

/* ---- wavelength mapping ---- */

/* lambda(p) = C0 + C1 p + C2 p^2 + C3 p^3 in nm with the device's current coefficients, for any
 * pixel number p (pixels count from 1). Returns 0.0 for a bad handle. */
SP_API double SPPixelToWaveLength(SP_HANDLE handle, int pixel);

/* The pixel number (1..N) whose wavelength is nearest to the given one, clamped at the ends;
 * SPWaveLengthToPixel(h, SPPixelToWaveLength(h, p)) == p for 1 <= p <= N. Returns 0 for a bad
 * handle or a NaN wavelength. */
SP_API int SPWaveLengthToPixel(SP_HANDLE handle, double wavelengthNm);

/* ---- calibration data ---- */

/* The nonlinearity coefficients c0..c5 (*count = 6) into a buffer of SP_NL_BUFFER_SIZE doubles.
 * Fails (0) when the device has none. */
SP_API int SPReadNLCalData(SP_HANDLE handle, double coefficients[SP_NL_BUFFER_SIZE], int* count);

/* The wavelength-calibration coefficients C0..C3 and their date ("year-month-day"). */
SP_API int SPReadCalData(SP_HANDLE handle, double coefficients[4], char date[SP_TEXT_SIZE]);

/* Writes new coefficients C0..C3 and their date ("year-month-day", e.g. "2024-05-07").
 * Refused (0) when a coefficient is not finite, when lambda(p) does not strictly increase over
 * the pixels 1..N, when the date is malformed, or when the device's calibration is read-only.
 * Accepted values are used by every later call on the device. */
SP_API int SPSetCalData(SP_HANDLE handle, const double coefficients[4], const char* date);

/* ---- device information (texts into SP_TEXT_SIZE buffers) ---- */

SP_API int SPGetDeviceModelName(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
SP_API int SPGetSN(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
/* Three dot-separated numbers, e.g. "2.1.2021". */
SP_API int SPGetFirmWareVer(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
/* "label:value" texts, e.g. "Resolution: 1.5 nm", "Slit: 25 um". */
SP_API int SPGetResolution(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
SP_API int SPGetSlit(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
/* Optical texts; only devices with a protocol above 257 have them. */
SP_API int SPGetGratting(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
SP_API int SPGetLens(SP_HANDLE handle, char text[SP_TEXT_SIZE]);
SP_API int SPGetFilter(SP_HANDLE handle, char text[SP_TEXT_SIZE]);

/* Three detector figures; the pixel count N is the first minus the second. */
SP_API int SPGetCCDInfo(SP_HANDLE handle, int* first, int* second, int* third);

/* The wavelengths of pixel 1 and pixel N (nm) with the current coefficients. */
SP_API int SPGetWaveLengthRange(SP_HANDLE handle, double* startNm, double* endNm);

/* The communication-protocol version (16-bit, e.g. 258); 0 for a bad handle. */
SP_API int SPGetComProtocol(SP_HANDLE handle);

/* The ADC resolution in bits (e.g. 16); 0 for a bad handle. */
SP_API int SPGetADDigits(SP_HANDLE handle);

/* ---- device-change notification ---- */

/* Called whenever the list of attached devices (SPGetAllDevices) changes: a device attached or
 * detached through the control interface, the control file re-read, the environment applied.
 * It runs on a thread of the library, at any time, never while the library holds a lock, so it
 * may call any SP function. Several changes in quick succession may give one call. */
typedef void (*SP_DEVICE_CHANGE_CALLBACK)(void* context);

/* Registers the callback (NULL = none), replacing any earlier one. When virtual devices are
 * already attached, a newly registered callback is called once soon afterwards. Returns only
 * when no call of the previous callback is running any more (except when called from within the
 * callback itself), so after SPSetDeviceChangeCallback(NULL, NULL) the caller may destroy the
 * previous context. Returns 1. */
SP_API int SPSetDeviceChangeCallback(SP_DEVICE_CHANGE_CALLBACK callback, void* context);

#ifdef __cplusplus
}
#endif
