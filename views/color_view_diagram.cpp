// The chromaticity diagram of the colour view (CColorView): the spectral locus closed by the
// purple line, filled with the approximate colour of each chromaticity, its axes with their
// ticks, the title, the white point and the measured point with its line to the locus. A
// measured point outside x 0 .. 0.8, y 0 .. 0.9 gets the picture of the locus only.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/window.h>

#include "core/color_calculator.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/color_view.h"

namespace {

constexpr int kPointRadiusPx = 3;
constexpr int kTickLabelGapPx = 5;
constexpr int kTitleGapPx = 30;
constexpr int kTitleOverhangPx = 10;
constexpr double kTickReach = -0.01;
const wxColour kOutlineColour(64, 64, 64);
const wxColour kEndLineColour(128, 128, 128);

// The pixel of a chromaticity, off the diagram for one that is not a number.
DiagramPoint PixelOf(double x, double y, const ViewRect& rect) {
  return ChromaticityToPixel(x, y, rect).value_or(DiagramPoint{-1, -1});
}

wxPoint At(double x, double y, const ViewRect& rect) {
  const DiagramPoint p = PixelOf(x, y, rect);
  return {p.x, p.y};
}

}  // namespace

const wxBitmap& CColorView::LocusFill() {
  const ViewRect& rect = m_rcDiagram;
  if (m_locusFill.IsOk() && m_locusFill.GetWidth() == rect.width && m_locusFill.GetHeight() == rect.height)
    return m_locusFill;
  wxImage image(rect.width, rect.height);
  const wxColour back = GetViewWindow()->GetBackgroundColour();
  image.SetRGB(wxRect(0, 0, rect.width, rect.height), back.Red(), back.Green(), back.Blue());
  image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  std::fill(alpha, alpha + static_cast<std::ptrdiff_t>(rect.width) * rect.height, 0);
  for (int row = 0; row < rect.height; ++row) {
    const std::vector<double> crossings = m_locusRegion.RowCrossings(rect.y + row + 0.5);
    const double y = kDiagramYSpan - (row + 0.5) * kDiagramYSpan / rect.height;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)) - rect.x);
      const int to = std::min(rect.width - 1, static_cast<int>(std::floor(crossings[k + 1] - 0.5)) - rect.x);
      for (int column = from; column <= to; ++column) {
        const double x = (column + 0.5) * kDiagramXSpan / rect.width;
        const DiagramColor c = ApproximateSrgb(x, y);
        image.SetRGB(column, row, c.r, c.g, c.b);
        alpha[static_cast<std::ptrdiff_t>(row) * rect.width + column] = 255;
      }
    }
  }
  m_locusFill = wxBitmap(image);
  return m_locusFill;
}

void CColorView::DrawDiagram(wxDC& dc) {
  const ViewRect& rect = m_rcDiagram;
  m_markedPoint.reset();
  if (rect.width < 2 || rect.height < 2) return;
  dc.SetFont(GetViewWindow()->GetFont());
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // The picture: the filled locus and its outline (the closing edge is the purple line).
  dc.DrawBitmap(LocusFill(), rect.x, rect.y, true);
  std::vector<wxPoint> outline;
  for (const DiagramPoint& p : m_locusRegion.Corners()) outline.emplace_back(p.x, p.y);
  if (outline.size() >= 3) {
    dc.SetPen(wxPen(kOutlineColour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawPolygon(static_cast<int>(outline.size()), outline.data());
  }
  // A measured point far outside the diagram (or not a number) leaves the picture alone.
  const DiagramMarks marks = MarksOf();
  if (!marks.markable) return;

  // The axes one pixel outside the rectangle, with their ticks and labels.
  dc.SetPen(*wxBLACK_PEN);
  const int axisY = rect.y + rect.height + 1;
  const int axisX = rect.x - 1;
  dc.DrawLine(axisX, axisY, At(kDiagramXLimit, 0.0, rect).x, axisY);
  dc.DrawLine(axisX, axisY, axisX, At(0.0, kDiagramYLimit, rect).y);
  for (int step = 0; step <= 4; ++step) {
    const double x = 0.2 * step;
    const wxPoint tick = At(x, kTickReach, rect);
    dc.DrawLine(tick.x, tick.y, tick.x, axisY);
    const wxString label = ToWx(platform::FormatW(L"%.1f", x));
    const wxSize size = dc.GetTextExtent(label);
    dc.DrawText(label, tick.x - size.GetWidth() / 2, tick.y + kTickLabelGapPx);
  }
  for (int step = 1; step <= 9; ++step) {
    const double y = 0.1 * step;
    const wxPoint tick = At(kTickReach, y, rect);
    dc.DrawLine(tick.x, tick.y, axisX, tick.y);
    const wxString label = ToWx(platform::FormatW(L"%.1f", y));
    const wxSize size = dc.GetTextExtent(label);
    dc.DrawText(label, tick.x - size.GetWidth() - kTickLabelGapPx, tick.y - size.GetHeight() / 2);
  }
  const wxString title = ToWx(LoadResString(IDS_CHROMATICITY_DIAGRAM));
  const wxSize titleSize = dc.GetTextExtent(title);
  dc.DrawLabel(title,
               wxRect(rect.x - kTitleOverhangPx, rect.y - kTitleGapPx - titleSize.GetHeight(),
                      rect.width + 2 * kTitleOverhangPx, titleSize.GetHeight()),
               wxALIGN_CENTER);

  // The white point and the measured point.
  if (!marks.measured) return;
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawCircle(wxPoint(marks.white.x, marks.white.y), kPointRadiusPx);
  if (!marks.point) return;
  const wxPoint pointAt(marks.point->x, marks.point->y);
  dc.DrawCircle(pointAt, kPointRadiusPx);
  m_markedPoint = marks.point;
  if (!marks.end) return;
  const wxPoint whiteAt(marks.white.x, marks.white.y);
  const wxPoint endAt(marks.end->x, marks.end->y);
  // Normally the line runs from the white point through the point to the locus; for a
  // complementary wavelength from the point through the white point.
  const wxPoint& first = marks.complementary ? pointAt : whiteAt;
  const wxPoint& second = marks.complementary ? whiteAt : pointAt;
  dc.DrawLine(first, second);
  dc.SetPen(wxPen(kEndLineColour, 1));
  dc.DrawLine(second, endAt);
}

CColorView::DiagramMarks CColorView::MarksOf() const {
  DiagramMarks marks;
  const ViewRect& rect = m_rcDiagram;
  marks.rect = rect;
  marks.measured = m_result.m_bValid;
  marks.markable = !marks.measured || IsMarkableChromaticity(m_result.m_dx, m_result.m_dy);
  if (!marks.measured || !marks.markable) return marks;
  const cie::Chromaticity white{m_engine.Calculator().WhiteX(), m_engine.Calculator().WhiteY()};
  marks.white = PixelOf(white.x, white.y, rect);
  const std::optional<DiagramPoint> point = ChromaticityToPixel(m_result.m_dx, m_result.m_dy, rect);
  if (!point || !m_locusRegion.Contains(*point)) return marks;
  marks.point = point;
  marks.complementary = m_result.m_bComplementary;
  const std::optional<cie::Chromaticity> end =
      LocusEndPoint(white, {m_result.m_dx, m_result.m_dy}, m_result.m_dDominantWavelength);
  if (end) marks.end = PixelOf(end->x, end->y, rect);
  return marks;
}
