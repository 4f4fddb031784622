#include "scene/AllyContent.h"

#include <iterator>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/JsonFields.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "scene/CharacterFields.h"
#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "train/TrainController.h"
#include "weapons/AimFollow.h"
#include "weapons/BaseGun.h"
#include "weapons/CharacterController.h"
#include "weapons/Driver.h"
#include "weapons/Gunner.h"

namespace rg {

namespace {

constexpr const char* kAlliesFile = "allies.json";
constexpr const char* kSkeletonsFile = "skeletons_allies.json";
constexpr const char* kGunnerKey = "GunnerYellow";
constexpr const char* kEggMark = "Egg";
constexpr int kStandPointsNeeded = 5;  // the climb back from a station goes through point 4

const char* const kGunNames[] = {"AK1", "Bazooka"};
static_assert(std::size(kGunNames) == kImpostorGunTypeCount);

// The ally's animation fields and the form each belongs to.
struct AllyAnimation {
    const char* key;
    std::string ImpostorAIDef::*name;
    bool egg;
};
const AllyAnimation kAllyAnimations[] = {
    {"idleAnim", &ImpostorAIDef::idleAnim, false},
    {"moveAnim", &ImpostorAIDef::moveAnim, false},
    {"fallAnim", &ImpostorAIDef::fallAnim, false},
    {"fireAnim", &ImpostorAIDef::fireAnim, false},
    {"jumpUpAnim", &ImpostorAIDef::jumpUpAnim, false},
    {"jumpDownAnim", &ImpostorAIDef::jumpDownAnim, false},
    {"reloadAnim", &ImpostorAIDef::reloadAnim, false},
    {"scareAnim", &ImpostorAIDef::scareAnim, false},
    {"surpriseAnim", &ImpostorAIDef::surpriseAnim, false},
    {"winAnim", &ImpostorAIDef::winAnim, false},
    {"loseAnim", &ImpostorAIDef::loseAnim, false},
    {"deathAnim", &ImpostorAIDef::deathAnim, false},
    {"idleWithEggAnim", &ImpostorAIDef::idleWithEggAnim, true},
    {"moveWithEggAnim", &ImpostorAIDef::moveWithEggAnim, true},
    {"jumpUpWithEggAnim", &ImpostorAIDef::jumpUpWithEggAnim, true},
    {"jumpDownWithEggAnim", &ImpostorAIDef::jumpDownWithEggAnim, true},
    {"surpriseEggAnim", &ImpostorAIDef::surpriseEggAnim, true},
    {"scareEggAnim", &ImpostorAIDef::scareEggAnim, true},
    {"fallEggAnim", &ImpostorAIDef::fallEggAnim, true},
    {"deathEggAnim", &ImpostorAIDef::deathEggAnim, true},
    {"winEggAnim", &ImpostorAIDef::winEggAnim, true},
};
// The egg form's cheer is picked at random between these.
const char* const kEggWins[] = {"Win1_Egg", "Win2_Egg"};

struct RiderAnimation {
    const char* key;
    std::string RiderDef::*name;
};
const RiderAnimation kRiderAnimations[] = {
    {"idleAnim", &RiderDef::idleAnim},
    {"moveAnim", &RiderDef::moveAnim},
    {"holdOnAnim", &RiderDef::holdOnAnim},
    {"dieAnim", &RiderDef::dieAnim},
    {"shootAnim", &RiderDef::shootAnim},
    {"jumpUpAnim", &RiderDef::jumpUpAnim},
    {"jumpDownAnim", &RiderDef::jumpDownAnim},
    {"upgradeTakeAnim", &RiderDef::upgradeTakeAnim},
    {"upgradeLeaveAnim", &RiderDef::upgradeLeaveAnim},
    {"upgradeIdleAnim", &RiderDef::upgradeIdleAnim},
};

int GunIndex(const std::string& name) {
    for (size_t i = 0; i < std::size(kGunNames); ++i)
        if (name == kGunNames[i]) return static_cast<int>(i);
    return -1;
}

const SkeletonData* ReadSkeleton(JsonFields& f, const GameData& data, std::string& out) {
    out = f.String("skeleton");
    const SkeletonData* s = FindSkeleton(data.skeletons, out);
    if (f.Has("skeleton") && !s && !data.skeletonFileRefused)
        f.Error("skeleton", "no skeleton \"" + out + "\" in " + kSkeletonsFile);
    return s;
}

void ReadGunInfo(JsonFields& parent, ImpostorGunInfo& g) {
    const Json* j = parent.Object("gunInfo");
    if (!j) return;
    JsonFields f(*j, parent.Field("gunInfo"), parent.errors());
    const std::string gun = f.String("gunType");
    const int index = GunIndex(gun);
    if (f.Has("gunType") && index < 0) f.Error("gunType", "\"" + gun + "\" is not one of AK1, Bazooka");
    g.gunType = static_cast<ImpostorGunType>(index < 0 ? 0 : index);
    g.damage = f.Int("damage", bounds::kPositiveAmount);
    g.shootDuration = f.Float("shootDuration", bounds::kPositiveSeconds, 1);
    g.critPercent = f.Float("critPercent", bounds::kPercent);
    g.damageCritPercent = f.Float("damageCritPercent", bounds::kFactor);
}

void ReadAllyAnimations(JsonFields& parent, ImpostorAIDef& d, const SkeletonData* skeleton) {
    const Json* j = parent.Object("animations");
    if (!j) return;
    JsonFields f(*j, parent.Field("animations"), parent.errors());
    for (const AllyAnimation& a : kAllyAnimations) {
        std::string& name = d.*a.name;
        name = CharacterFields::Animation(f, a.key, skeleton);
        const bool marked = name.find(kEggMark) != std::string::npos;
        if (f.Has(a.key) && a.egg && !marked)
            f.Error(a.key, "an egg-form animation must hold \"Egg\" in its name, got \"" + name + "\"");
        if (f.Has(a.key) && !a.egg && marked)
            f.Error(a.key, "a gun-form animation must not hold \"Egg\" in its name, got \"" + name + "\"");
    }
    CharacterFields::NeedEvent(f, "fireAnim", skeleton, d.fireAnim, "Fire");
    if (!skeleton) return;
    for (const char* win : kEggWins)
        if (!skeleton->FindAnimation(win))
            f.Error(std::string("the skeleton \"") + skeleton->name + "\" needs the egg form's cheer \"" +
                    win + "\"");
}

void ReadAlly(JsonFields& f, const GameData& data, size_t standPoints, ImpostorAIDef& d) {
    f.OptString("description", "");
    d.name = f.String("template");
    const SkeletonData* skeleton = ReadSkeleton(f, data, d.skeleton);
    ReadGunInfo(f, d.gunInfo);
    d.bulletCount = f.Int("bulletCount", bounds::kPositiveCount, 1);
    d.reloadTime = f.Int("reloadTime", bounds::kCount);
    d.startPosIndex = f.Int("startPosIndex", bounds::kPositiveCount, 1);
    if (standPoints > 0) f.InRange("startPosIndex", d.startPosIndex, 1, static_cast<double>(standPoints));
    d.speedNormalMove = f.Float("speedNormalMove", bounds::kWorldSpeed, 1);
    d.speedBoostMove = f.Float("speedBoostMove", bounds::kWorldSpeed, 1);
    CharacterFields::ReadSound(f, "surpriseSound", data.synth, false, d.surpriseSound);
    CharacterFields::ReadSound(f, "reloadSound", data.synth, false, d.reloadSound);
    d.aimPivot = f.Vector3("aimPivot", bounds::kWorldPosition);
    d.spawnBullet = f.Vector3("spawnBullet", bounds::kWorldPosition);
    d.spawnAngle = f.Float("spawnAngle", bounds::kAngle);
    d.restAim = f.Vector3("restAim", bounds::kWorldPosition);
    ReadAllyAnimations(f, d, skeleton);
}

void ReadJump(JsonFields& f, float& power, float& duration) {
    power = f.Float("jumpPower", bounds::kWorldDistance);
    duration = f.Float("jumpDuration", bounds::kPositiveSeconds, 0.5f);
}

void ReadGunner(JsonFields& top, const GameData& data, size_t standPoints, GunnerDef& g) {
    const Json* j = top.Object("gunner");
    if (!j) return;
    JsonFields f(*j, "gunner", top.errors());
    ReadAlly(f, data, standPoints, g);
    if (f.Has("template") && g.name != kGunnerKey)
        f.Error("template", std::string("the gunner is the asset \"") + kGunnerKey + "\"");
    g.jumpPosWithTrain = f.Vector3("jumpPosWithTrain", bounds::kWorldPosition);
    ReadJump(f, g.jumpPower, g.jumpDuration);
    g.jumpDownPos = f.Vector3("jumpDownPos", bounds::kWorldPosition);
    g.moveToJump = f.Vector3("moveToJump", bounds::kWorldPosition);
    g.speedMove = f.Float("speedMove", bounds::kWorldSpeed, 1);
}

void ReadDriver(JsonFields& top, const GameData& data, size_t standPoints, DriverDef& d) {
    const Json* j = top.Object("driver");
    if (!j) return;
    JsonFields f(*j, "driver", top.errors());
    ReadAlly(f, data, standPoints, d);
    d.offsetIk = f.Vector3("offsetIk", bounds::kWorldPosition);
    d.developerKeys = f.OptBool("developerKeys", false);
}

void ReadRider(JsonFields& top, const GameData& data, RiderDef& r) {
    const Json* j = top.Object("rider");
    if (!j) return;
    JsonFields f(*j, "rider", top.errors());
    f.OptString("description", "");
    const SkeletonData* skeleton = ReadSkeleton(f, data, r.skeleton);
    if (const Json* a = f.Object("animations")) {
        JsonFields anims(*a, f.Field("animations"), top.errors());
        for (const RiderAnimation& ra : kRiderAnimations)
            r.*ra.name = CharacterFields::Animation(anims, ra.key, skeleton);
    }
    ReadJump(f, r.jumpPower, r.jumpDuration);
    r.jumpDownPos = f.Vector3("jumpDownPos", bounds::kWorldPosition);
    r.moveToJump = f.Vector3("moveToJump", bounds::kWorldPosition);
    r.speedMove = f.Float("speedMove", bounds::kWorldSpeed, 5);
}

// One effect per gun, in any order.
void ReadEffectsByGun(JsonFields& parent, const char* key, std::vector<EffectDef>& out) {
    const Json* list = parent.Array(key);
    if (!list) return;
    out.assign(std::size(kGunNames), EffectDef{});
    std::vector<bool> seen(std::size(kGunNames), false);
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], parent.Field(key) + "[" + std::to_string(i) + "]", parent.errors());
        const std::string gun = f.String("gun");
        const int index = GunIndex(gun);
        if (index < 0) {
            if (f.Has("gun")) f.Error("gun", "\"" + gun + "\" is not one of AK1, Bazooka");
            continue;
        }
        if (seen[static_cast<size_t>(index)]) f.Error("gun", gun + " is listed twice");
        seen[static_cast<size_t>(index)] = true;
        EffectDef& e = out[static_cast<size_t>(index)];
        e.kind = f.String("kind");
        e.duration = f.Float("duration", bounds::kPositiveSeconds, 1);
        e.loop = f.OptBool("loop", false);
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) parent.Error(key, std::string("needs the effect of ") + kGunNames[i]);
}

