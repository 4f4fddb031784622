/*
 * Reads sound records and animation names out of JSON, reporting problems against the field they
 * came from. ReadFile parses a file and hands its top object to the caller's reader. The other
 * functions are meant to run inside that reader, where they report through the JsonFields they are
 * given into the same collector.
 */
#include "scene/CharacterFields.h"

#include "audio/SingleSound.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/skeleton/SkeletonData.h"

namespace rg {

void CharacterFields::ReadFile(const std::string& path, std::vector<std::string>& errors,
                               const std::function<void(JsonFields& top)>& read) {
    DataErrors e(path);
    JsonParse parse;
    if (ReadJsonFile(path, e, parse)) {
        JsonFields top(parse.root, "", e);
        read(top);
    }
    // Runs also when the file could not be read or parsed, so that failure reaches the caller too.
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

void CharacterFields::ReadSound(JsonFields& parent, const char* key, const SynthRecipes& synth,
                                bool allowSilent, SingleSound& out) {
    const Json* j = parent.Object(key);
    if (!j) return;
    JsonFields f(*j, parent.Field(key), parent.errors());
    const std::string type = f.String("type");
    if (f.Has("type") && !SingleSoundFxFromName(type, out.type))
        f.Error("type", "\"" + type + "\" is not a sound effect");
    out.clip = f.String("clip");
    // With a refused recipe file no clip could be matched, so the check is skipped rather than
    // blaming each sound.
    if (f.Has("clip") && !(allowSilent && out.clip.empty()) && !synth.refused() && !synth.Find(out.clip))
        f.Error("clip",
                "no recipe in " + std::string(SynthRecipes::kFile) + " for the clip \"" + out.clip + "\"");
    out.isCanOverride = f.OptBool("isCanOverride", true);
    out.delayNextPlay = f.OptFloat("delayNextPlay", 0, bounds::kSeconds);
}

std::string CharacterFields::Animation(JsonFields& f, const char* key, const SkeletonData* skeleton,
                                       bool optional) {
    const std::string name = f.String(key);
    // Without a skeleton the name goes back unchecked; the missing skeleton is the caller's to
    // report.
    if (!f.Has(key) || !skeleton) return name;
    if (name.empty()) {
        if (!optional) f.Error(key, "needs an animation name");
        return name;
    }
    if (!skeleton->FindAnimation(name))
        f.Error(key, "the skeleton \"" + skeleton->name + "\" has no animation \"" + name + "\"");
    return name;
}

void CharacterFields::NeedEvent(JsonFields& f, const char* key, const SkeletonData* skeleton,
                                const std::string& name, const std::string& event) {
    // A missing skeleton or animation passes quietly here, as it concerns the name and not the
    // event.
    const SkeletonClip* clip = skeleton ? skeleton->FindAnimation(name) : nullptr;
    if (clip && !clip->FindEvent(event))
        f.Error(key, "the animation \"" + name + "\" has no \"" + event + "\" event");
}

}  // namespace rg
