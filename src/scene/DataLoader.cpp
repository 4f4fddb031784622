/*
 * Reads the game's data files from one directory into a GameData and hands it out only if nothing
 * reported an error. Load runs the loaders in a fixed order, because later files are checked
 * against earlier ones, ending with the level table, which needs the enemies and bosses. Most
 * problems are noted and reading goes on, so one run can list many of them, and a bad value may
 * sit in the data until Load drops the whole. Files that failed are remembered, so that checks
 * which depend on them can hold back follow-on errors.
 */
#include "scene/DataLoader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "scene/AudioContent.h"
#include "scene/ServiceContent.h"
#include "scene/UnlockContent.h"

namespace rg {

namespace fs = std::filesystem;

namespace {

// Matches the text exactly, case included, against the names in the table. A missing or unknown
// name gives the fallback, and an unknown one is reported with the choices: unlockType "Gem" gives
// "Gem" is not one of Free, ProcessReward, AdsReward, Coin.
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

// The spellings the files may use. A new enum value has to get a row here before a file can name
// it.
const std::vector<std::pair<const char*, UnlockType>> kUnlockTypes = {
    {"Free", UnlockType::Free},
    {"ProcessReward", UnlockType::ProcessReward},
    {"AdsReward", UnlockType::AdsReward},
    {"Coin", UnlockType::Coin}};
// Row order does not matter to the lookup; the order of the catalogue is checked against the
// enum's values in LoadTrains.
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
    // Parses the text just stored in expInput into out.exps. When it fails there are no thresholds
    // worth comparing, so the function ends.
    if (!out.UpdateExp()) {
        f.Error("expInput", "expected comma-separated whole numbers, got \"" + out.expInput + "\"");
        return;
    }
    // The first pair compared is entries 2 and 3; entries 0 and 1 are left out of the growth rule.
    // Equal neighbours fail as well: with exps {0, 0, 10, 25, 25}, 25 after 10 passes and the last
    // entry is reported as "25 follows 25".
    for (size_t i = 3; i < out.exps.size(); ++i)
        if (out.exps[i] <= out.exps[i - 1])
            f.Error("expInput", "the thresholds must grow: " + std::to_string(out.exps[i]) + " follows " +
                                    std::to_string(out.exps[i - 1]));
}

// Keeps the rule that entry i is the train whose TrainType value is i, so the list can be indexed
// by type. A swapped, skipped or repeated entry breaks the match and is reported by its position.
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
        // Entry 0 is the None train, so only later entries are held to the positive bound.
        t.hp = f.Int("hp", i > 0 ? bounds::kPositiveAmount : bounds::kAmount);
        t.dataAsset = f.String("dataAsset");
        t.pos = f.Vector3("smokePos", bounds::kWorldPosition);
        t.angle = f.Vector3("smokeAngle", bounds::kAngle);
        out.trains.push_back(t);
    }
    // The size counts None, so 2 means None and one real train. A missing list has already
    // returned above and does not get this second message.
    if (out.trains.size() < 2) top.Error("trains", "the catalogue needs None and at least the default train");
}

// Follows the same position rule as LoadTrains: entry i must be the gun whose GunType value is i,
// with None first.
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
        g.price = f.OptInt("price", 0, bounds::kAmount);
        // As with the trains' health, only the entries after None need a positive amount.
        g.damage = f.Int("damage", i > 0 ? bounds::kPositiveAmount : bounds::kAmount);
        g.shootDuration = f.Float("shootDuration", bounds::kPositiveSeconds, 1);
        g.critPercent = f.Float("critPercent", bounds::kPercent);
        g.damageCritPercent = f.Float("damageCritPercent", bounds::kBoost);
        g.offsetDoubleshot = f.Float("offsetDoubleshot", bounds::kWorldDistance);
        g.delayMultishot = f.Float("delayMultishot", bounds::kSeconds);
        g.dataAsset = f.String("dataAsset");
        g.iconSelect = f.OptString("iconSelect", "");
        // The sound is optional, and a gun without one keeps GunInfo's own values. The clip name
        // is stored without a recipe check, as LoadAudioContent runs after the guns.
        if (const Json* sound = f.Object("shootSound", false)) {
            JsonFields s(*sound, f.Field("shootSound"), errors);
            g.shootSound.clip = s.String("clip");
            g.shootSound.isCanOverride = s.OptBool("isCanOverride", true);
            g.shootSound.delayNextPlay = s.OptFloat("delayNextPlay", 0, bounds::kSeconds);
        }
        out.guns.push_back(g);
    }
    if (out.guns.size() < 2) top.Error("guns", "the catalogue needs None and at least the first gun");
}

