#pragma once

// The control panel's block of acquisition values, copied whole by the main frame, the device
// manager, the irradiance calibration, the views and the wizard pages (the order and the width
// of the fields are fixed). The values here are those the panel starts with; the nonlinearity
// flag is set from config.ini when the panel is built.
struct AcquisitionSettings {
  int nIntegrationTime = 4000;  // µs
  int nBoxcar = 1;              // points
  int nAverage = 1;             // scans
  int nTriggerMode = 0;         // a TriggerMode value once the trigger list has been used
  int nBlackbodyTemp = 2800;    // K
  int nBlackbodyIntensity = 100;  // %
  int nColorTemp = 2800;        // K
  int nBaselineOffset = 0;      // %
  int bShowPeak = 0;
  int bShowFwhm = 0;
  int bShowCwl = 0;
  int bRemoveBackground = 0;
  int nTimeUnit = 0;            // 0 ms, 1 s, 2 µs
  int nPulseHigh = 10;          // ms
  int nPulseLow = 10;           // ms
  int nPulseCount = 1;
  int nPulseFlag = 1;
  int bNonlinearCorrection = 0;
};
static_assert(sizeof(AcquisitionSettings) == 18 * sizeof(int));