void ReadAllies(JsonFields& top, const GameData& data, AllyContent& a) {
    top.OptString("description", "");
    if (const Json* j = top.Object("stands")) {
        JsonFields f(*j, "stands", top.errors());
        f.OptString("description", "");
        a.aiPoses = f.Vector3List("aiPoses", bounds::kWorldPosition);
        if (f.Has("aiPoses") && static_cast<int>(a.aiPoses.size()) < kStandPointsNeeded)
            f.Error("aiPoses", "needs at least " + std::to_string(kStandPointsNeeded) + " stand points");
    }
    ReadGunner(top, data, a.aiPoses.size(), a.gunner);
    ReadDriver(top, data, a.aiPoses.size(), a.driver);
    ReadRider(top, data, a.rider);
    if (const Json* j = top.Object("effects")) {
        JsonFields f(*j, "effects", top.errors());
        f.OptString("description", "");
        ReadEffectsByGun(f, "muzzles", a.muzzles);
        ReadEffectsByGun(f, "impacts", a.impacts);
    }
}

}  // namespace

void LoadAllyContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataLoader::LoadSkeletonFile(dir + "/" + kSkeletonsFile, data, errors);
    CharacterFields::ReadFile(dir + "/" + kAlliesFile, errors,
                              [&data](JsonFields& top) { ReadAllies(top, data, data.allies); });
}

