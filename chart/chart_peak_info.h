#pragma once

#include <string>

// One peak as the chart draws it: numbered marker, FWHM bar, wavelength label and a row of the
// peak table. The views fill the chart's peak list from their peak search; a list ends at the
// first record whose m_nPixel is 0.
struct ChartPeakInfo {
    int m_nPixel = 0;          // index of the peak's sample in the searched arrays; 0 ends the list
    double m_dLevel = 0.0;     // half-height level, the height of the FWHM bar
    double m_dPeakWave = 0.0;  // X of the peak; the marker is placed at the serie's point there
    double m_dCenterWave = 0.0;
    double m_dFwhm = 0.0;
    double m_dLeftWave = 0.0;  // X of the half-height crossing on the lower-index side
    double m_dRightWave = 0.0; // X of the half-height crossing on the higher-index side

    friend bool operator==(const ChartPeakInfo&, const ChartPeakInfo&) = default;
};

// Which peak annotations the chart shows; the views copy them from the acquisition settings.
struct ChartPeakDisplay {
    bool m_bShowPeakValues = false; // wavelength labels over arrows
    bool m_bShowFWHM = false;       // numbered markers, FWHM bars, table with the FWHM column
    bool m_bShowCWL = false;        // numbered markers, table with the centre-wavelength column
    // The unit of the peaks' X values, named in the table, and their decimals in the table and
    // the labels (a view that lists its peaks in µm needs more than two).
    std::wstring m_strUnit = L"nm";
    int m_nDecimals = 2;

    bool IsAnyShown() const { return m_bShowPeakValues || m_bShowFWHM || m_bShowCWL; }
    friend bool operator==(const ChartPeakDisplay&, const ChartPeakDisplay&) = default;
};
