#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "train/TrainHullDef.h"
#include "weapons/BulletDef.h"
#include "weapons/GunType.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// A particle effect placed in the scene or made by a pool.
struct EffectDef {
    std::string kind;  // what the renderer draws
    float duration = 0;
    bool loop = false;
    Vec3 position;  // local position where the scene places it
};

class JsonFields;
class GameObject;
class ParticleEffect;
struct Template;

// Reads the effect record under `key` of `parent` (kind, duration, loop, position).
EffectDef ReadEffectDef(JsonFields& parent, const char* key);
// The effect `def` describes, on `o`.
ParticleEffect* MakeEffect(GameObject& o, const EffectDef& def);
// Registers a template of the effect `def` under `name` (a pool's per-kind template).
const Template* AddEffectTemplate(World& world, const std::string& name, const EffectDef* def);

// One bullet template of the player's side.
struct PlayerBulletDef {
    enum class Kind { Gun, Gunner, Bazooka };
    Kind kind = Kind::Gun;
    BulletDef bullet;
    float radius = 0;  // the contact circle
    bool hasTrail = false;
    EffectDef trail;
    float gravityScale = 0;  // the bazooka's arc
    float mass = 1;
};

// Per gun: its bullet and the effects its pools show.
struct GunContentDef {
    GunType gun = GunType::None;
    PlayerBulletDef bullet;
    EffectDef muzzle;
    EffectDef impact;
};

// The gun's aim geometry and animation names.
struct GunAimDef {
    float offsetZ = 0;
    float speed = 0;
    float minAngle = 0;
    float maxAngle = 0;
    std::string shootAnim;
    std::string idleAnim;
    Vec3 pivot;           // the aim pivot on the gun
    float armLength = 0;  // from the pivot to ikMove (and the rest position)
    Vec3 spawnBullet;     // on the pivot
    Vec3 spawnMuzzle;
    float spawnAngle = 0;  // z angle of both spawn points on the pivot
    std::vector<Vec3> handPoses;
    bool developerKeys = false;
};

struct JoystickDef {
    float extraAngle = 0;
    Vec2 backgroundSize;
    Vec2 handleSize;
    float handleRange = 1;
    float deadZone = 0;
    Vec2 origin;  // the background's anchored position at rest
    std::string backgroundSprite;
    std::string handleSprite;
};

struct TrainSceneDef {
    TrainHullDef hull;
    Vec2 hitBoxOffset;
    Vec2 hitBoxSize;
    EffectDef smokeTrainFx;
    EffectDef levelUpFx;
    EffectDef bossBreakFx;
    EffectDef bossHitFx;
    EffectDef smoke65Fx;
    EffectDef smoke50Fx;
    EffectDef updateGunFx;
    EffectDef healingFx;  // the keyed asset "Ability_HealingFx"
};

// The player side's authored content (data/weapons.json): bullets, muzzle and impact effects by gun, the
// allies' bullets, the gun's aim, the joystick, the train hull's looks; and its part of the scene.
struct WeaponContent {
    GunAimDef aim;
    JoystickDef joystick;
    TrainSceneDef train;
    std::vector<GunContentDef> guns;           // by GunType value; entry 0 unused
    std::vector<PlayerBulletDef> allyBullets;  // by the allies' gun key: 0 the rifle, 1 the bazooka
};

// Reads data/weapons.json and data/skeletons_weapons.json (into data.skeletons) and checks them against
// the gun and train catalogues and their skeletons.
void LoadWeaponContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
void BuildWeaponContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