// Fills the scene layout section by section. The sections do not depend on one another: if one
// cannot be read, its fields keep their defaults and the others are still checked. Only inside the
// spawner does the order of reads matter.
void LoadScene(const Json& root, DataErrors& errors, SceneLayout& out) {
    JsonFields top(root, "", errors);
    if (const Json* j = top.Object("levelManager")) {
        JsonFields f(*j, "levelManager", errors);
        LevelManagerDef& d = out.level;
        d.delayWarning = f.Float("delayWarning", bounds::kSeconds);
        d.startToBeforeBarrierTime = f.Float("startToBeforeBarrierTime", bounds::kSeconds);
        d.minDelayTimeShowTunnel = f.Float("minDelayTimeShowTunnel", bounds::kSeconds);
        d.maxPercentDurationShowTunnel = f.Float("maxPercentDurationShowTunnel", bounds::kFraction);
        d.minDisWithRightGate = f.Float("minDisWithRightGate", bounds::kWorldDistance);
        d.minDisWithLeftGate = f.Float("minDisWithLeftGate", bounds::kWorldDistance);
        d.delayToStartCheckpoint = f.Float("delayToStartCheckpoint", bounds::kSeconds);
        d.delaySpawnEnemyNextWave = f.Float("delaySpawnEnemyNextWave", bounds::kSeconds);
        d.delayEndWaveToCheckpoint = f.Float("delayEndWaveToCheckpoint", bounds::kSeconds);
    }
    if (const Json* j = top.Object("station")) {
        JsonFields f(*j, "station", errors);
        out.station.checkpointGateX = f.Float("checkpointGateX", bounds::kWorldPosition);
        out.station.stationGateX = f.Float("stationGateX", bounds::kWorldPosition);
        out.station.delayUpgradeTime = f.Float("delayUpgradeTime", bounds::kSeconds);
        out.stationY = f.Float("y", bounds::kWorldPosition);
        out.gateSkeleton = f.String("gateSkeleton");
        out.gateY = f.Float("gateY", bounds::kWorldPosition);
        if (const Json* head = f.Object("headGate")) {
            JsonFields h(*head, f.Field("headGate"), errors);
            out.headGateOffset = h.Vector2("offset", bounds::kWorldPosition);
            out.headGateSize = h.Vector2("size", bounds::kPositiveWorldDistance, {3, 3});
        }
        out.stationStartPoint = f.Vector3("startPoint", bounds::kWorldPosition);
        out.stationBeforeBarierPoint = f.Vector3("beforeBarierPoint", bounds::kWorldPosition);
        out.stationEndPoint = f.Vector3("endPoint", bounds::kWorldPosition);
    }
    if (const Json* j = top.Object("tunnel")) {
        JsonFields f(*j, "tunnel", errors);
        out.tunnel.offsetBorderX = f.Float("offsetBorderX", bounds::kWorldDistance);
        out.tunnel.beforeAfterCheckpointDis = f.Float("beforeAfterCheckpointDis", bounds::kWorldDistance);
        out.tunnel.minLength = f.Float("minLength", bounds::kWorldDistance);
        out.tunnelY = f.Float("y", bounds::kWorldPosition);
    }
    if (const Json* j = top.Object("parallax")) {
        JsonFields f(*j, "parallax", errors);
        out.parallaxSpeedMove = f.Float("speedMove", bounds::kWorldSpeed);
        // Layers are kept in file order, and each one's errors carry its index.
        if (const Json* layers = f.Array("layers")) {
            for (size_t i = 0; i < layers->items().size(); ++i) {
                JsonFields l(layers->items()[i], "parallax.layers[" + std::to_string(i) + "]", errors);
                ParallaxLayerDef d;
                d.name = l.String("name");
                d.sprite = l.String("sprite");
                d.parallaxEffect = l.Float("parallaxEffect", bounds::kFactor);
                d.length = l.Float("length", bounds::kPositiveWorldDistance, 20);
                d.y = l.Float("y", bounds::kWorldPosition);
                d.z = l.OptFloat("z", 0, bounds::kWorldPosition);
                out.layers.push_back(d);
            }
        }
    }
    if (const Json* j = top.Object("train")) {
        JsonFields f(*j, "train", errors);
        out.trainPosition = f.Vector3("position", bounds::kWorldPosition);
        // The scene is read before skeletons.json, so this name and the animation names below are
        // only stored here, not looked up.
        out.trainSkeleton = f.String("skeleton");
        out.trainAttackPoint = f.Vector3("attackPoint", bounds::kWorldPosition);
        out.gunPosition = f.Vector3("gunPosition", bounds::kWorldPosition);
        out.riderPosition = f.Vector3("riderPosition", bounds::kWorldPosition);
        TrainMovementDef& m = out.trainMovement;
        m.trainTargetX = f.Float("trainTargetX", bounds::kWorldPosition);
        m.idle1Anim = f.String("idle1Anim");
        m.idle2Anim = f.String("idle2Anim");
        m.moveState1Anim = f.String("moveState1Anim");
        m.moveState2Anim = f.String("moveState2Anim");
        m.forceSmokeFx = f.Vector2("forceSmokeFx", bounds::kWorldPosition);
    }
    if (const Json* j = top.Object("camera")) {
        JsonFields f(*j, "camera", errors);
        out.camera.originOrthor = f.Float("originOrthor", bounds::kPositiveWorldDistance);
        out.camera.canChangeOrthographicSize = f.Bool("canChangeOrthographicSize");
        out.camera.punchDur = f.Float("punchDur", bounds::kSeconds);
        out.camera.vibrato = f.Int("vibrato", bounds::kCount);
        out.camera.strength = f.Vector3("strength", bounds::kWorldDistance);
        out.camera.strengthRandom = f.Vector3("strengthRandom", bounds::kWorldDistance);
    }
    if (const Json* j = top.Object("egg")) {
        JsonFields f(*j, "egg", errors);
        out.egg.speedMove = f.Float("speedMove", bounds::kWorldSpeed);
        out.egg.delayMoveToUi = f.Float("delayMoveToUi", bounds::kSeconds);
    }
    if (const Json* j = top.Object("spawner")) {
        JsonFields f(*j, "spawner", errors);
        out.spawnerPosition = f.Vector3("position", bounds::kWorldPosition);
        out.spawnPoints = f.Vector3List("points", bounds::kWorldPosition);
        out.percentDirs = f.FloatList("percentDirs", bounds::kFraction);
        // The two lists are paired by index, so 6 points with 5 values is an error.
        if (out.percentDirs.size() != out.spawnPoints.size())
            f.Error("percentDirs", "needs one value per spawn point (" +
                                       std::to_string(out.spawnPoints.size()) + "), got " +
                                       std::to_string(out.percentDirs.size()));
        if (out.spawnPoints.size() < 6)
            f.Error("points", "needs at least 6 spawn points (point 5 is where bosses come)");
        // Comes after the points, because the limits of each range are taken from how many points
        // there are.
        if (const Json* ranges = f.Array("ranges")) {
            for (size_t i = 0; i < ranges->items().size(); ++i) {
                JsonFields r(ranges->items()[i], "spawner.ranges[" + std::to_string(i) + "]", errors);
                EnemySpawnPos range;
                // The entry's position is its index. Load later asks for an entry for each enemy
                // kind, with entry 0 unused.
                range.index = static_cast<int>(i);
                range.startSpawnHour = r.Int("start", bounds::kCount);
                range.endSpawnHour = r.Int("end", bounds::kCount);
                // The last valid point index: 6 points give 5. With no points it is -1, so no
                // start can pass and each range is reported.
                int last = static_cast<int>(out.spawnPoints.size()) - 1;
                r.InRange("start", range.startSpawnHour, 0, last);
                // The end is measured from the start, so a range of 3 to 3 covers one point and
                // passes, while 3 to 2 is reported.
                r.InRange("end", range.endSpawnHour, range.startSpawnHour, last);
                out.spawnRanges.push_back(range);
            }
        }
    }
}

