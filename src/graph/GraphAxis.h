#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphSegment.h"
#include "graph/GraphTick.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace crv {
class Canvas;
struct ChartLook;
} // namespace crv

// One axis of a graph: the horizontal date axis or the vertical value axis. It owns
// the axis line, the labels (ticks) and one grey grid line per label, all in logical
// units (0.01 inch, y up). The plot area runs from x = left to x = cx - right and
// from y = cy - bottom (its lower edge, where the axes meet) up to y = top.
class CGraphAxis {
public:
    enum Orientation { kHorizontal = 0, kVertical = 1 };

    explicit CGraphAxis(int orientation);

    // Computes the axis line for a drawing area of logical size (cx > 0, cy < 0),
    // then places every label again.
    void Layout(int cx, int cy);
    // Stores the maximum, then places every label again.
    void SetMax(double max);
    // Stores the minimum; labels stay where they are.
    void SetMin(double min);
    // Adds a label at `distance` data units above the axis minimum. Ignored while the
    // maximum is 0 (the axis is not scaled yet). Labels of a `level` above 0 are
    // shown only where every label of their level, and of the levels below it, fits.
    void AddLabel(float distance, const std::string& text, int level = 0);
    // Deletes all ticks and grid lines.
    void ClearLabels();
    // The axis line with the current pen, then each tick and its text, then the grid
    // with its own grey pen. A label whose text would overlap one drawn before it
    // (on the date axis: come within 0.04 inch of it) is left out with its tick and
    // grid line; empty labels keep their grid lines and crowd nothing. Labels of a
    // finer level are left out as a whole level, with every finer one, as soon as
    // one of them would overlap.
    void Draw(crv::Canvas& canvas) const;
    // The same in the colours of a look: axis line and tick marks, texts, grid.
    void Draw(crv::Canvas& canvas, const crv::ChartLook& look) const;
    // Which labels Draw shows, in the order added, for the canvas's text sizes.
    std::vector<bool> ShownLabels(const crv::Canvas& canvas) const;
    // The text Draw writes for a label: with a label room, a number wider than the
    // room is written compactly (15.2M).
    std::string ShownText(const std::string& text, const crv::Canvas& canvas) const;

    // A logarithmic axis places values by their logarithm between min and max (both
    // above 0); a value <= 0 lies one axis length below min. Off by default.
    void SetLogarithmic(bool on)
    {
        m_logarithmic = on;
        UpdateLogFactor();
    }
    bool IsLogarithmic() const { return m_logarithmic; }
    // Logical units from the axis's start to a point `distance` data units above min
    // (negative on the vertical axis, as Scale). 0 while max = min.
    int Offset(double distance) const;
    // The same for a value.
    int OffsetOfValue(double value) const
    {
        if (!m_logarithmic)
            return Offset(value - m_min);
        // Rebuild places every point through here: one logarithm each. The range is
        // log(max) - log(min) as the values' own differences are, so that max lands
        // exactly on the axis's end.
        if (m_logRange == 0)
            return 0;
        if (!(value > 0))
            return -Length();
        return static_cast<int>(Length() * ((std::log(value) - m_logMin) / m_logRange));
    }
    // The value at an offset from the axis's start; min while max = min.
    double ValueAtOffset(int offset) const;

    // Widest value labels in logical units before they are written compactly; 0 for
    // no limit (labels keep their full text).
    void SetLabelRoom(int room) { m_labelRoom = room; }
    int LabelRoom() const { return m_labelRoom; }

    // Margins in 0.01 inch; they take effect at the next Layout.
    void SetTopMargin(int margin) { m_top = -margin; }
    void SetBottomMargin(int margin) { m_bottom = -margin; }
    void SetLeftMargin(int margin) { m_left = margin; }
    void SetRightMargin(int margin) { m_right = margin; }

    // Logical units per data unit (negative on the vertical axis); 0 while max = min.
    // On a logarithmic axis it is the mean over the range.
    float Scale() const;

    int GetOrientation() const { return m_orientation; }
    double GetMax() const { return m_max; }
    double GetMin() const { return m_min; }
    const CGraphSegment& AxisLine() const { return m_line; }
    int Top() const { return m_top; }
    int Left() const { return m_left; }
    int Bottom() const { return m_bottom; }
    int Right() const { return m_right; }
    int Cx() const { return m_cx; }
    int Cy() const { return m_cy; }
    std::size_t TickCount() const { return m_ticks.size(); }
    const CGraphTick& Tick(std::size_t i) const { return *m_ticks[i]; }
    const CGraphLayer& Grid() const { return m_grid; }

private:
    void PlaceLabel(CGraphTick& tick, CGraphSegment& gridLine, int offset) const;
    void ReplaceLabels();
    // The axis length in logical units, signed as Scale.
    int Length() const;
    // Keeps log(min) and log(max) - log(min) for the logarithmic offsets.
    void UpdateLogFactor();

    int m_orientation;
    CGraphSegment m_line;
    int m_top = -40;
    int m_left = 80;
    int m_bottom = -40;
    int m_right = 20;
    int m_cx = 0;
    int m_cy = 0;
    // Doubles: whole numbers as large as the volumes of index histories, and the
    // decimal ranges of small indicator values.
    double m_max = 0;
    double m_min = 0;
    std::vector<std::unique_ptr<CGraphTick>> m_ticks;
    CGraphLayer m_grid;
    bool m_logarithmic = false;
    double m_logMin = 0;
    double m_logRange = 0;
    int m_labelRoom = 0;
};
