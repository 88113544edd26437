#include "graph/GraphLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seg {
    int x1, y1, x2, y2;
    bool operator==(const Seg&) const = default;
};

std::vector<Seg> Segments(const CGraphLayer& layer)
{
    std::vector<Seg> segments;
    for (std::size_t i = 0; i < layer.Size(); ++i) {
        const CGraphSegment& s = layer.At(i);
        segments.push_back({s.m_x1, s.m_y1, s.m_x2, s.m_y2});
    }
    return segments;
}

} // namespace

TEST(GraphLayerTest, UprightSegmentsOfOneColumnJoin)
{
    struct Case {
        const char* name;
        std::vector<Seg> added;
        std::vector<Seg> kept;
    };
    const Case cases[] = {
        {"bars of one column", {{5, -100, 5, -60}, {5, -100, 5, -80}, {5, -100, 5, -40}}, {{5, -100, 5, -40}}},
        {"a line down a column", {{5, -50, 5, -60}, {5, -60, 5, -55}, {5, -55, 5, -70}}, {{5, -50, 5, -70}}},
        {"touching ends join", {{5, -10, 5, -20}, {5, -20, 5, -30}}, {{5, -10, 5, -30}}},
        {"apart in one column", {{5, -10, 5, -20}, {5, -25, 5, -30}}, {{5, -10, 5, -20}, {5, -25, 5, -30}}},
        {"next column", {{5, -10, 5, -20}, {6, -10, 6, -20}}, {{5, -10, 5, -20}, {6, -10, 6, -20}}},
        {"after a slanted one", {{4, -10, 5, -20}, {5, -20, 5, -30}}, {{4, -10, 5, -20}, {5, -20, 5, -30}}},
        {"a slanted one after", {{5, -10, 5, -20}, {5, -20, 6, -30}}, {{5, -10, 5, -20}, {5, -20, 6, -30}}},
    };
    for (const Case& c : cases) {
        CGraphLayer layer;
        for (const Seg& s : c.added)
            layer.AddJoined(s.x1, s.y1, s.x2, s.y2);
        EXPECT_EQ(Segments(layer), c.kept) << c.name;
    }
}
