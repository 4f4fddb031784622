/*
 * Checks how a sequence lays its parts and callbacks on one timeline and plays them. Parts are
 * ordinary tweens handed over before they start; from then on the sequence decides when they read
 * their start, move, pause and end. Most tests compare a journal of notes, many stamped with the
 * rig's time. That time is the end of the current frame, so a callback at position 0 is noted at
 * the first frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tween/TweenTestSupport.h"

using namespace rg;
using rgtest::TweenRig;
using Journal = std::vector<std::string>;

TEST(TweenSequence, AppendJoinInsertIntervalsAndCallbacksRunInOrderAtTheirTimes) {
    TweenRig rig;
    float a = 0, b = 0, c = 0;
    // Makes a tween that notes its own start and end, so the journal shows when the sequence
    // enters and leaves each part.
    auto part = [&](float& v, float duration, const std::string& name) {
        return rig.Linear(v, 1, duration)
            .OnStart(rig.NoteAt(name + ".start"))
            .OnComplete(rig.NoteAt(name + ".end"));
    };
    Sequence seq = rig.tweens.NewSequence()
                       .AppendCallback(rig.NoteAt("first"))
                       .Append(part(a, 1, "A"))   // 0 .. 1
                       .Join(part(b, 0.5f, "B"))  // beside A: 0 .. 0.5
                       .AppendInterval(0.5f)      // the end moves to 1.5
                       .AppendCallback(rig.NoteAt("afterWait"))
                       .Append(part(c, 0.5f, "C"))  // 1.5 .. 2
                       .InsertCallback(0.75f, rig.NoteAt("inserted"))
                       .PrependInterval(0.25f)  // everything 0.25 later
                       .OnComplete(rig.NoteAt("seq.end"));
    // 1 for A, 0.5 of waiting, 0.5 for C and the 0.25 put in front. B adds nothing because it ends
    // before A does.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    // 0.5 s in, A and B have both run for 0.25 s: a quarter of A's 1 s and half of B's 0.5 s.
    rig.Step(0.125f, 4);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0);
    // Steps of 0.125 have no rounding error in binary floats, so frames land right on the part
    // boundaries and the stamps can be compared as text.
    rig.StepUntil(0.125f, [&] { return !seq.IsActive(); });
    EXPECT_EQ(rig.journal,
              (Journal{"first@250", "A.start@250", "B.start@250", "B.end@750", "inserted@1000", "A.end@1250",
                       "afterWait@1750", "C.start@1750", "C.end@2250", "seq.end@2250"}));
    EXPECT_FLOAT_EQ(rig.time, 2.25f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST(TweenSequence, APartReadsItsStartWhenTheSequenceReachesIt) {
    TweenRig rig;
    float x = 0;
    Tween part = rig.Linear(x, 10, 1);
    rig.tweens.NewSequence().AppendInterval(1).Append(part);
    rig.Step(0.5f);
    x = 5;  // the part has not been reached: it will start from here
    // This frame reaches the part at 1 s, where it reads 5. Half of its duration later it is
    // midway from 5 to 10, at 7.5; a start read at creation would have given 5.
    rig.Step(0.5f);
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST(TweenSequence, PartsAreDrivenByTheSequenceNotOnTheirOwn) {
    TweenRig rig;
    float x = 0;
    Tween part = rig.Linear(x, 1, 1).SetId("Part").SetDelay(0.5f);
    // The two delays count differently: the part's 0.5 belongs to the timeline, while the
    // sequence's own 1 comes before it and is not in Duration.
    Sequence seq = rig.tweens.NewSequence().Append(part).SetDelay(1).SetId("Seq");
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);   // the part's delay is part of its span
    EXPECT_EQ(rig.tweens.Count("Part"), 0);  // parts go with their sequence
    EXPECT_EQ(rig.tweens.Count("Seq"), 1);
    part.Pause();  // ignored: the sequence decides
    rig.Step(1.25f);
    EXPECT_FLOAT_EQ(x, 0);  // sequence delay 1 + part delay 0.5 not yet over
    // At 1.75 s the sequence is 0.75 in, and the part is 0.25 past its own delay.
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_TRUE(part.IsPlaying());
}

TEST(TweenSequence, TheSequenceIdPausesAndKillsEveryPart) {
    TweenRig rig;
    float x = 0, y = 0;
    Tween p1 = rig.Linear(x, 1, 1).OnComplete(rig.Note("p1.end"));
    Tween p2 = rig.Linear(y, 1, 1);
    Sequence seq =
        rig.tweens.NewSequence().Append(p1).Join(p2).SetId("DelayNextWave").OnKill(rig.Note("seq.kill"));
    rig.Step(0.25f);
    rig.tweens.Pause("DelayNextWave");
    // The part has no id and was not addressed itself; it reads as paused because its sequence is.
    EXPECT_FALSE(p1.IsPlaying());
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    rig.tweens.Play("DelayNextWave");
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // A plain kill takes the parts along without completing them, so "p1.end" is not noted and
    // both values stay where they were.
    rig.tweens.Kill("DelayNextWave");
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(p1.IsActive());
    EXPECT_FALSE(p2.IsActive());
    rig.Step(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(rig.journal, (Journal{"seq.kill"}));
}

TEST(TweenSequence, KillWithCompleteRunsTheRestOfTheTimeline) {
    TweenRig rig;
    float x = 0;
    Sequence seq = rig.tweens.NewSequence()
                       .AppendInterval(1)
                       .AppendCallback(rig.Note("cb"))
                       .Append(rig.Linear(x, 3, 1))
                       .OnComplete(rig.Note("end"));
    rig.Step(0.5f);
    // Called during the interval, before the callback and the tween were reached. Completing must
    // still run both on the way to the end, in timeline order.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_EQ(rig.journal, (Journal{"cb", "end"}));
}

// With Restart the frame at 1 s ends one loop and begins the next, so x already reads 0 and
// "begin" follows "step". With Yoyo x reads 1 there, "end" is not repeated at the turn, and
// "begin" runs again when the way back reaches position 0.
TEST(TweenSequence, LoopsReplayThePartsAndTheirCallbacks) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // after each 0.25 s step
        Journal journal;
    };
    const Case cases[] = {
        {LoopType::Restart,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1},
         {"begin@250", "end@1000", "step@1000", "begin@1000", "end@2000", "step@2000", "done@2000"}},
        {LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0},
         {"begin@250", "end@1000", "step@1000", "begin@2000", "step@2000", "done@2000"}},
    };
    for (const Case& c : cases) {
        TweenRig rig;
        float x = 0;
        rig.tweens.NewSequence()
            .AppendCallback(rig.NoteAt("begin"))
            .Append(rig.Linear(x, 1, 1))
            .AppendCallback(rig.NoteAt("end"))
            .SetLoops(2, c.type)
            .OnStepComplete(rig.NoteAt("step"))
            .OnComplete(rig.NoteAt("done"));
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            rig.Step(0.25f);
            seen.push_back(x);
        }
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type);
        EXPECT_EQ(rig.journal, c.journal) << static_cast<int>(c.type);
    }
}

TEST(TweenSequence, NestedSequencesAndEndlessSequencesOfIntervalAndCallback) {
    TweenRig rig;
    float x = 0;
    Sequence inner =
        rig.tweens.NewSequence().Append(rig.Linear(x, 1, 0.5f)).AppendCallback(rig.NoteAt("inner"));
    rig.tweens.NewSequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .AppendCallback(rig.NoteAt("outer"))
        .SetDelay(0.5f);
    // The game's repeating timers: an interval then a callback, forever.
    Sequence timer =
        rig.tweens.NewSequence().AppendInterval(0.75f).AppendCallback(rig.NoteAt("tick")).SetLoops(-1);
    // Three seconds in all. The nested part ends at 0.5 delay + 0.5 interval + 0.5 = 1.5 s, and
    // the timer ticks every 0.75 s. At 1.5 s both are due, and the outer sequence, made before the
    // timer, notes first.
    rig.Step(0.25f, 12);
    EXPECT_EQ(rig.journal,
              (Journal{"tick@750", "inner@1500", "outer@1500", "tick@1500", "tick@2250", "tick@3000"}));
    EXPECT_EQ(x, 1);
    EXPECT_TRUE(timer.IsActive());
}

TEST(TweenSequence, ACallbackMayKillItsOwnSequence) {
    TweenRig rig;
    float x = 0;
    // Created in a statement of its own so that the callback below can capture a valid handle by
    // value.
    Sequence seq = rig.tweens.NewSequence();
    seq.AppendCallback([seq] { seq.Kill(); }).Append(rig.Linear(x, 1, 1)).OnKill(rig.Note("kill"));
    // The callback at position 0 kills the sequence in the first frame, so the tween after it must
    // not move, and the three frames that follow must add no second "kill".
    rig.Step(0.5f, 4);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(rig.journal, (Journal{"kill"}));
}

// A refused part changes nothing but the log: the started sequence keeps its length of 1, the new
// one stays empty at 0, and each refusal gives one warning.
TEST(TweenSequence, PartsCannotBeAddedOnceItRunsNorTakenFromElsewhere) {
    TweenRig rig;
    // Must exist before the refused calls, since it counts the warnings they log.
    LogCapture log;
    float x = 0, y = 0;
    Tween running = rig.Linear(y, 1, 1);
    Sequence seq = rig.tweens.NewSequence().Append(rig.Linear(x, 1, 1));
    rig.Step(0.25f);
    seq.Append(rig.Linear(x, 5, 1));                            // the sequence has started
    Sequence other = rig.tweens.NewSequence().Append(running);  // the tween has started on its own
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // The refused tween was not taken over and runs on by itself, at 0.5 after two frames.
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}