// Turns names into ability types, keeping file order and duplicates. Unknown names are reported
// and left out, so the result can be shorter than the list in the file.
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

// Reports each listed ability outside `allowed`, the abilities that have an effect at this hook.
// The list itself is not changed.
void CheckHookList(JsonFields& f, const char* key, const std::vector<AbilityType>& list,
                   std::initializer_list<AbilityType> allowed) {
    for (AbilityType t : list)
        if (std::find(allowed.begin(), allowed.end(), t) == allowed.end())
            f.Error(key, std::string(AbilityTypeName(t)) + " has no effect of this kind");
}

// The five groups, in AbilityGenType order, and the abilities of each.
void LoadAbilityGroups(JsonFields& f, GameData& data) {
    AbilityData& d = data.abilities;
    DataErrors& errors = f.errors();
    const char* groupNames[] = {"Bullets", "Boosts", "Healths", "Elementals", "Explosive"};
    if (const Json* groups = f.Array("groups")) {
        // A wrong count is reported, but the entries that are there are still read, so their own
        // mistakes show up in the same run.
        if (groups->size() != kAbilityGenCount)
            f.Error("groups",
                    "needs the five groups Bullets, Boosts, Healths, Elementals, Explosive in order");
        for (size_t i = 0; i < groups->items().size(); ++i) {
            JsonFields g(groups->items()[i], "groups[" + std::to_string(i) + "]", errors);
            AbilityGen gen;
            gen.name = g.String("name");
            std::string type = g.String("type");
            // The position alone decides the group; the "type" text is only compared with it
            // below. Swapped groups are therefore reported, not reordered.
            gen.abilityGenType = static_cast<AbilityGenType>(i);
            // The index test comes first, so that an entry past the five does not read beyond
            // groupNames.
            if (i < kAbilityGenCount && type != groupNames[i])
                g.Error("type", "entry " + std::to_string(i) + " must be the group " + groupNames[i]);
            // One border is added per group, in step with abilityGens, so the same index finds
            // both.
            data.abilityBorders.borderSprites.push_back(g.String("border"));
            if (const Json* list = g.Array("abilities")) {
                for (size_t k = 0; k < list->items().size(); ++k) {
                    JsonFields a(list->items()[k], g.Field("abilities") + "[" + std::to_string(k) + "]",
                                 errors);
                    Ability ability;
                    ability.name = a.String("name");
                    std::string typeName = a.String("type");
                    // An unknown name leaves abilityType as Ability sets it, and reading goes on
                    // to check the remaining fields.
                    if (!AbilityTypeFromName(typeName, ability.abilityType))
                        a.Error("type", "\"" + typeName + "\" is not an ability type");
                    // Taken from the group the ability is listed under, so the file does not state
                    // it twice.
                    ability.abilityGenType = gen.abilityGenType;
                    ability.sprite = a.String("sprite");
                    ability.maxSelect = a.Int("maxSelect", bounds::kCount);
                    ability.isUnlockByProcess = a.OptBool("isUnlockByProcess", false);
                    ability.conflictAbilities = AbilityTypeList(a, "conflicts");
                    gen.abilities.push_back(ability);
                }
            }
            d.abilityGens.push_back(gen);
        }
    }
}

