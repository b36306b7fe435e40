#pragma once

#include <algorithm>
#include <cmath>

// Pixel geometry of the chart: points, sizes and rectangles in device pixels (y grows downwards),
// with the conventions of a window rectangle: right and bottom lie just outside the area.

struct ChartPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartSize {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const ChartSize&, const ChartSize&) = default;
};

struct ChartLineSegment {
    ChartPoint from;
    ChartPoint to;

    friend bool operator==(const ChartLineSegment&, const ChartLineSegment&) = default;
};

struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges inside, right and bottom outside, as a window hit test counts them.
    bool Contains(ChartPoint point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    friend bool operator==(const ChartRect&, const ChartRect&) = default;
};

// The overlap of two rectangles; when they do not overlap, an empty rectangle at the corner
// where the overlap would begin (right not left of left, bottom not above top).
inline ChartRect IntersectRects(const ChartRect& a, const ChartRect& b)
{
    ChartRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline ChartRect UniteRects(const ChartRect& a, const ChartRect& b)
{
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return ChartRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

// The rectangle moved in by `byPx` on every side (out for a negative value).
inline ChartRect InsetRect(const ChartRect& rect, int byPx)
{
    return ChartRect{rect.left + byPx, rect.top + byPx, rect.right - byPx, rect.bottom - byPx};
}

// Largest distance, in pixels, that a mapped value may lie from the axis start. Values further
// out are clamped to it before they become an int: the result stays far outside any plot, so a
// clipped line towards it keeps its direction, and it stays inside what the drawing backends
// hold (cairo keeps coordinates in 24.8 fixed point, about +-8.3 million).
constexpr double kMaxPixelOffset = 4'000'000.0;

// std::floor and std::ceil without a library call (the baseline x86-64 instruction set has no
// rounding instruction), for the per-point loops of drawing: below 2^52 a truncation, moved one
// down (floor) or up (ceil) for a fraction on that side; beyond it, infinities and NaN the value
// is already whole or not a number.
inline double FloorPx(double x)
{
    if (!(std::fabs(x) < 4503599627370496.0)) {
        return x;
    }
    const double truncated = static_cast<double>(static_cast<long long>(x));
    return truncated > x ? truncated - 1.0 : truncated;
}

inline double CeilPx(double x)
{
    if (!(std::fabs(x) < 4503599627370496.0)) {
        return x;
    }
    const double truncated = static_cast<double>(static_cast<long long>(x));
    return truncated < x ? truncated + 1.0 : truncated;
}

// Turns a pixel offset computed in floating point into an int without undefined conversion:
// infinities go to the limit of their sign, NaN to 0.
inline int ClampPixelOffset(double offsetPx)
{
    if (std::isnan(offsetPx)) {
        return 0;
    }
    if (offsetPx > kMaxPixelOffset) {
        return static_cast<int>(kMaxPixelOffset);
    }
    if (offsetPx < -kMaxPixelOffset) {
        return -static_cast<int>(kMaxPixelOffset);
    }
    return static_cast<int>(offsetPx);
}
