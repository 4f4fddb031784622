#include "scene/DataLoader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/skeleton/SkeletonLibrary.h"

namespace rg {

namespace fs = std::filesystem;

namespace {

template <class E>
E EnumField(JsonFields& f, const char* key, const std::vector<std::pair<const char*, E>>& names, E fallback) {
    std::string text = f.String(key);
    for (auto& [n, v] : names)
        if (text == n) return v;
    if (f.Has(key)) {
        std::string known;
        for (auto& [n, v] : names)
            known += (known.empty() ? "" : ", ") + std::string(n);
        f.Error(key, "\"" + text + "\" is not one of " + known);
    }
    return fallback;
}

const std::vector<std::pair<const char*, UnlockType>> kUnlockTypes = {
    {"Free", UnlockType::Free},
    {"ProcessReward", UnlockType::ProcessReward},
    {"AdsReward", UnlockType::AdsReward},
    {"Coin", UnlockType::Coin}};
const std::vector<std::pair<const char*, TrainType>> kTrainTypes = {{"None", TrainType::None},
                                                                    {"DefaultTrain", TrainType::DefaultTrain},
                                                                    {"WarTrain", TrainType::WarTrain},
                                                                    {"HitechTrain", TrainType::HitechTrain}};
const std::vector<std::pair<const char*, GunType>> kGunTypes = {
    {"None", GunType::None},           {"AF1", GunType::AF1},       {"Cannon", GunType::Cannon},
    {"Gatlingun", GunType::Gatlingun}, {"Barret", GunType::Barret}, {"MachineGun", GunType::MachineGun},
    {"LazerGun", GunType::LazerGun}};

void LoadTrainExp(const Json& root, DataErrors& errors, TrainExpData& out) {
    JsonFields f(root, "", errors);
    f.OptString("description", "");
    out.expInput = f.String("expInput");
    if (!f.Has("expInput")) return;
    if (!out.UpdateExp()) {
        f.Error("expInput", "expected comma-separated whole numbers, got \"" + out.expInput + "\"");
        return;
    }
    for (size_t i = 3; i < out.exps.size(); ++i)
        if (out.exps[i] <= out.exps[i - 1])
            f.Error("expInput", "the thresholds must grow: " + std::to_string(out.exps[i]) + " follows " +
                                    std::to_string(out.exps[i - 1]));
}

void LoadTrains(const Json& root, DataErrors& errors, TrainData& out) {
    JsonFields top(root, "", errors);
    const Json* list = top.Array("trains");
    if (!list) return;
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], "trains[" + std::to_string(i) + "]", errors);
        TrainInfo t;
        t.type = EnumField(f, "type", kTrainTypes, TrainType::None);
        if (static_cast<size_t>(t.type) != i)
            f.Error("type",
                    "entry " + std::to_string(i) + " must be the train whose value is " + std::to_string(i));
        t.unlockType = EnumField(f, "unlockType", kUnlockTypes, UnlockType::Free);
        t.name = f.String("name");
        t.hp = f.Int("hp");
        if (i > 0) f.AtLeast("hp", t.hp, 1);
        t.dataAsset = f.String("dataAsset");
        t.pos = f.Vector3("smokePos");
        t.angle = f.Vector3("smokeAngle");
        out.trains.push_back(t);
    }
    if (out.trains.size() < 2) top.Error("trains", "the catalogue needs None and at least the default train");
}