// Which abilities act on a bullet's spawn, on a hit, on an enemy's death and at once.
void LoadHookLists(JsonFields& f, AbilityData& d) {
    // Names in this list only have to be ability types; the three lists after it are also held to
    // a fixed set below.
    d.effectSpawnBullet = AbilityTypeList(f, "effectSpawnBullet");
    d.effectOnHitEnemyAbilities = AbilityTypeList(f, "effectOnHitEnemyAbilities");
    d.effectOnEnemyDeathAbilities = AbilityTypeList(f, "effectOnEnemyDeathAbilities");
    d.effectImmediateAbilities = AbilityTypeList(f, "effectImmediateAbilities");
    // These sets have to grow with the game: an ability that gains an effect at one of these hooks
    // must be added to its set, or a data file that lists it is refused.
    CheckHookList(f, "effectOnHitEnemyAbilities", d.effectOnHitEnemyAbilities,
                  {AbilityType::BouncingBullet, AbilityType::Piercingshot});
    CheckHookList(f, "effectOnEnemyDeathAbilities", d.effectOnEnemyDeathAbilities, {AbilityType::DeathBomb});
    CheckHookList(f, "effectImmediateAbilities", d.effectImmediateAbilities,
                  {AbilityType::Multishot, AbilityType::DouBullet, AbilityType::DiagonalBullet,
                   AbilityType::AttackBoost, AbilityType::AttackSpeedBoost, AbilityType::CriticalMaster,
                   AbilityType::HpBoost, AbilityType::Heal});
}

