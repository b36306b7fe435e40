#pragma once

class CChartCanvas;

// Something drawn at one point of a serie (a marker or a note), owned by the serie and drawn
// after all series, clipped to the plot. User-interface thread only.
class CChartPointObject {
public:
    virtual ~CChartPointObject() = default;
    virtual void Draw(CChartCanvas& canvas, unsigned pointIndex) = 0;
};