void LoadGuns(const Json& root, DataErrors& errors, GunData& out) {
    JsonFields top(root, "", errors);
    const Json* list = top.Array("guns");
    if (!list) return;
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], "guns[" + std::to_string(i) + "]", errors);
        GunInfo g;
        g.type = EnumField(f, "type", kGunTypes, GunType::None);
        if (static_cast<size_t>(g.type) != i)
            f.Error("type",
                    "entry " + std::to_string(i) + " must be the gun whose value is " + std::to_string(i));
        g.name = f.String("name");
        g.unlockType = EnumField(f, "unlockType", kUnlockTypes, UnlockType::Free);
        g.price = f.OptInt("price", 0);
        g.damage = f.Int("damage");
        g.shootDuration = f.Float("shootDuration", 1);
        g.critPercent = f.Float("critPercent");
        g.damageCritPercent = f.Float("damageCritPercent");
        g.offsetDoubleshot = f.Float("offsetDoubleshot");
        g.delayMultishot = f.Float("delayMultishot");
        g.dataAsset = f.String("dataAsset");
        g.iconSelect = f.OptString("iconSelect", "");
        if (i > 0) {
            f.AtLeast("damage", g.damage, 1);
            if (g.shootDuration <= 0) f.Error("shootDuration", "must be above 0");
            f.InRange("critPercent", g.critPercent, 0, 100);
        }
        if (const Json* sound = f.Object("shootSound", false)) {
            JsonFields s(*sound, f.Field("shootSound"), errors);
            g.shootSound.clip = s.String("clip");
            g.shootSound.isCanOverride = s.OptBool("isCanOverride", true);
            g.shootSound.delayNextPlay = s.OptFloat("delayNextPlay", 0);
        }
        out.guns.push_back(g);
    }
    if (out.guns.size() < 2) top.Error("guns", "the catalogue needs None and at least the first gun");
}