// The parameter record of each ability with numbers of its own.
void LoadAbilityRecords(JsonFields& f, GameData& data) {
    AbilityData& d = data.abilities;
    DataErrors& errors = f.errors();
    // Opens the object `key` and runs `read` on its fields. If the object cannot be opened, `read`
    // is not run and the record keeps its defaults. The key doubles as the path in error messages,
    // which works because the records sit directly under the top object.
    auto record = [&](const char* key, auto read) {
        if (const Json* j = f.Object(key)) {
            JsonFields r(*j, key, errors);
            read(r);
        }
    };
    record("multishot", [&](JsonFields& r) {
        // One entry per level. CheckLevelListsCoverCaps later compares their number with the
        // ability's maxSelect.
        if (const Json* levels = r.Array("shootAndDamagelevels")) {
            for (size_t i = 0; i < levels->items().size(); ++i) {
                JsonFields e(levels->items()[i],
                             r.Field("shootAndDamagelevels") + "[" + std::to_string(i) + "]", errors);
                d.multishot.shootAndDamagelevels.push_back({e.Float("shootDurrationPercent", bounds::kBoost),
                                                            e.Float("baseDamagePercent", bounds::kBoost)});
            }
        }
    });
    record("bouncingBullet", [&](JsonFields& r) {
        d.bouncingBullet.bouncingCount = r.Int("bouncingCount", bounds::kPositiveCount);
        d.bouncingBullet.baseDamagePercent = r.Float("baseDamagePercent", bounds::kBoost);
    });
    record("douBullet", [&](JsonFields& r) {
        d.douBullet.baseDamagePercentLevels = r.FloatList("baseDamagePercentLevels", bounds::kBoost);
    });
    record("piercingshot", [&](JsonFields& r) {
        d.piercingshot.baseDamagePercentAfterPier = r.Float("baseDamagePercentAfterPier", bounds::kBoost);
    });
    record("diagonalBullet", [&](JsonFields& r) {
        d.diagonalBullet.angleOffset = r.Float("angleOffset", bounds::kAngle);
        d.diagonalBullet.bulletCount = r.Int("bulletCount", bounds::kPositiveCount);
        d.diagonalBullet.baseDamagePercent = r.Float("baseDamagePercent", bounds::kBoost);
    });
    record("attackBoost", [&](JsonFields& r) {
        d.attackBoost.baseDamagePercent = r.Float("baseDamagePercent", bounds::kBoost);
    });
    record("attackSpeedBoost", [&](JsonFields& r) {
        d.attackSpeedBoost.shootDurrationPercent = r.Float("shootDurrationPercent", bounds::kBoost);
        // A limit of its own on top of the general boost bound: 0.95 passes, 1 is refused.
        r.InRange("shootDurrationPercent", d.attackSpeedBoost.shootDurrationPercent, -10, 0.95);
    });
    record("criticalMaster", [&](JsonFields& r) {
        d.criticalMaster.critPercent = r.Float("critPercent", bounds::kPercent);
        d.criticalMaster.damageCritPercent = r.Float("damageCritPercent", bounds::kBoost);
    });
    record("hpBoost", [&](JsonFields& r) { d.hpBoost.baseMaxHp = r.Float("baseMaxHp", bounds::kBoost); });
    record("heal",
           [&](JsonFields& r) { d.heal.restoreHpPercent = r.Float("restoreHpPercent", bounds::kFraction); });
    record("deathBomb", [&](JsonFields& r) {
        d.deathBomb.damageToNearEnemyPercent = r.Float("damageToNearEnemyPercent", bounds::kBoost);
        d.deathBomb.radiusExplosion = r.Float("radiusExplosion", bounds::kWorldDistance);
    });
    // Goes to data.deathBomb, the bomb's own values, and not to the ability record d.deathBomb
    // filled just above.
    record("deathBombFx", [&](JsonFields& r) {
        data.deathBomb.startSizeCollider = r.Float("startSizeCollider", bounds::kWorldDistance);
        data.deathBomb.endSizeCollider = r.Float("endSizeCollider", bounds::kWorldDistance);
        data.deathBomb.scaleDuration = r.Float("scaleDuration", bounds::kSeconds);
        data.deathBomb.percentDamage = r.OptFloat("percentDamage", 1, bounds::kBoost);
        data.deathBomb.duration = r.Float("duration", bounds::kSeconds);
    });
}

