#pragma once

#include "graph/GraphItem.h"
#include "settings/LineColor.h"

#include <memory>
#include <vector>

namespace crv {
class Canvas;
}

// An owning list of drawables that share one pen colour.
class CGraphLayer {
public:
    explicit CGraphLayer(CLineColor color = {0, 0, 0}, int visible = 0) : m_color(color), m_visible(visible) {}

    void Add(std::unique_ptr<CGraphItem> item) { m_items.push_back(std::move(item)); }
    // Deletes every item.
    void Clear() { m_items.clear(); }
    std::size_t Size() const { return m_items.size(); }
    const CGraphItem& At(std::size_t i) const { return *m_items[i]; }
    CGraphItem& At(std::size_t i) { return *m_items[i]; }

    // Draws every item in order with a solid pen of width 1 in the layer's colour,
    // then restores the canvas's previous pen. The visible flag is not looked at.
    void Draw(crv::Canvas& canvas) const;

    CLineColor m_color;
    int m_visible = 0;

private:
    std::vector<std::unique_ptr<CGraphItem>> m_items;
};
