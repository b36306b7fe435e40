#pragma once

// The top of the preview chart's value axis for a connected device: its ADC's full scale
// (2 to the power of its bits) rounded down to a thousand, plus a thousand, so the largest count
// stays in view (16 bits give 66000, 12 bits 5000). None (0) for a bit count outside 1..30,
// which keeps the chart's own range.
int PreviewFullScale(int adBits);
