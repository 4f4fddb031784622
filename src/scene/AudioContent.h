#pragma once
#include <string>
#include <vector>

namespace rg {

class World;
class GameObject;
class SoundManager;
struct GameData;

// The music the home screen plays.
struct MusicDef {
    std::string clip;
    bool loop = true;
};

// Reads sounds.json (the 47 effects and the music) and synth.json (how every clip sounds); a clip
// without a recipe is reported where it is named.
void LoadAudioContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// The sound manager under `managers`: its effects, its pooled sources, the music source and every clip
// with its length.
SoundManager* BuildAudioContent(World& world, const GameData& data, GameObject* managers);

}  // namespace rg