void LoadScene(const Json& root, DataErrors& errors, SceneLayout& out) {
    JsonFields top(root, "", errors);
    if (const Json* j = top.Object("levelManager")) {
        JsonFields f(*j, "levelManager", errors);
        LevelManagerDef& d = out.level;
        d.delayWarning = f.Float("delayWarning");
        d.startToBeforeBarrierTime = f.Float("startToBeforeBarrierTime");
        d.minDelayTimeShowTunnel = f.Float("minDelayTimeShowTunnel");
        d.maxPercentDurationShowTunnel = f.Float("maxPercentDurationShowTunnel");
        d.minDisWithRightGate = f.Float("minDisWithRightGate");
        d.minDisWithLeftGate = f.Float("minDisWithLeftGate");
        d.delayToStartCheckpoint = f.Float("delayToStartCheckpoint");
        d.delaySpawnEnemyNextWave = f.Float("delaySpawnEnemyNextWave");
        d.delayEndWaveToCheckpoint = f.Float("delayEndWaveToCheckpoint");
    }
    if (const Json* j = top.Object("station")) {
        JsonFields f(*j, "station", errors);
        out.station.checkpointGateX = f.Float("checkpointGateX");
        out.station.stationGateX = f.Float("stationGateX");
        out.station.delayUpgradeTime = f.Float("delayUpgradeTime");
        out.stationY = f.Float("y");
        out.gateSkeleton = f.String("gateSkeleton");
        out.gateY = f.Float("gateY");
        out.stationStartPoint = f.Vector3("startPoint");
        out.stationBeforeBarierPoint = f.Vector3("beforeBarierPoint");
        out.stationEndPoint = f.Vector3("endPoint");
    }
    if (const Json* j = top.Object("tunnel")) {
        JsonFields f(*j, "tunnel", errors);
        out.tunnel.offsetBorderX = f.Float("offsetBorderX");
        out.tunnel.beforeAfterCheckpointDis = f.Float("beforeAfterCheckpointDis");
        out.tunnel.minLength = f.Float("minLength");
        out.tunnelY = f.Float("y");
    }
    if (const Json* j = top.Object("parallax")) {
        JsonFields f(*j, "parallax", errors);
        out.parallaxSpeedMove = f.Float("speedMove");
        if (const Json* layers = f.Array("layers")) {
            for (size_t i = 0; i < layers->items().size(); ++i) {
                JsonFields l(layers->items()[i], "parallax.layers[" + std::to_string(i) + "]", errors);
                ParallaxLayerDef d;
                d.name = l.String("name");
                d.sprite = l.String("sprite");
                d.parallaxEffect = l.Float("parallaxEffect");
                d.length = l.Float("length", 20);
                if (d.length <= 0) l.Error("length", "must be above 0");
                d.y = l.Float("y");
                d.z = l.OptFloat("z", 0);
                out.layers.push_back(d);
            }
        }
    }
    if (const Json* j = top.Object("train")) {
        JsonFields f(*j, "train", errors);
        out.trainPosition = f.Vector3("position");
        out.trainSkeleton = f.String("skeleton");
        out.trainAttackPoint = f.Vector3("attackPoint");
        out.gunPosition = f.Vector3("gunPosition");
        out.riderPosition = f.Vector3("riderPosition");
        TrainMovementDef& m = out.trainMovement;
        m.trainTargetX = f.Float("trainTargetX");
        m.idle1Anim = f.String("idle1Anim");
        m.idle2Anim = f.String("idle2Anim");
        m.moveState1Anim = f.String("moveState1Anim");
        m.moveState2Anim = f.String("moveState2Anim");
        m.forceSmokeFx = f.Vector2("forceSmokeFx");
    }
    if (const Json* j = top.Object("camera")) {
        JsonFields f(*j, "camera", errors);
        out.camera.originOrthor = f.Float("originOrthor");
        out.camera.canChangeOrthographicSize = f.Bool("canChangeOrthographicSize");
        out.camera.punchDur = f.Float("punchDur");
        out.camera.vibrato = f.Int("vibrato");
        out.camera.strength = f.Vector3("strength");
        out.camera.strengthRandom = f.Vector3("strengthRandom");
        if (out.camera.originOrthor <= 0) f.Error("originOrthor", "must be above 0");
    }
    if (const Json* j = top.Object("egg")) {
        JsonFields f(*j, "egg", errors);
        out.egg.speedMove = f.Float("speedMove");
        out.egg.delayMoveToUi = f.Float("delayMoveToUi");
    }
    if (const Json* j = top.Object("spawner")) {
        JsonFields f(*j, "spawner", errors);
        out.spawnerPosition = f.Vector3("position");
        if (const Json* points = f.Array("points")) {
            for (size_t i = 0; i < points->items().size(); ++i) {
                const Json& p = points->items()[i];
                bool good = p.isArray() && (p.size() == 2 || p.size() == 3);
                for (size_t k = 0; good && k < p.size(); ++k)
                    good = p.items()[k].isNumber();
                if (!good) {
                    errors.Add(p.line(), "spawner.points[" + std::to_string(i) + "]",
                               "expected a list of two or three numbers [x, y, z], got " + p.Describe());
                    continue;
                }
                out.spawnPoints.push_back({static_cast<float>(p.items()[0].number()),
                                           static_cast<float>(p.items()[1].number()),
                                           p.size() == 3 ? static_cast<float>(p.items()[2].number()) : 0.0f});
            }
        }
        out.percentDirs = f.FloatList("percentDirs");
        if (out.percentDirs.size() != out.spawnPoints.size())
            f.Error("percentDirs", "needs one value per spawn point (" +
                                       std::to_string(out.spawnPoints.size()) + "), got " +
                                       std::to_string(out.percentDirs.size()));
        if (out.spawnPoints.size() < 6)
            f.Error("points", "needs at least 6 spawn points (point 5 is where bosses come)");
        if (const Json* ranges = f.Array("ranges")) {
            for (size_t i = 0; i < ranges->items().size(); ++i) {
                JsonFields r(ranges->items()[i], "spawner.ranges[" + std::to_string(i) + "]", errors);
                EnemySpawnPos range;
                range.index = static_cast<int>(i);
                range.startSpawnHour = r.Int("start");
                range.endSpawnHour = r.Int("end");
                int last = static_cast<int>(out.spawnPoints.size()) - 1;
                r.InRange("start", range.startSpawnHour, 0, last);
                r.InRange("end", range.endSpawnHour, range.startSpawnHour, last);
                out.spawnRanges.push_back(range);
            }
        }
    }
}