// Fills the fixed reels array by position, left to right. The checks run in stages: the count,
// then each reel's values, then the comparison of spin times, which makes sense only when the
// first two have passed.
void LoadReels(JsonFields& f, GameData& data) {
    if (const Json* reels = f.Array("reels")) {
        if (reels->size() != 3) f.Error("reels", "needs the three reels, left to right");
        // Taken after the count check, so a difference later means that a reel's own values were
        // bad. A wrong count alone is caught by the size test further down.
        const size_t errorsBefore = f.errors().messages().size();
        // A fourth reel has been reported above and is not read, which keeps the index inside
        // data.reels.
        for (size_t i = 0; i < reels->items().size() && i < 3; ++i) {
            JsonFields r(reels->items()[i], "reels[" + std::to_string(i) + "]", f.errors());
            AbilityReelDef& reel = data.reels[i];
            reel.height = r.Float("height", bounds::kPositiveCanvasDistance);
            reel.offsetPosition = r.Float("offsetPosition", bounds::kCanvasPosition);
            reel.speedSpin = r.Float("speedSpin", bounds::kCanvasSpeed);
            reel.loopCount = r.Int("loopCount", bounds::kPositiveCount);
        }
        // The right-hand reel's stop opens the picks, so it must stop last (compared once every reel
        // has sane values, so that a bad speed is reported once).
        if (f.errors().messages().size() != errorsBefore) return;
        // The cast keeps the fraction if both values are whole: 5 loops at speed 2 take 2.5, not
        // 2.
        auto spinTime = [](const AbilityReelDef& r) { return static_cast<float>(r.loopCount) / r.speedSpin; };
        // A tie fails too. With 4, 5 and 6 loops, all at speed 2, the times are 2, 2.5 and 3,
        // which passes. Raising the last reel's speed to 3 brings it down to 2, level with the
        // first, and is reported.
        if (reels->size() == 3 && (spinTime(data.reels[2]) <= spinTime(data.reels[0]) ||
                                   spinTime(data.reels[2]) <= spinTime(data.reels[1])))
            f.Error("reels", "the right-hand reel must spin longest (loopCount / speedSpin)");
    }
}

// The offer's timings and the end-of-checkpoint gift.
void LoadOfferAndGift(JsonFields& f, GameData& data) {
    data.reelSnapDuration = f.Float("reelSnapDuration", bounds::kSeconds, 0.2f);
    data.delayShowClaimAllButton = f.Float("delayShowClaimAllButton", bounds::kSeconds, 1);
    if (const Json* gift = f.Object("gift")) {
        JsonFields g(*gift, "gift", f.errors());
        std::vector<int> prices = g.IntList("prices", bounds::kAmount);
        if (prices.size() != 3)
            g.Error("prices", "needs three prices: the boost card, the health card, the gun card");
        // Copies three prices at most. If the file has fewer, the remaining entries keep their
        // defaults, and the count has been reported already.
        for (size_t i = 0; i < prices.size() && i < 3; ++i)
            data.giftPrices[i] = prices[i];
        data.delayShowNextCheckpoint = g.Float("delayShowNextCheckpoint", bounds::kSeconds, 1.5f);
    }
}

// Multishot and DouBullet take their numbers from a list with one entry per level, so their
// maxSelect may not exceed the length of that list. With 2 levels, a maxSelect of 3 is reported,
// and so is 0. Other abilities have no such list and are passed over. Needs both the groups and
// the records to be loaded.
void CheckLevelListsCoverCaps(JsonFields& f, const AbilityData& d) {
    for (const AbilityGen& gen : d.abilityGens) {
        for (const Ability& a : gen.abilities) {
            size_t levels = a.abilityType == AbilityType::Multishot ? d.multishot.shootAndDamagelevels.size()
                            : a.abilityType == AbilityType::DouBullet
                                ? d.douBullet.baseDamagePercentLevels.size()
                                : 0;
            bool listed = a.abilityType == AbilityType::Multishot || a.abilityType == AbilityType::DouBullet;
            // The test for less than 1 comes before the cast, which would turn a negative
            // maxSelect into a huge number.
            if (listed && (a.maxSelect < 1 || static_cast<size_t>(a.maxSelect) > levels))
                f.Error("groups", std::string(AbilityTypeName(a.abilityType)) +
                                      " needs a maxSelect from 1 to its " + std::to_string(levels) +
                                      " levels");
        }
    }
}

