#pragma once

#include "graph/Canvas.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace crv {
// For readable test failures.
inline void PrintTo(const CanvasRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
} // namespace crv

// One drawing call seen by a RecordingCanvas, with the pen, brush and clip that were
// current when it was made.
struct CanvasCall {
    enum Kind { kLine, kText, kRectangle };
    Kind kind = kLine;
    // Line: x1, y1, x2, y2. Text and rectangle: left, top, right, bottom.
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    std::string text;
    int format = 0;
    crv::CanvasPen pen;
    crv::CanvasBrush brush;
    std::optional<crv::CanvasRect> clip;
    crv::LineColor textColor{0, 0, 0};
    bool antialiased = false;
};

// A canvas that records every call, for tests of what a graph draws and where.
// Texts measure 8 units per character and 16 units high.
class RecordingCanvas : public crv::Canvas {
public:
    void Line(int x1, int y1, int x2, int y2) override { Record(CanvasCall::kLine, x1, y1, x2, y2); }
    void Text(const std::string& text, int left, int top, int right, int bottom, int format) override
    {
        Record(CanvasCall::kText, left, top, right, bottom);
        calls.back().text = text;
        calls.back().format = format;
    }
    void Rectangle(int left, int top, int right, int bottom) override
    {
        Record(CanvasCall::kRectangle, left, top, right, bottom);
    }
    crv::TextExtent MeasureText(const std::string& text) const override
    {
        return {static_cast<int>(text.size()) * 8, 16};
    }

    std::vector<CanvasCall> calls;

private:
    void Record(CanvasCall::Kind kind, int a, int b, int c, int d)
    {
        CanvasCall call;
        call.kind = kind;
        call.a = a;
        call.b = b;
        call.c = c;
        call.d = d;
        call.pen = m_pen;
        call.brush = m_brush;
        call.clip = m_clip;
        call.textColor = m_textColor;
        call.antialiased = m_antialiased;
        calls.push_back(call);
    }
};