std::vector<AbilityType> AbilityTypeList(JsonFields& f, const char* key) {
    std::vector<AbilityType> out;
    for (const std::string& name : f.StringList(key)) {
        AbilityType t;
        if (AbilityTypeFromName(name, t))
            out.push_back(t);
        else
            f.Error(key, "\"" + name + "\" is not an ability type");
    }
    return out;
}

void CheckHookList(JsonFields& f, const char* key, const std::vector<AbilityType>& list,
                   std::initializer_list<AbilityType> allowed) {
    for (AbilityType t : list)
        if (std::find(allowed.begin(), allowed.end(), t) == allowed.end())
            f.Error(key, std::string(AbilityTypeName(t)) + " has no effect of this kind");
}

void LoadAbilities(const Json& root, DataErrors& errors, GameData& data) {
    JsonFields f(root, "", errors);
    f.OptString("description", "");
    AbilityData& d = data.abilities;
    data.defaultGens = f.IntList("defaultGens");
    for (int g : data.defaultGens)
        if (g < 0 || g >= kAbilityGenCount)
            f.Error("defaultGens", "group " + std::to_string(g) + " does not exist (0 to 4)");
    data.minHpPercentShowHpBoost = f.Float("minHpPercentShowHpBoost", 0.7f);
    const char* groupNames[] = {"Bullets", "Boosts", "Healths", "Elementals", "Explosive"};
    if (const Json* groups = f.Array("groups")) {
        if (groups->size() != kAbilityGenCount)
            f.Error("groups",
                    "needs the five groups Bullets, Boosts, Healths, Elementals, Explosive in order");
        for (size_t i = 0; i < groups->items().size(); ++i) {
            JsonFields g(groups->items()[i], "groups[" + std::to_string(i) + "]", errors);
            AbilityGen gen;
            gen.name = g.String("name");
            std::string type = g.String("type");
            gen.abilityGenType = static_cast<AbilityGenType>(i);
            if (i < kAbilityGenCount && type != groupNames[i])
                g.Error("type", "entry " + std::to_string(i) + " must be the group " + groupNames[i]);
            data.abilityBorders.borderSprites.push_back(g.String("border"));
            if (const Json* list = g.Array("abilities")) {
                for (size_t k = 0; k < list->items().size(); ++k) {
                    JsonFields a(list->items()[k], g.Field("abilities") + "[" + std::to_string(k) + "]",
                                 errors);
                    Ability ability;
                    ability.name = a.String("name");
                    std::string typeName = a.String("type");
                    if (!AbilityTypeFromName(typeName, ability.abilityType))
                        a.Error("type", "\"" + typeName + "\" is not an ability type");
                    ability.abilityGenType = gen.abilityGenType;
                    ability.sprite = a.String("sprite");
                    ability.maxSelect = a.Int("maxSelect");
                    a.AtLeast("maxSelect", ability.maxSelect, 0);
                    ability.isUnlockByProcess = a.OptBool("isUnlockByProcess", false);
                    ability.conflictAbilities = AbilityTypeList(a, "conflicts");
                    gen.abilities.push_back(ability);
                }
            }
            d.abilityGens.push_back(gen);
        }
    }
    d.effectSpawnBullet = AbilityTypeList(f, "effectSpawnBullet");
    d.effectOnHitEnemyAbilities = AbilityTypeList(f, "effectOnHitEnemyAbilities");
    d.effectOnEnemyDeathAbilities = AbilityTypeList(f, "effectOnEnemyDeathAbilities");
    d.effectImmediateAbilities = AbilityTypeList(f, "effectImmediateAbilities");
    CheckHookList(f, "effectOnHitEnemyAbilities", d.effectOnHitEnemyAbilities,
                  {AbilityType::BouncingBullet, AbilityType::Piercingshot});
    CheckHookList(f, "effectOnEnemyDeathAbilities", d.effectOnEnemyDeathAbilities, {AbilityType::DeathBomb});
    CheckHookList(f, "effectImmediateAbilities", d.effectImmediateAbilities,
                  {AbilityType::Multishot, AbilityType::DouBullet, AbilityType::DiagonalBullet,
                   AbilityType::AttackBoost, AbilityType::AttackSpeedBoost, AbilityType::CriticalMaster,
                   AbilityType::HpBoost, AbilityType::Heal});
    auto record = [&](const char* key, auto read) {
        if (const Json* j = f.Object(key)) {
            JsonFields r(*j, key, errors);
            read(r);
        }
    };
    record("multishot", [&](JsonFields& r) {
        if (const Json* levels = r.Array("shootAndDamagelevels")) {
            for (size_t i = 0; i < levels->items().size(); ++i) {
                JsonFields e(levels->items()[i],
                             r.Field("shootAndDamagelevels") + "[" + std::to_string(i) + "]", errors);
                d.multishot.shootAndDamagelevels.push_back(
                    {e.Float("shootDurrationPercent"), e.Float("baseDamagePercent")});
            }
        }
    });
    record("bouncingBullet", [&](JsonFields& r) {
        d.bouncingBullet.bouncingCount = r.Int("bouncingCount");
        r.AtLeast("bouncingCount", d.bouncingBullet.bouncingCount, 1);
        d.bouncingBullet.baseDamagePercent = r.Float("baseDamagePercent");
    });
    record("douBullet", [&](JsonFields& r) {
        d.douBullet.baseDamagePercentLevels = r.FloatList("baseDamagePercentLevels");
    });
    record("piercingshot", [&](JsonFields& r) {
        d.piercingshot.baseDamagePercentAfterPier = r.Float("baseDamagePercentAfterPier");
    });
    record("diagonalBullet", [&](JsonFields& r) {
        d.diagonalBullet.angleOffset = r.Float("angleOffset");
        d.diagonalBullet.bulletCount = r.Int("bulletCount");
        r.AtLeast("bulletCount", d.diagonalBullet.bulletCount, 1);
        d.diagonalBullet.baseDamagePercent = r.Float("baseDamagePercent");
    });
    record("attackBoost",
           [&](JsonFields& r) { d.attackBoost.baseDamagePercent = r.Float("baseDamagePercent"); });
    record("attackSpeedBoost", [&](JsonFields& r) {
        d.attackSpeedBoost.shootDurrationPercent = r.Float("shootDurrationPercent");
        r.InRange("shootDurrationPercent", d.attackSpeedBoost.shootDurrationPercent, -10, 0.95);
    });
    record("criticalMaster", [&](JsonFields& r) {
        d.criticalMaster.critPercent = r.Float("critPercent");
        d.criticalMaster.damageCritPercent = r.Float("damageCritPercent");
    });
    record("hpBoost", [&](JsonFields& r) { d.hpBoost.baseMaxHp = r.Float("baseMaxHp"); });
    record("heal", [&](JsonFields& r) { d.heal.restoreHpPercent = r.Float("restoreHpPercent"); });
    record("deathBomb", [&](JsonFields& r) {
        d.deathBomb.damageToNearEnemyPercent = r.Float("damageToNearEnemyPercent");
        d.deathBomb.radiusExplosion = r.Float("radiusExplosion");
    });
    record("deathBombFx", [&](JsonFields& r) {
        data.deathBomb.startSizeCollider = r.Float("startSizeCollider");
        data.deathBomb.endSizeCollider = r.Float("endSizeCollider");
        data.deathBomb.scaleDuration = r.Float("scaleDuration");
        data.deathBomb.percentDamage = r.OptFloat("percentDamage", 1);
        data.deathBomb.duration = r.Float("duration");
    });
    if (const Json* reels = f.Array("reels")) {
        if (reels->size() != 3) f.Error("reels", "needs the three reels, left to right");
        for (size_t i = 0; i < reels->items().size() && i < 3; ++i) {
            JsonFields r(reels->items()[i], "reels[" + std::to_string(i) + "]", errors);
            AbilityReelDef& reel = data.reels[i];
            reel.height = r.Float("height");
            reel.offsetPosition = r.Float("offsetPosition");
            reel.speedSpin = r.Float("speedSpin");
            reel.loopCount = r.Int("loopCount");
            if (reel.height <= 0) r.Error("height", "must be above 0");
            if (reel.speedSpin <= 0) r.Error("speedSpin", "must be above 0");
            r.AtLeast("loopCount", reel.loopCount, 1);
        }
        // The right-hand reel's stop opens the picks, so it must stop last.
        auto spinTime = [](const AbilityReelDef& r) { return static_cast<float>(r.loopCount) / r.speedSpin; };
        if (reels->size() == 3 && (spinTime(data.reels[2]) <= spinTime(data.reels[0]) ||
                                   spinTime(data.reels[2]) <= spinTime(data.reels[1])))
            f.Error("reels", "the right-hand reel must spin longest (loopCount / speedSpin)");
    }
    data.reelSnapDuration = f.Float("reelSnapDuration", 0.2f);
    data.delayShowClaimAllButton = f.Float("delayShowClaimAllButton", 1);
    if (const Json* gift = f.Object("gift")) {
        JsonFields g(*gift, "gift", errors);
        std::vector<int> prices = g.IntList("prices");
        if (prices.size() != 3)
            g.Error("prices", "needs three prices: the boost card, the health card, the gun card");
        for (size_t i = 0; i < prices.size() && i < 3; ++i)
            data.giftPrices[i] = prices[i];
        data.delayShowNextCheckpoint = g.Float("delayShowNextCheckpoint", 1.5f);
    }
    // The level lists must cover the caps.
    for (const AbilityGen& gen : d.abilityGens) {
        for (const Ability& a : gen.abilities) {
            size_t levels = a.abilityType == AbilityType::Multishot ? d.multishot.shootAndDamagelevels.size()
                            : a.abilityType == AbilityType::DouBullet
                                ? d.douBullet.baseDamagePercentLevels.size()
                                : 0;
            bool listed = a.abilityType == AbilityType::Multishot || a.abilityType == AbilityType::DouBullet;
            if (listed && (a.maxSelect < 1 || static_cast<size_t>(a.maxSelect) > levels))
                f.Error("groups", std::string(AbilityTypeName(a.abilityType)) +
                                      " needs a maxSelect from 1 to its " + std::to_string(levels) +
                                      " levels");
        }
    }
}

