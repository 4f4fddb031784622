/*
 * Loads skeleton definitions from JSON into a SkeletonLibrary and checks both the resulting data
 * and the exact error texts. Loading returns a list of errors, and an empty list means success. A
 * file is taken whole or not at all, so one bad field keeps its valid skeletons out too. Accepted
 * skeletons are handed out as shared pointers to const data, so a later load can replace an entry
 * by name while earlier holders keep what they have.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Json.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonLibrary.h"

using namespace rg;

namespace {

// Built from the source directory, which the build supplies as a macro, so the tests do not depend
// on the directory they are run from.
const std::string kSample =
    std::string(RG_SOURCE_DIR) + "/tests/platform/skeleton/data/sample_skeletons.json";

}  // namespace

TEST(SkeletonLoader, SampleFileLoadsEveryField) {
    SkeletonLibrary library;
    ASSERT_EQ(library.LoadFile(kSample), std::vector<std::string>{});
    EXPECT_EQ(library.names(), (std::vector<std::string>{"Gatlingun", "SpiderCreep"}));

    auto spider = library.Find("SpiderCreep");
    ASSERT_TRUE(spider);
    EXPECT_FLOAT_EQ(spider->defaultMix, 0.1f);
    EXPECT_EQ(spider->skins, (std::vector<std::string>{"default", "red"}));
    ASSERT_TRUE(spider->FindPoint("foot"));
    EXPECT_EQ(spider->FindPoint("foot")->offset, (Vec2{0.4f, -0.3f}));
    const SkeletonClip* move = spider->FindAnimation("Move");
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->duration, 0.8f);
    ASSERT_EQ(move->events.size(), 2u);
    EXPECT_EQ(move->events[0].name, "SoundFoot1") << "events are kept in time order";
    EXPECT_EQ(move->events[1].name, "SoundFoot2");
    const SkeletonEvent* attack = spider->FindAnimation("Attack")->FindEvent("Attack");
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->time, 0.35f);
    EXPECT_EQ(attack->intValue, 2);
    EXPECT_FLOAT_EQ(attack->floatValue, 0.5f);
    EXPECT_EQ(attack->stringValue, "bite");
    EXPECT_TRUE(spider->FindAnimation("Die")->events.empty());

    // The authored mix times reach the state.
    AnimationState state(spider);
    // Mix times have a direction. The file gives Move to Attack its own 0.2, while the way back
    // has no entry and falls to the skeleton's defaultMix of 0.1.
    EXPECT_FLOAT_EQ(state.GetMix(move, spider->FindAnimation("Attack")), 0.2f);
    EXPECT_FLOAT_EQ(state.GetMix(spider->FindAnimation("Attack"), move), 0.1f);
}

TEST(SkeletonLoader, ErrorsNameFileLineAndField) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"missing duration: the line of the animation's object",
         R"({"skeletons": {
  "spider": {
    "animations": {
      "Attack": {
        "events": []
      }
    }
  }
}})",
         {"s.json:4: spider.animations.Attack.duration: required field is missing"}},
        {"negative duration",
         R"({"skeletons": {"spider": {"animations": {
  "Move": {"duration": 0.8},
  "Attack": {
    "duration": -0.5
  }
}}}})",
         {"s.json:4: spider.animations.Attack.duration: must be from 0 to 600 seconds, got -0.5"}},
        {"times and offsets past any playable size",
         R"({"skeletons": {"spider": {"defaultMix": 1e9,
  "mixes": [{"from": "Move", "to": "Move", "duration": 1e12}],
  "points": {"foot": [0.4, 2147483647]},
  "animations": {"Move": {"duration": 1000000}}
}}})",
         {"s.json:1: spider.defaultMix: must be from 0 to 600 seconds, got 1000000000",
          "s.json:4: spider.animations.Move.duration: must be from 0 to 600 seconds, got 1000000",
          "s.json:2: spider.mixes[0].duration: must be from 0 to 600 seconds, got 1e+12",
          "s.json:3: spider.points.foot[1]: must be from -200 to 200 world units, got 2147483647"}},
        {"event time after the end",
         R"({"skeletons": {"spider": {"animations": {
  "Attack": {"duration": 0.5, "events": [
    {"name": "Attack", "time": 0.25},
    {"name": "Late",
     "time": 0.75}
  ]}
}}}})",
         {"s.json:5: spider.animations.Attack.events[1].time: 0.75 is outside the animation's [0, 0.5]"}},
        {"event time before 0",
         R"({"skeletons": {"spider": {"animations": {
  "Attack": {"duration": 0.5, "events": [{"name": "Early", "time": -0.1}]}
}}}})",
         {"s.json:2: spider.animations.Attack.events[0].time: -0.1 is outside the animation's [0, 0.5]"}},
        {"duplicate animation name: the line of the second",
         R"({"skeletons": {"spider": {"animations": {
  "Move": {"duration": 0.8},
  "Attack": {"duration": 0.5},

  "Move": {"duration": 0.9}
}}}})",
         {"s.json:5: spider.animations.Move: duplicate animation name (first defined at line 2)"}},
        {"unknown key in an animation: the line of the key",
         R"({"skeletons": {"spider": {"animations": {
  "Move": {
    "duration": 0.8,
    "loop": true
  }
}}}})",
         {"s.json:4: spider.animations.Move.loop: unknown key (expected one of: duration, events)"}},
        {"unknown keys elsewhere",
         R"({"version": 2, "skeletons": {"spider": {"mix": 0.1, "animations": {
  "Move": {"duration": 0.8, "events": [{"name": "Step", "time": 0.1, "volume": 1}]}
}}}})",
         {"s.json:1: version: unknown key (expected one of: skeletons)",
          "s.json:1: spider.mix: unknown key (expected one of: animations, defaultMix, mixes, skins, points)",
          "s.json:2: spider.animations.Move.events[0].volume: unknown key (expected one of: name, time, int, "
          "float, string)"}},
        {"wrong types",
         R"({"skeletons": {"spider": {"animations": {
  "Move": {"duration": "0.8"},
  "Attack": {"duration": 0.5, "events": [{"name": "", "time": 0.1, "int": 1.5, "string": 3}]}
}}}})",
         {"s.json:2: spider.animations.Move.duration: expected a number, got \"0.8\"",
          "s.json:3: spider.animations.Attack.events[0].name: expected an event name, got \"\"",
          "s.json:3: spider.animations.Attack.events[0].int: expected a whole number, got 1.5",
          "s.json:3: spider.animations.Attack.events[0].string: expected a text, got 3"}},
        {"a mix naming an animation the skeleton does not have",
         R"({"skeletons": {"spider": {
  "mixes": [
    {"from": "Move", "to": "Atack", "duration": 0.2}
  ],
  "animations": {"Move": {"duration": 0.8}, "Attack": {"duration": 0.5}}
}}})",
         {"s.json:3: spider.mixes[0].to: no animation named \"Atack\" in skeleton \"spider\""}},
        {"duplicate skeleton, skins and malformed points",
         R"({"skeletons": {
  "gun": {"animations": {}},
  "gun": {"skins": ["a", "a"], "points": {"muzzle": [1]}, "animations": {}}
}})",
         {"s.json:3: gun: duplicate skeleton name (first defined at line 2)",
          "s.json:3: gun.skins[1]: duplicate skin name \"a\"",
          "s.json:3: gun.points.muzzle: expected an offset [x, y], got a list"}},
        {"missing animations and a non-object skeleton",
         R"({"skeletons": {
  "a": {"defaultMix": -1},
  "b": []
}})",
         {"s.json:2: a.defaultMix: must be from 0 to 600 seconds, got -1",
          "s.json:2: a.animations: required field is missing",
          "s.json:3: b: expected an object, got a list"}},
        {"syntax error",
         "{\"skeletons\": {\n  \"a\": {\"animations\": {}},\n  \"b\" {}\n}}",
         {"s.json:3: syntax: syntax error while parsing object separator - unexpected '{'; expected ':'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonLibrary library;
        // The whole list is compared, so an extra, missing or reordered message fails the case as
        // surely as a wrong text. Each case has a new library, which makes size 0 mean that
        // nothing from this text was stored.
        EXPECT_EQ(library.LoadText(c.text, "s.json"), c.expected);
        EXPECT_EQ(library.size(), 0u) << "a file with errors is refused whole";
    }
}

TEST(SkeletonLoader, RefusedFileLeavesTheLibraryAsItWas) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.LoadFile(kSample).empty());
    auto before = library.Find("SpiderCreep");
    auto errors = library.LoadText(R"({"skeletons": {
  "SpiderCreep": {"animations": {"Move": {"duration": 1}}},
  "Bad": {"animations": {"Move": {}}}
}})",
                                   "next.json");
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"next.json:3: Bad.animations.Move.duration: required field is missing"}));
    // Compares the pointers, not the contents: the library must still hold the very same object,
    // not an equal copy built again.
    EXPECT_EQ(library.Find("SpiderCreep"), before);
    EXPECT_FALSE(library.Find("Bad"));
}

TEST(SkeletonLoader, ReloadReplacesByNameWhileSkeletonsInUseStayValid) {
    SkeletonLibrary library;
    ASSERT_TRUE(library.LoadFile(kSample).empty());
    // This share keeps the old data alive after the library lets go of it. The reload must
    // therefore store a new object and leave the old one unchanged: the library then answers 2 for
    // Move's duration, while this pointer still reads 0.8. A repeated name is an error only within
    // one text, not across loads.
    std::shared_ptr<const SkeletonData> inUse = library.Find("SpiderCreep");
    ASSERT_TRUE(library
                    .LoadText(R"({"skeletons": {"SpiderCreep": {"animations": {"Move": {"duration": 2}}}}})",
                              "next.json")
                    .empty());
    EXPECT_FLOAT_EQ(library.Find("SpiderCreep")->FindAnimation("Move")->duration, 2);
    EXPECT_FLOAT_EQ(inUse->FindAnimation("Move")->duration, 0.8f);
    EXPECT_TRUE(library.Find("Gatlingun")) << "skeletons the new file does not name stay";
}

TEST(SkeletonLoader, MissingFileIsReported) {
    SkeletonLibrary library;
    // An unreadable file comes back as an ordinary entry in the error list, in the same
    // "file:line: field: text" form as the others, with 0 for the line.
    EXPECT_EQ(library.LoadFile("/nonexistent/skeletons.json"),
              (std::vector<std::string>{"/nonexistent/skeletons.json:0: file: cannot be read"}));
}

// Every data file stops at the same depth, so that no file can exhaust the stack while it is read,
// checked or freed.
TEST(SkeletonLoader, NestingIsLimitedLikeEveryDataFile) {
    struct Case {
        int depth;
        bool refused;
    } cases[] = {{10, false}, {kMaxJsonDepth + 2, true}, {300000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // The brackets stand alone for ParseJson below but sit inside three objects in the
        // skeleton text, which makes that text three levels deeper. Both have to fall on the same
        // side of the limit for one refused flag to serve both checks: 10 and 13 levels are
        // accepted, and kMaxJsonDepth + 2 is over the limit even without the objects.
        std::string nested =
            std::string(static_cast<size_t>(c.depth), '[') + std::string(static_cast<size_t>(c.depth), ']');
        std::string text = "{\"skeletons\": {\"a\": {\"points\": " + nested + ", \"animations\": {}}}}";
        std::vector<SkeletonData> parsed;
        std::vector<std::string> errors = SkeletonLibrary::Parse(text, "s.json", parsed);
        ASSERT_FALSE(errors.empty());  // points is never a list: refused either way, but not by depth
        // Compares two truth values, so it works both ways: the depth message must come first when
        // the case is refused, and must not when the depth is allowed and only the type of points
        // is wrong.
        EXPECT_EQ(errors[0] == "s.json:1: syntax: nesting is too deep", c.refused) << errors[0];
        JsonParse json = ParseJson(nested);
        EXPECT_EQ(!json.ok && json.error == "nesting is too deep", c.refused) << json.error;
    }
}