// Loads the whole abilities file into several parts of GameData. The groups and the records may be
// read in either order, but the check that compares them has to come last.
void LoadAbilities(const Json& root, DataErrors& errors, GameData& data) {
    JsonFields f(root, "", errors);
    f.OptString("description", "");
    data.defaultGens = f.IntList("defaultGens", bounds::kCount);
    // Group numbers are positions in the "groups" list, counted from 0.
    for (int g : data.defaultGens)
        if (g < 0 || g >= kAbilityGenCount)
            f.Error("defaultGens", "group " + std::to_string(g) + " does not exist (0 to 4)");
    data.minHpPercentShowHpBoost = f.Float("minHpPercentShowHpBoost", bounds::kFraction, 0.7f);
    LoadAbilityGroups(f, data);
    LoadHookLists(f, data.abilities);
    LoadAbilityRecords(f, data);
    LoadReels(f, data);
    LoadOfferAndGift(f, data);
    // The level lists must cover the caps.
    CheckLevelListsCoverCaps(f, data.abilities);
}

// A health rate that rounds an enemy's health to 0 makes an enemy that no hit can kill, and its turn
// never ends.
void CheckEntriesCanDie(const LevelData& table, const EnemyContent& enemies, DataErrors& errors) {
    // Walks the table from level down to single enemy entries and multiplies each kind's BaseHp by
    // the entry's rate. With a BaseHp of 10, a rate of 0.1 gives 1 and passes, while 0.01 gives
    // 0.1, which rounds to 0 and is reported.
    for (const Level& level : table.levels)
        for (const CheckpointStation& cp : table.checkpointStations(level))
            for (const Wave& wave : table.waves(cp))
                for (const Turn& turn : table.turns(wave))
                    for (const Enemy& e : table.enemies(turn)) {
                        const EnemyDef* def = enemies.Kind(static_cast<EnemyName>(e.index));
                        // An index without an enemy definition has no BaseHp to test, so it is
                        // skipped here.
                        if (!def || math::RoundedProduct(def->BaseHp, e.hpRate) >= 1) continue;
                        // Uses the entry's own line in the table, so the message leads straight to
                        // the row to change.
                        errors.Add(table.csvLine(e), "field 10 (enemy hpRate)",
                                   def->name + " would start with no health (BaseHp " +
                                       std::to_string(def->BaseHp) + " x " + fmt::format("{}", e.hpRate) +
                                       " rounds to 0) and could never be killed");
                    }
}

}  // namespace

// Adds one file's skeletons to those already in data.skeletons, so it can be called once for each
// skeleton file. If the file cannot be read, or has any parse error, skeletonFileRefused is set.
// Checks such as the crew's then stop reporting unknown skeleton names, which might be defined in
// the failed file.
void DataLoader::LoadSkeletonFile(const std::string& path, GameData& data, std::vector<std::string>& errors) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        errors.push_back(path + ":1: " + ReadFailure(path));
        data.skeletonFileRefused = true;
        return;
    }
    std::vector<SkeletonData> parsed;
    // Each message marks the set as incomplete, but whatever did parse is still added below, so
    // that names referring to those skeletons can be found.
    for (const std::string& m : SkeletonLibrary::Parse(text, path, parsed)) {
        errors.push_back(m);
        data.skeletonFileRefused = true;
    }
    for (SkeletonData& s : parsed) {
        // The skeleton that was loaded first stays and the later one is dropped. The refused flag
        // is not set, because the name can still be found.
        if (FindSkeleton(data.skeletons, s.name)) {
            errors.push_back(path + ":1: skeletons." + s.name + ": already defined in another skeleton file");
            continue;
        }
        data.skeletons.push_back(std::move(s));
    }
}

