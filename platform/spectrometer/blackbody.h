#pragma once

// Planck's law in the form the program uses for its blackbody calibration, so that a lamp scene
// and the program's relative calibration agree exactly: with l the wavelength in cm,
// (3.741844e-12 / l^5) / (2.71828^(1.438833 / (l T)) - 1). The base is the constant 2.71828, as
// in the program, not e.
[[nodiscard]] double PlanckRadiance(double temperatureK, double wavelengthNm);

// The wavelength of the blackbody maximum, 2898 / T * 1000 nm (Wien's law as the program has it).
[[nodiscard]] double WienPeakNm(double temperatureK);
