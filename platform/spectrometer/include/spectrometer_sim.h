/*
 * Control interface of the simulated spectrometers (SPSim-prefixed C functions).
 *
 * For tests and tools only; the program's production code never includes this header. It picks
 * what the simulated devices see (scene and parameters), attaches and detaches virtual devices,
 * injects failures, and reads back device states and a trace of the SP calls. The same settings
 * can be given by environment variables and by a control INI file (see the library's README.md);
 * the keys of SPSimSetSetting are the keys of that file.
 *
 * Every function may be called from any thread.
 */
#pragma once

#include "spectrometer.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SP_SIM_NAME_SIZE = 32,       /* profile and function names */
    SP_SIM_ARGUMENTS_SIZE = 96   /* the argument text of a trace entry */
};

/* ---- whole-library state ---- */

/* Back to the built-in defaults: every virtual device detached, every handle closed (pending
 * reads return 0), scene "lamp" with default parameters, noise on with seed 1, real-time clock,
 * the simulated device on profile "default" with factory settings, the control file no longer
 * watched, failure injections and the call trace cleared. The environment is not read.
 * Handle numbers keep counting; a registered device-change callback stays registered. */
SP_API void SPSimReset(void);

/* SPSimReset, then the settings of the environment variables and of the control file named by
 * SPECTROMETER_SIM_CONTROL (which is then watched), as at library start. Returns 1 when every
 * variable and file line was understood, 0 when some were ignored (the others still apply) or
 * the control file could not be read. */
SP_API int SPSimLoadEnvironment(void);

/* Applies one setting by its control-file key (case-insensitive), e.g. ("Scene", "absorber"),
 * ("Intensity", "0.5"), ("Attached", "1001:default,1002:legacy5"). Returns 1 when applied,
 * 0 for an unknown key or a value that is not understood (nothing changes then). */
SP_API int SPSimSetSetting(const char* key, const char* value);

/* Shorthands for SPSimSetSetting. */
SP_API int SPSimSetScene(const char* scene);
SP_API int SPSimSetNoise(int on);
SP_API int SPSimSetSeed(unsigned int seed);

/* 1: waits take real time. 0: virtual clock; every wait (exposure, trigger wait, empty read)
 * returns at once and moves the library's clock forward instead, so tests need not wait out
 * exposures. Returns 1. */
SP_API int SPSimSetRealtime(int realtime);

/* The library's clock in us: real time since the library started plus every wait skipped by the
 * virtual clock. Trace times use it. */
SP_API long long SPSimGetClockUs(void);

/* Starts watching a control INI file (NULL or "" stops watching): it is read at once and again
 * whenever its content changes. Returns 1 when the file could be read and was understood
 * completely, else 0 (watching goes on, so a file created later is picked up). */
SP_API int SPSimSetControlFile(const char* path);

/* ---- virtual devices ---- */

/* Attaches a virtual device with a profile name (NULL = "default"). Refused (0) for ids <= 0,
 * the simulated id 9999, an id already attached, an unknown profile, or when
 * SP_MAX_DEVICE_IDS devices are attached. */
SP_API int SPSimAttach(int deviceId, const char* profile);

/* Detaches a virtual device: its handles fail from then on, a pending read returns 0. */
SP_API int SPSimDetach(int deviceId);

typedef struct SPSimDeviceState {
    int deviceId;
    int attached;             /* 1 while the device can be connected (9999: always) */
    char profile[SP_SIM_NAME_SIZE];
    int openHandles;          /* handles connected and not closed */
    int state;                /* last SPSetState value, 0 before any */
    int integrationTimeUs;
    int boxcar;
    int triggerMode;
    int pulseHighMs;
    int pulseLowMs;
    int pulseCount;
    int pulseFlag;
    long long scansServed;    /* reads that returned a scan */
    long long emptyReads;     /* reads that returned 0 */
    long long pulseTrains;    /* pulse trains emitted in trigger mode 21 */
    long long pulsesEmitted;  /* pulses of those trains */
    double calibration[4];    /* current C0..C3 */
    char calibrationDate[SP_TEXT_SIZE];
} SPSimDeviceState;

/* The state of device 9999 or of an attached device. Returns 0 for other ids. */
SP_API int SPSimGetDeviceState(int deviceId, SPSimDeviceState* state);

/* ---- failure injection ---- */

/* Makes the next `count` calls of the named SP function (e.g. "SPGetSN") fail, whatever their
 * arguments: the call has no effect and returns its failure value (SPReadDoubleCCD: an empty
 * read). count 0 cancels. Returns 0 for an unknown function name or a negative count. */
SP_API int SPSimFailNext(const char* function, int count);

/* ---- call trace ---- */

typedef struct SPSimTraceEntry {
    long long sequence;                     /* order of the calls, from 0 after a clear */
    char function[SP_SIM_NAME_SIZE];        /* e.g. "SPConfig" */
    char arguments[SP_SIM_ARGUMENTS_SIZE];  /* input arguments, e.g. "3, 4000, 1, 17" */
    double result;                          /* the return value */
    long long startUs;                      /* SPSimGetClockUs() when the call began */
    long long durationUs;                   /* until it returned; -1 while it runs */
} SPSimTraceEntry;

/* Copies the oldest min(capacity, total) entries, in call order, and returns the total number
 * of entries held (the trace keeps the latest 65536 calls). entries may be NULL with capacity 0. */
SP_API int SPSimGetTrace(SPSimTraceEntry* entries, int capacity);
SP_API void SPSimClearTrace(void);

/* ---- reference data ---- */

/* The spectral irradiance of a scene at a wavelength, in uW/(cm^2 nm), with the current
 * parameters (intensity multiplier, lamp temperature, ...), as the devices see it; for the
 * absorber at its concentration at this moment. Returns 0 for an unknown scene. */
SP_API int SPSimSceneIrradiance(const char* scene, double wavelengthNm, double* irradiance);

/* Writes a reference file in the program's spectrum-file format: "lamp" (the standard-lamp file
 * of the default lamp scene, irradiance in uW/(cm^2 nm)) or "whiteboard" (the white board's
 * reflectivity as a fraction). The content depends on nothing but the kind. */
SP_API int SPSimWriteDataFile(const char* kind, const char* path);

#ifdef __cplusplus
}
#endif