// Returns the data and the error messages together. Each step runs even if an earlier one failed,
// and the decision whether to hand out the data falls at the very end.
DataLoader::Result DataLoader::Load(const std::string& dir) {
    Result result;
    auto data = std::make_unique<GameData>();
    data->dir = dir;
    auto collect = [&](const DataErrors& e) {
        for (const std::string& m : e.messages())
            result.errors.push_back(m);
    };
    // Every file named by an error so far is refused; later files check their links against that.
    size_t noted = 0;
    // `noted` remembers how many messages were handled, so each call looks only at new ones. With
    // the directory "data", the message "data/guns.json:1: ..." has the prefix "data/", and the
    // text up to the next colon, "guns.json", goes into refusedFiles.
    auto noteRefused = [&] {
        const std::string prefix = dir + "/";
        for (; noted < result.errors.size(); ++noted) {
            const std::string& m = result.errors[noted];
            // Messages that do not start with the directory name no file in it, so they are passed
            // over.
            if (m.compare(0, prefix.size(), prefix) != 0) continue;
            // The search starts behind the prefix, so a colon in the directory itself, such as a
            // drive letter's, is not taken for the end of the file name.
            const size_t colon = m.find(':', prefix.size());
            if (colon != std::string::npos)
                data->refusedFiles.insert(m.substr(prefix.size(), colon - prefix.size()));
        }
    };
    // Loads one JSON file: `load` runs only if the text parsed, but the errors are collected
    // either way. The refused files are noted at once, so the next loader already knows about this
    // one.
    auto json = [&](const std::string& name, auto load) {
        DataErrors errors(dir + "/" + name);
        JsonParse parse;
        if (ReadJsonFile(dir + "/" + name, errors, parse)) load(parse.root, errors);
        collect(errors);
        noteRefused();
    };
    // None of these five loads checks against another file, so their order among themselves is
    // free. They have to come before the loaders below that use the catalogues and the scene.
    json("train_exp.json", [&](const Json& root, DataErrors& e) { LoadTrainExp(root, e, data->trainExp); });
    json("trains.json", [&](const Json& root, DataErrors& e) { LoadTrains(root, e, data->trains); });
    json("guns.json", [&](const Json& root, DataErrors& e) { LoadGuns(root, e, data->guns); });
    json("scene.json", [&](const Json& root, DataErrors& e) { LoadScene(root, e, data->scene); });
    json("abilities.json", [&](const Json& root, DataErrors& e) { LoadAbilities(root, e, *data); });
    LoadAudioContent(dir, *data, result.errors);
    LoadServiceContent(dir, *data, result.errors);

    // Must come before the loaders that look skeletons up by name, such as the crew's.
    LoadSkeletonFile(dir + "/skeletons.json", *data, result.errors);

    LoadWeaponContent(dir, *data, result.errors);  // after the catalogues and skeletons it checks against
    LoadAllyContent(dir, *data, result.errors);    // after the sounds' recipes
    LoadCrewContent(dir, *data, result.errors);    // after the allies' skeletons
    LoadEnemyContent(dir, *data, result.errors);   // after the scene's spawn points
    LoadScreenContent(dir, *data, result.errors);
    SpriteSizes::Load(dir, *data, result.errors);  // after the abilities and guns whose icons it sizes
    // The loaders above append straight to result.errors and bypass the json helper, so their
    // failures are noted here, before the unlock content is checked.
    noteRefused();
    LoadUnlockContent(dir, *data, result.errors);  // after the catalogues, skeletons and sound recipes
    LoadResultsContent(dir, *data, result.errors);

    LoadBossContent(dir, *data, result.errors);  // after the sounds it copies
    // Needed before the level table, which asks just below whether bosses.json was refused.
    noteRefused();
    {
        DataErrors errors(dir + "/LD.csv");
        std::string text;
        if (!ReadTextFile(dir + "/LD.csv", text)) {
            errors.Add(1, "", ReadFailure(dir + "/LD.csv"));
        } else {
            LevelTableRules rules;
            // Kinds are numbered 1 to 3. As entry 0 of the spawn ranges is unused, the check below
            // wants four ranges: 3 are too few, 4 pass.
            rules.enemyKindCount = 3;
            rules.bossTemplateCount = static_cast<int>(data->bossTemplates.size());
            // False when bosses.json failed, because the template count is then no measure of
            // which boss indices are valid.
            rules.bossTemplatesKnown = !data->Refused("bosses.json");
            // The health check walks the finished table, so it runs only after a successful
            // import.
            if (data->levelData.ImportCsv(text, "LD", rules, errors))
                CheckEntriesCanDie(data->levelData, data->enemies, errors);
            // Each enemy kind needs its spawn range.
            if (errors.ok() && static_cast<int>(data->scene.spawnRanges.size()) <= rules.enemyKindCount)
                result.errors.push_back(
                    dir + "/scene.json:1: spawner.ranges: needs a range for each enemy kind 1 to " +
                    std::to_string(rules.enemyKindCount) + " (entry 0 unused)");
        }
        collect(errors);
    }
    // A single message from any file is enough to hold the data back; the caller then gets only
    // the list of errors.
    if (result.errors.empty()) result.data = std::move(data);
    return result;
}

}  // namespace rg
