#pragma once

#include "settings/LineColor.h"

#include <optional>
#include <string>

namespace crv {

// Horizontal placement of a text inside its rectangle. The text starts at the
// rectangle's top edge and is not clipped to it.
enum TextFormat : int {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
};

// A solid pen; width in logical units.
struct CanvasPen {
    LineColor color{0, 0, 0};
    int width = 1;
    friend bool operator==(const CanvasPen&, const CanvasPen&) = default;
};

// A solid brush.
struct CanvasBrush {
    LineColor color{255, 255, 255};
    friend bool operator==(const CanvasBrush&, const CanvasBrush&) = default;
};

// Size of a measured text in logical units (both positive).
struct TextExtent {
    int width = 0;
    int height = 0;
};

// A rectangle in logical units, edges included (y up, so top >= bottom).
struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// A drawing surface in logical units of 0.01 inch: x grows to the right from the
// left edge, y grows upwards from the top edge (every visible point has y <= 0).
// Like a device context it keeps a current pen, brush and text colour; a new canvas
// has a black pen of width 1, a white brush, black text, no clip and no smoothing.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Make the pen/brush current; returns the one it replaces so callers can restore it.
    virtual CanvasPen SelectPen(const CanvasPen& pen);
    virtual CanvasBrush SelectBrush(const CanvasBrush& brush);
    const CanvasPen& CurrentPen() const { return m_pen; }
    const CanvasBrush& CurrentBrush() const { return m_brush; }
    // The colour of later texts; returns the one it replaces.
    virtual LineColor SelectTextColor(LineColor color);
    const LineColor& CurrentTextColor() const { return m_textColor; }
    // Whether later lines and rectangles are drawn smoothed (antialiased); returns
    // the previous setting. Drawing only: no coordinate changes.
    virtual bool SelectAntialiasing(bool on);
    bool IsAntialiased() const { return m_antialiased; }
    // Keeps every later drawing inside the rectangle, or lifts that limit with
    // nullopt; returns the clip it replaces.
    virtual std::optional<CanvasRect> SelectClip(const std::optional<CanvasRect>& clip);
    const std::optional<CanvasRect>& CurrentClip() const { return m_clip; }

    // A line from (x1, y1) to (x2, y2) with the current pen. The end point itself is
    // not part of the line, so a line of length zero shows nothing.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Text in the current text colour in the rectangle, placed by format (a TextFormat).
    virtual void Text(const std::string& text, int left, int top, int right, int bottom, int format) = 0;
    // A rectangle: outline with the current pen, interior with the current brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // The extent a single-line text takes in the canvas's font.
    virtual TextExtent MeasureText(const std::string& text) const = 0;
    // Whether everything lands on whole device pixels, unscaled and unsmoothed (a
    // screen or an image): then what a later opaque drawing covers pixel for pixel
    // need not be drawn first. Not on a printer, a recording or a scaled painter.
    virtual bool CoversWholePixels() const { return false; }

protected:
    CanvasPen m_pen;
    CanvasBrush m_brush;
    std::optional<CanvasRect> m_clip;
    LineColor m_textColor{0, 0, 0};
    bool m_antialiased = false;
};

} // namespace crv
