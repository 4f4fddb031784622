#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rg {

class JsonFields;
class SkeletonData;
class SynthRecipes;
struct SingleSound;

// Checked reads shared by the files of the characters (allies and crew).
struct CharacterFields {
    // Reads the JSON file at `path` with `read` on its top object; every problem goes to `errors`.
    static void ReadFile(const std::string& path, std::vector<std::string>& errors,
                         const std::function<void(JsonFields& top)>& read);
    // A sound record {"type", "clip", "isCanOverride", "delayNextPlay"}; the clip needs a synth recipe
    // unless `allowSilent` lets it be empty.
    static void ReadSound(JsonFields& parent, const char* key, const SynthRecipes& synth, bool allowSilent,
                          SingleSound& out);
    // Reads the animation name `key` and checks that `skeleton` has it (an empty name only when
    // `optional`). Returns the name.
    static std::string Animation(JsonFields& f, const char* key, const SkeletonData* skeleton,
                                 bool optional = false);
    // `skeleton` has the animation `name`, and on it the event `event`.
    static void NeedEvent(JsonFields& f, const char* key, const SkeletonData* skeleton,
                          const std::string& name, const std::string& event);
};

}  // namespace rg