// `lines` gets each entry's line so a clip without a recipe is reported where it is named.
void LoadSounds(const Json& root, DataErrors& errors, std::vector<SingleSound>& out,
                std::vector<int>& lines) {
    JsonFields f(root, "", errors);
    f.OptString("description", "");
    const Json* list = f.Array("effects");
    if (!list) return;
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields e(list->items()[i], "effects[" + std::to_string(i) + "]", errors);
        SingleSound sound;
        std::string type = e.String("type");
        if (!SingleSoundFxFromName(type, sound.type))
            e.Error("type", "\"" + type + "\" is not a sound effect");
        else if (static_cast<size_t>(sound.type) != i)
            e.Error("type", "entry " + std::to_string(i) + " must be " +
                                SingleSoundFxName(static_cast<SingleSoundFx>(i)));
        sound.clip = e.String("clip");
        sound.isCanOverride = e.Bool("isCanOverride", true);
        sound.delayNextPlay = e.Float("delayNextPlay");
        e.AtLeast("delayNextPlay", sound.delayNextPlay, 0);
        out.push_back(sound);
        lines.push_back(e.line());
    }
    if (out.size() != static_cast<size_t>(kSingleSoundFxCount))
        f.Error("effects", "needs the " + std::to_string(kSingleSoundFxCount) + " effects in order, got " +
                               std::to_string(out.size()));
}

}  // namespace

