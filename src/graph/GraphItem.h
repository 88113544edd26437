#pragma once

namespace crv {
class Canvas;
}

// Base of every drawable object of a graph. Drawables are built once per rebuild
// and drawn on every paint.
class CGraphItem {
public:
    virtual ~CGraphItem() = default;
    virtual void Draw(crv::Canvas& canvas) const = 0;
};