namespace {

GameObject* Point(World& world, const char* name, GameObject& parent, Vec3 local, float angle = 0) {
    GameObject* o = world.CreateObject(name, &parent.transform());
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalEulerAngles({0, 0, angle});
    return o;
}

// An ally's body, arm and aim: the skeleton on the ally's object, the arm turning about the shoulder
// towards the aim target, the muzzle on the arm.
template <class Ally, class Def>
GameObject* MakeAlly(World& w, const Def& d) {
    GameObject* o = w.CreateObject(d.name);
    Ally* ally = o->template AddComponent<Ally>();
    ally->SetDef(&d);
    ally->skeleton = o->template AddComponent<SkeletonAnimation>(d.skeleton);
    GameObject* ik = Point(w, "IkControl", *o, d.restAim);
    GameObject* arm = Point(w, "AimPivot", *o, d.aimPivot);
    arm->AddComponent<AimFollow>()->target = ik;
    ally->ikControl = ik;
    ally->spawnBulletTran = Point(w, "SpawnBullet", *arm, d.spawnBullet, d.spawnAngle);
    return o;
}

void AddAllyTemplates(World& world, const AllyContent& a) {
    const GunnerDef* gunner = &a.gunner;
    world.assets().AddKeyed(
        kGunnerKey, Template{kGunnerKey, [gunner](World& w) { return MakeAlly<Gunner>(w, *gunner); }});
    const DriverDef* driver = &a.driver;
    world.assets().AddTemplate(Template{driver->name, [driver](World& w) {
                                            GameObject* o = MakeAlly<Driver>(w, *driver);
                                            Driver* d = o->GetComponent<Driver>();
                                            GameObject* marker = Point(w, "Target", *o, {});
                                            marker->SetActive(false);
                                            d->target = marker;
                                            return o;
                                        }});
}

MultiEffectFxPooling* EffectPool(World& world, const char* name, GameObject& holder, const char* prefix,
                                 const std::vector<EffectDef>& effects) {
    auto* pool = world.CreateObject(name, &holder.transform())->AddComponent<MultiEffectFxPooling>();
    for (size_t i = 0; i < effects.size(); ++i)
        pool->miniTemplates.push_back(
            AddEffectTemplate(world, std::string(prefix) + kGunNames[i], &effects[i]));
    return pool;
}

void BuildStandPoints(World& world, const AllyContent& a, TrainController& train) {
    for (size_t i = 0; i < a.aiPoses.size(); ++i)
        train.aiPoses.push_back(
            Point(world, ("AiPos" + std::to_string(i)).c_str(), train.gameObject(), a.aiPoses[i]));
}

// The rider's look and its hands; the hands grip the gun's handles once the train sets off.
void BuildRider(World& world, const AllyContent& a, CharacterController& rider, const BaseGun* gun) {
    rider.def = &a.rider;
    rider.originPos = rider.transform().localPosition();
    rider.skeleton = rider.gameObject().AddComponent<SkeletonAnimation>(a.rider.skeleton);
    const size_t hands = gun ? gun->handPoses.size() : 0;
    for (size_t i = 0; i < hands; ++i) {
        GameObject* hand = Point(world, ("Hand" + std::to_string(i)).c_str(), rider.gameObject(), {});
        hand->SetActive(false);
        rider.hands.push_back(hand);
    }
}

}  // namespace

void BuildAllyContent(World& world, const GameData& data, const SceneObjects& scene) {
    const AllyContent& a = data.allies;
    AddAllyTemplates(world, a);
    if (scene.managers)
        if (ObjectPooling* pools = scene.managers->GetComponentInChildren<ObjectPooling>(true)) {
            pools->impostorMuzzlePooling =
                EffectPool(world, "ImpostorMuzzlePooling", pools->gameObject(), "AllyMuzzle", a.muzzles);
            pools->impostorImpactPooling =
                EffectPool(world, "ImpostorImpactPooling", pools->gameObject(), "AllyImpact", a.impacts);
        }
    if (!scene.train) return;
    TrainController* train = scene.train->GetComponent<TrainController>();
    if (train) BuildStandPoints(world, a, *train);
    if (scene.rider)
        if (CharacterController* rider = scene.rider->GetComponent<CharacterController>())
            BuildRider(world, a, *rider, train ? train->gun.get() : nullptr);
}

}  // namespace rg
