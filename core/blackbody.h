#pragma once

// Planck's law as the program computes it wherever it needs a blackbody (the relative irradiance
// calibration, the colour rendering index's reference illuminant): with l the wavelength in cm,
// (3.741844e-12 / l^5) / (2.71828^(1.438833 / (l T)) - 1). The power is taken of the constant
// 2.71828, not of e: stored calibrations and reference values were made with it. Pure; any thread.
double BlackbodyRadiance(double temperatureK, double wavelengthNm);