void DataLoader::LoadSkeletonFile(const std::string& path, GameData& data, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        errors.push_back(path + ":1: the file is missing or cannot be read");
        return;
    }
    std::vector<SkeletonData> parsed;
    for (const std::string& m : SkeletonLibrary::Parse(text, path, parsed))
        errors.push_back(m);
    for (SkeletonData& s : parsed) {
        if (FindSkeleton(data.skeletons, s.name)) {
            errors.push_back(path + ":1: skeletons." + s.name + ": already defined in another skeleton file");
            continue;
        }
        data.skeletons.push_back(std::move(s));
    }
}

std::string DataLoader::DefaultDir() {
    if (const char* env = std::getenv("RG_DATA_DIR")) return env;
    if (fs::exists("data/LD.csv")) return "data";
#ifdef RG_SOURCE_DIR
    return std::string(RG_SOURCE_DIR) + "/data";
#else
    return "data";
#endif
}

DataLoader::Result DataLoader::Load(const std::string& dir) {
    Result result;
    auto data = std::make_unique<GameData>();
    data->dir = dir;
    auto collect = [&](const DataErrors& e) {
        for (const std::string& m : e.messages())
            result.errors.push_back(m);
    };
    auto json = [&](const std::string& name, auto load) {
        DataErrors errors(dir + "/" + name);
        JsonParse parse;
        if (ReadJsonFile(dir + "/" + name, errors, parse)) load(parse.root, errors);
        collect(errors);
    };
    json("train_exp.json", [&](const Json& root, DataErrors& e) { LoadTrainExp(root, e, data->trainExp); });
    json("trains.json", [&](const Json& root, DataErrors& e) { LoadTrains(root, e, data->trains); });
    json("guns.json", [&](const Json& root, DataErrors& e) { LoadGuns(root, e, data->guns); });
    json("scene.json", [&](const Json& root, DataErrors& e) { LoadScene(root, e, data->scene); });
    json("abilities.json", [&](const Json& root, DataErrors& e) { LoadAbilities(root, e, *data); });
    std::vector<int> soundLines;
    json("sounds.json",
         [&](const Json& root, DataErrors& e) { LoadSounds(root, e, data->sounds, soundLines); });
    if (SynthRecipes::Load(dir, result.errors, data->synth)) {
        for (size_t i = 0; i < data->sounds.size(); ++i) {
            const SingleSound& sound = data->sounds[i];
            if (!sound.clip.empty() && !data->synth.Find(sound.clip))
                result.errors.push_back(dir + "/sounds.json:" + std::to_string(soundLines[i]) + ": effects[" +
                                        std::to_string(i) + "].clip: no recipe in " + SynthRecipes::kFile +
                                        " for the clip \"" + sound.clip + "\"");
        }
    }

    LoadSkeletonFile(dir + "/skeletons.json", *data, result.errors);

    LoadWeaponContent(dir, *data, result.errors);  // after the catalogues and skeletons it checks against
    LoadEnemyContent(dir, *data, result.errors);   // after the scene's spawn points

    data->bossTemplates.resize(1);  // template 0 is never spawned; the bosses come later
    data->LinkBosses();
    {
        DataErrors errors(dir + "/LD.csv");
        std::string text;
        if (!ReadTextFile(dir + "/LD.csv", text)) {
            errors.Add(1, "", "the file is missing or cannot be read");
        } else {
            LevelTableRules rules;
            rules.enemyKindCount = 3;
            rules.bossTemplateCount = static_cast<int>(data->bossTemplates.size());
            data->levelData.ImportCsv(text, "LD", rules, errors);
            // Each enemy kind needs its spawn range.
            if (errors.ok() && static_cast<int>(data->scene.spawnRanges.size()) <= rules.enemyKindCount)
                result.errors.push_back(
                    dir + "/scene.json:1: spawner.ranges: needs a range for each enemy kind 1 to " +
                    std::to_string(rules.enemyKindCount) + " (entry 0 unused)");
        }
        collect(errors);
    }
    if (result.errors.empty()) result.data = std::move(data);
    return result;
}

}  // namespace rg
