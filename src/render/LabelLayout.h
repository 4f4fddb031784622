#pragma once
#include <cstddef>
#include <vector>

namespace rg {

// A floating text's box on the screen: its centre and size in pixels, y down.
struct LabelBox {
    float x = 0, y = 0, w = 0, h = 0;
    float top() const { return y - h / 2; }
    float bottom() const { return y + h / 2; }
};

// Closer than `gap` pixels above or below, or beside closer than `besideShare` of the taller one's height
// (numbers side by side with no room between read as one).
inline bool Overlap(const LabelBox& a, const LabelBox& b, float gap, float besideShare) {
    const float gapX = besideShare * (a.h > b.h ? a.h : b.h);
    return a.x - a.w / 2 < b.x + b.w / 2 + gapX && b.x - b.w / 2 < a.x + a.w / 2 + gapX &&
           a.top() < b.bottom() + gap && b.top() < a.bottom() + gap;
}

// Where to draw texts whose own positions overlap: in the given order (the oldest first), each box keeps
// its place unless it overlaps one placed before it, and then rises just above that one, as often as it
// takes. Only the drawing moves; the texts' objects stay where the game put them. Returns each box's
// drawn centre y.
inline std::vector<float> LiftApart(const std::vector<LabelBox>& boxes, float gap, float besideShare) {
    std::vector<LabelBox> placed;
    placed.reserve(boxes.size());
    std::vector<float> ys;
    ys.reserve(boxes.size());
    for (LabelBox box : boxes) {
        // Each rise clears one placed box and never comes back down, so it ends within `placed` rises.
        for (size_t tries = 0; tries <= placed.size(); ++tries) {
            const LabelBox* hit = nullptr;
            for (const LabelBox& p : placed)
                if (Overlap(box, p, gap, besideShare) && (!hit || p.top() < hit->top())) hit = &p;
            if (!hit) break;
            box.y = hit->top() - gap - box.h / 2;
        }
        placed.push_back(box);
        ys.push_back(box.y);
    }
    return ys;
}

}  // namespace rg
