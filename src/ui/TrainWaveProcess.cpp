/*
 * Shows the level as a row of segments, one per wave with a checkpoint segment between stations,
 * and an arrow at the current one. SetUp builds the list from the level data and marks the first
 * segment as playing; each NextPoint then marks one passed, starts the next and slides the arrow
 * on. waveUIs holds the state and the views are redrawn from it by index, so the progress is kept
 * even when no parent is set.
 */
#include "ui/TrainWaveProcess.h"

#include "level/LevelManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/World.h"

namespace rg {

const char* TrainWaveProcess::SpriteOf(Segment::State state) {
    switch (state) {
        case Segment::State::Passed:
            return "wave_passed";
        case Segment::State::Playing:
            return "wave_playing";
        case Segment::State::NotPassed:
            break;
    }
    return "wave_notpass";
}

void TrainWaveProcess::SetUp() {
    waveUIs.clear();
    currentPoint = 0;
    LevelManager* level = LevelManager::Instance();
    if (level && level->currentData) {
        bool first = true;
        const LevelData& table = *level->levelData;
        for (const CheckpointStation& cp : table.checkpointStations(*level->currentData)) {
            // A checkpoint goes between stations, never before the first: stations of 3 and 2
            // waves give 3 + 1 + 2 = 6 segments.
            if (!first) waveUIs.push_back({true, false});
            first = false;
            for (const Wave& wave : table.waves(cp))
                waveUIs.push_back({false, table.HasBoss(wave)});
        }
    }
    // A level without waves, or no level at all, leaves the list empty, and the arrow is then not
    // placed.
    if (!waveUIs.empty()) waveUIs[0].state = Segment::State::Playing;
    if (!parent) return;
    // Views are reused between levels, so those beyond the new count must not stay visible.
    for (auto& v : segmentViews)
        if (v) v->gameObject().SetActive(false);
    for (size_t i = 0; i < waveUIs.size(); ++i)
        ShowSegment(i);
    if (rect) {
        Vec2 size = rect->sizeDelta();
        // Each segment adds 40 to the width, less 20 once: six segments make originSize + 220. The
        // height is kept.
        rect->SetSizeDelta({originSize + 40.0f * static_cast<float>(waveUIs.size()) - 20.0f, size.y});
    }
    PlaceArrow(false);
}

void TrainWaveProcess::ShowSegment(size_t index) {
    // Segment and icon views are added in pairs, so one index serves both lists. They are created
    // once and restyled below on each call.
    while (segmentViews.size() <= index) {
        GameObject* o = world().CreateObject("WaveUI", &parent->transform());
        Image* img = o->AddComponent<Image>();
        img->raycastTarget = false;
        RectTransform* r = RectTransform::Of(*o);
        r->SetLayout({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {30, waveHeight});
        GameObject* iconObject = world().CreateObject("CheckpointOrBoss", &o->transform());
        Image* icon = iconObject->AddComponent<Image>();
        icon->raycastTarget = false;
        RectTransform::Of(*iconObject)->SetSizeDelta({26, 26});
        segmentViews.emplace_back(img);
        iconViews.emplace_back(icon);
    }
    const Segment& s = waveUIs[index];
    Image* img = segmentViews[index].get();
    img->gameObject().SetActive(true);
    img->SetSprite(SpriteOf(s.state));
    RectTransform& r = img->rectTransform();
    // Size, sprite and icon are all set again because a reused view may have shown the other kind
    // of segment.
    r.SetSizeDelta({30, s.isCheckpoint ? checkpointHeight : waveHeight});
    r.SetAnchoredPosition({SegmentX(static_cast<int>(index)), 0});
    Image* icon = iconViews[index].get();
    bool hasIcon = s.isCheckpoint || s.hasBoss;
    icon->gameObject().SetActive(hasIcon);
    if (hasIcon) icon->SetSprite(s.isCheckpoint ? "icon_thunder" : "icon_boss");
}

void TrainWaveProcess::PlaceArrow(bool animate) {
    if (!arrow || waveUIs.empty()) return;
    RectTransform* a = arrow->gameObject().GetComponent<RectTransform>();
    if (!a) return;
    // currentPoint must be a valid index here; NextPoint returns before this call once the row is
    // finished.
    float x = SegmentX(currentPoint);
    // SetUp jumps the arrow straight to its place, while NextPoint slides it there.
    if (!animate) {
        a->SetAnchoredPosition({x, a->anchoredPosition().y});
        arrow->Play("Idle");
        return;
    }
    arrow->Play("Move");
    Animator* anim = arrow.get();
    world()
        .tweens()
        .To([a] { return a->anchoredPosition().x; },
            [a](float v) {
                a->SetAnchoredPosition({v, a->anchoredPosition().y});
            },
            x, arrowMoveDur)
        .SetEase(Ease::Linear)
        .SetLink(life())
        .OnComplete([anim] { anim->Play("Idle"); });
}

void TrainWaveProcess::NextPoint() {
    // currentPoint equal to the segment count means that everything is passed, and further calls
    // change nothing.
    if (currentPoint >= static_cast<int>(waveUIs.size())) return;
    waveUIs[static_cast<size_t>(currentPoint)].state = Segment::State::Passed;
    if (parent) ShowSegment(static_cast<size_t>(currentPoint));
    ++currentPoint;
    // After the last segment there is none to play, so the arrow stays where it is.
    if (currentPoint >= static_cast<int>(waveUIs.size())) return;
    waveUIs[static_cast<size_t>(currentPoint)].state = Segment::State::Playing;
    if (parent) ShowSegment(static_cast<size_t>(currentPoint));
    PlaceArrow(true);
}

}  // namespace rg
