#include "scene/AudioContent.h"

#include "audio/SoundManager.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourcePool.h"
#include "platform/audio/AudioSystem.h"
#include "platform/world/World.h"
#include "scene/GameData.h"

namespace rg {

namespace {

constexpr const char* kSoundsFile = "sounds.json";

struct ClipUse {
    std::string clip;
    std::string field;
    int line;
};

void ReadEffects(JsonFields& f, DataErrors& errors, std::vector<SingleSound>& out,
                 std::vector<ClipUse>& uses) {
    const Json* list = f.Array("effects");
    if (!list) return;
    for (size_t i = 0; i < list->items().size(); ++i) {
        const std::string path = "effects[" + std::to_string(i) + "]";
        JsonFields e(list->items()[i], path, errors);
        SingleSound sound;
        std::string type = e.String("type");
        if (!SingleSoundFxFromName(type, sound.type))
            e.Error("type", "\"" + type + "\" is not a sound effect");
        else if (static_cast<size_t>(sound.type) != i)
            e.Error("type", "entry " + std::to_string(i) + " must be " +
                                SingleSoundFxName(static_cast<SingleSoundFx>(i)));
        sound.clip = e.String("clip");
        sound.isCanOverride = e.Bool("isCanOverride", true);
        sound.delayNextPlay = e.Float("delayNextPlay", bounds::kSeconds);
        e.Finish();
        out.push_back(sound);
        if (!sound.clip.empty()) uses.push_back({sound.clip, path + ".clip", e.line()});
    }
    if (out.size() != static_cast<size_t>(kSingleSoundFxCount))
        f.Error("effects", "needs the " + std::to_string(kSingleSoundFxCount) + " effects in order, got " +
                               std::to_string(out.size()));
}

}  // namespace

void LoadAudioContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataErrors e(dir + "/" + kSoundsFile);
    std::vector<ClipUse> uses;
    JsonParse parse;
    if (ReadJsonFile(dir + "/" + kSoundsFile, e, parse)) {
        JsonFields f(parse.root, "", e);
        f.OptString("description", "");
        ReadEffects(f, e, data.sounds, uses);
        if (const Json* music = f.Object("music")) {
            JsonFields m(*music, "music", e);
            data.music.clip = m.String("clip");
            data.music.loop = m.Bool("loop");
            m.Finish();
            uses.push_back({data.music.clip, "music.clip", m.line()});
        }
        f.Finish();
    }
    if (SynthRecipes::Load(dir, errors, data.synth))
        for (const ClipUse& use : uses)
            if (!data.synth.Find(use.clip))
                e.Add(use.line, use.field,
                      std::string("no recipe in ") + SynthRecipes::kFile + " for the clip \"" + use.clip +
                          "\"");
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

SoundManager* BuildAudioContent(World& world, const GameData& data, GameObject* managers) {
    AudioLibrary& clips = AudioSystem::Of(world).library();
    for (const auto& [key, recipe] : data.synth.all())
        clips.Add(key, recipe.Length());
    SoundManager* sound = managers->AddComponent<SoundManager>();
    sound->singleSounds = data.sounds;
    GameObject* sources = world.CreateObject("SoundSources", &managers->transform());
    sound->pool = sources->AddComponent<AudioSourcePool>();
    GameObject* musicObject = world.CreateObject("BgMusic", &managers->transform());
    AudioSource* music = musicObject->AddComponent<AudioSource>();
    music->SetClip(clips.Find(data.music.clip));
    music->loop = data.music.loop;
    music->useUnscaledTime = true;  // the music goes on while the game is paused
    music->SetVolume(0);            // it fades in
    sound->bgMusic = music;
    return sound;
}

}  // namespace rg
