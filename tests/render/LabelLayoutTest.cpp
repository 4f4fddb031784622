#include <gtest/gtest.h>

#include "render/LabelLayout.h"

using namespace rg;

namespace {

constexpr float kBeside = 0.5f;  // room beside a text: half its height

// No two drawn boxes overlap.
void ExpectApart(const std::vector<LabelBox>& boxes, const std::vector<float>& ys, float gap) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            LabelBox a = boxes[i], b = boxes[j];
            a.y = ys[i];
            b.y = ys[j];
            EXPECT_FALSE(Overlap(a, b, gap - 0.01f, kBeside - 0.01f)) << "boxes " << i << " and " << j;
        }
}

}  // namespace

// Damage numbers landing together: the oldest keeps its place, the others are drawn stacked above it,
// each just clear of the one below; numbers side by side need room between them ("-7-8" reads as one);
// numbers clear of each other stay where the game put them.
TEST(LabelLayout, OverlappingTextsAreLiftedApartAndTheOthersStay) {
    struct Case {
        const char* what;
        std::vector<LabelBox> boxes;
        std::vector<float> ys;
    };
    const float gap = 2;
    const Case cases[] = {
        {"apart", {{100, 100, 40, 20}, {200, 100, 40, 20}, {100, 40, 40, 20}}, {100, 100, 40}},
        {"three on one spot", {{100, 100, 40, 20}, {100, 100, 40, 20}, {100, 100, 40, 20}}, {100, 78, 56}},
        {"side by side, touching", {{100, 100, 40, 20}, {130, 105, 40, 20}}, {100, 78}},
        {"side by side, too little room between", {{100, 100, 40, 20}, {145, 100, 40, 20}}, {100, 78}},
        {"side by side, room enough", {{100, 100, 40, 20}, {151, 100, 40, 20}}, {100, 100}},
        {"two columns side by side",
         {{100, 100, 40, 20}, {300, 78, 40, 20}, {100, 100, 40, 20}, {300, 78, 40, 20}},
         {100, 78, 78, 56}},
        {"a narrow one clears a wide one", {{100, 100, 200, 30}, {150, 100, 20, 10}}, {100, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> ys = LiftApart(c.boxes, gap, kBeside);
        ASSERT_EQ(ys.size(), c.ys.size());
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_FLOAT_EQ(ys[i], c.ys[i]) << "box " << i;
        ExpectApart(c.boxes, ys, gap);
    }
}

// A burst of forty numbers on nearly the same spot ends as a readable column: none overlaps another.
TEST(LabelLayout, ABurstOfNumbersEndsAsAColumn) {
    std::vector<LabelBox> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back({500 + static_cast<float>(i % 5) * 7, 300 - static_cast<float>(i % 3) * 4, 36, 22});
    ExpectApart(boxes, LiftApart(boxes, 2, kBeside), 2);
}
