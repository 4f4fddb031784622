/*
 * Turns the enemy data files into checked definitions, and those definitions into templates and
 * pools in the scene. Loading comes first: LoadEnemyContent reads skeletons, then enemies, then
 * effects into GameData, and collects a message for each mistake instead of stopping at the first.
 * BuildEnemyContent then registers one template per definition and hands the lists to the pools.
 * Lists are stored by enumeration value, so a value is also the index of its definition and of its
 * template. Templates and pools keep raw pointers into GameData, so that data must stay in place
 * and unchanged in size while the world uses it.
 */
#include "scene/EnemyContent.h"

#include <utility>

#include "abilities/AbilityType.h"
#include "core/PhysicsLayers.h"
#include "enemies/ChildMeleeGround.h"
#include "enemies/ChildRangedFly.h"
#include "enemies/EnemyPooling.h"
#include "enemies/MeleeGroundEnemy.h"
#include "enemies/RangedFlyEnemy.h"
#include "enemies/RangedGroundEnemy.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "pooling/AnyEffectFxPooling.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/FloatingText.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/MultiFxType.h"
#include "pooling/ObjectPooling.h"
#include "pooling/TextMeshActivePooling.h"
#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "ui/HealBar.h"

namespace rg {

// The returned pointer leads into this object, so it is valid only as long as the content itself.
// A value outside the three kinds gives null, which callers have to check.
const EnemyDef* EnemyContent::Kind(EnemyName name) const {
    switch (name) {
        case EnemyName::SpiderCreep1:
            return &spiderCreep1;
        case EnemyName::SpiderCreep2:
            return &spiderCreep2;
        case EnemyName::BatCreep:
            return &batCreep;
    }
    return nullptr;
}

namespace {

// ---------------------------------------------------------------------------------------------- loading

template <class E>
using Names = std::vector<std::pair<const char*, E>>;

// The order matters here: ReadBase takes the entry at the enumeration value minus one, so a new
// kind must be added at the position that matches its value. The other name tables are only
// searched.
const Names<EnemyName> kEnemyNames = {{"SpiderCreep1", EnemyName::SpiderCreep1},
                                      {"SpiderCreep2", EnemyName::SpiderCreep2},
                                      {"BatCreep", EnemyName::BatCreep}};
const Names<ExpSeedType> kSeedTypes = {
    {"Blue", ExpSeedType::Blue}, {"Orange", ExpSeedType::Orange}, {"Red", ExpSeedType::Red}};
const Names<EnemyBulletFx> kBulletKinds = {{"BatCreep", EnemyBulletFx::BatCreep},
                                           {"SpiderCreep2", EnemyBulletFx::SpiderCreep2}};
const Names<EnemyMeleeAttackFx> kMeleeFx = {{"SpiderCreep1", EnemyMeleeAttackFx::SpiderCreep1}};
const Names<AbilityGenType> kAbilityGroups = {{"Bullets", AbilityGenType::Bullets},
                                              {"Boosts", AbilityGenType::Boosts},
                                              {"Healths", AbilityGenType::Healths},
                                              {"Elementals", AbilityGenType::Elementals},
                                              {"Explosive", AbilityGenType::Explosive}};
const Names<MultiFxType> kMultiFx = {{"HitBooster", MultiFxType::HitBooster},
                                     {"TntExplosion", MultiFxType::TntExplosion},
                                     {"MedkidExplosion", MultiFxType::MedkidExplosion}};

// Joins the accepted names for an error message, with a comma only between entries: the seed table
// gives "Blue, Orange, Red".
template <class E>
std::string Known(const Names<E>& names) {
    std::string known;
    for (auto& [n, v] : names)
        known += (known.empty() ? "" : ", ") + std::string(n);
    return known;
}

// Matches the text against the table exactly, so "blue" does not match "Blue". An unknown text is
// reported with the list of accepted names, and the fallback is returned so that reading can go on
// and find further mistakes.
template <class E>
E EnumField(JsonFields& f, const char* key, const Names<E>& names, E fallback) {
    const std::string text = f.String(key);
    for (auto& [n, v] : names)
        if (text == n) return v;
    // Only a key that is present gets this message; for an absent one, "not one of" would be
    // misleading.
    if (f.Has(key)) f.Error(key, "\"" + text + "\" is not one of " + Known(names));
    return fallback;
}

// Reads three or four numbers from 0 to 1. An optional colour that is absent gives the fallback
// silently; a malformed one is reported and gives the fallback too.
Color ColorField(JsonFields& f, const char* key, Color fallback, bool required) {
    if (!required && !f.Has(key)) return fallback;
    const Json* v = f.Raw(key);
    if (!v) return fallback;
    // The flag also guards the loop: when the value is no array of the right length, no item is
    // touched, and the first bad item ends the check.
    bool good = v->isArray() && (v->size() == 3 || v->size() == 4);
    for (size_t i = 0; good && i < v->size(); ++i)
        good = v->items()[i].isNumber() && v->items()[i].number() >= 0 && v->items()[i].number() <= 1;
    if (!good) {
        f.Error(key,
                "expected a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1, got " + v->Describe());
        return fallback;
    }
    auto at = [&](size_t i) { return static_cast<float>(v->items()[i].number()); };
    // Alpha is 1 when left out: [1, 0.5, 0] becomes (1, 0.5, 0, 1), while [1, 0.5, 0, 0.2] keeps
    // its 0.2.
    return {at(0), at(1), at(2), v->size() == 4 ? at(3) : 1.0f};
}

// Checks what the enemies' animations must hold: the named animation, and the "Attack" event on attacks.
class AnimationCheck {
public:
    // Keeps a reference to the fields and a plain pointer to the skeleton, so it must not outlive
    // either. The skeleton may be null; Need then does nothing.
    AnimationCheck(JsonFields& f, const SkeletonData* skeleton) : f_(f), skeleton_(skeleton) {}
    // Reports under the given key, so the message points at the field that named the animation.
    // Without a skeleton or a name there is nothing to look up, and a second message would only
    // hide the real mistake.
    void Need(const char* key, const std::string& animation, bool attackEvent) {
        if (!skeleton_ || animation.empty()) return;
        const SkeletonClip* clip = skeleton_->FindAnimation(animation);
        if (!clip) {
            f_.Error(key, "the skeleton \"" + skeleton_->name + "\" has no animation \"" + animation + "\"");
            return;
        }
        // Attack animations need the event because the hit or shot is timed by it; idle and move
        // animations are asked for without it.
        if (attackEvent && !clip->FindEvent("Attack"))
            f_.Error(key, "the animation \"" + animation + "\" has no \"Attack\" event to hit or shoot on");
    }

private:
    JsonFields& f_;
    const SkeletonData* skeleton_;
};

// Fills the part common to all enemy kinds. The caller must have set d.enemyName, and the
// skeletons must already be in data, because the animation names are checked against them here.
void ReadBase(JsonFields& f, EnemyDef& d, const GameData& data, DataErrors& errors) {
    const std::vector<SkeletonData>& skeletons = data.skeletons;
    f.OptString("description", "");
    // The name comes from the kind, not from the file: value 1 takes entry 0. A value of 0 would
    // wrap around to a huge index, hence the need to set enemyName beforehand. This name later
    // becomes the template's name.
    d.name = kEnemyNames[static_cast<size_t>(d.enemyName) - 1].first;
    d.BaseDamage = f.Int("BaseDamage", bounds::kAmount);
    d.BaseHp = f.Int("BaseHp", bounds::kPositiveAmount);
    d.coinReward = f.Int("coinReward", bounds::kAmount);
    d.expSeedType = EnumField(f, "expSeedType", kSeedTypes, ExpSeedType::Blue);
    d.expSeedCount = f.Int("expSeedCount", bounds::kCount);
    d.speedMove = f.Float("speedMove", bounds::kWorldSpeed, 1);
    d.skeleton = f.String("skeleton");
    d.idleAnim = f.String("idleAnim");
    d.moveAnim = f.String("moveAnim");
    d.attackAnim = f.String("attackAnim");
    d.scale = f.Float("scale", bounds::kScale, 1);
    // The nested reader gets the full path of the box as its prefix, so its messages name the
    // inner field. Without a box object, offset and size keep the values the definition started
    // with.
    if (const Json* box = f.Object("hitBox")) {
        JsonFields b(*box, f.Field("hitBox"), errors);
        d.hitBoxOffset = b.Vector2("offset", bounds::kWorldPosition);
        d.hitBoxSize = b.Vector2("size", bounds::kPositiveWorldDistance, {1, 1});
    }
    d.healBarOffset = f.Vector3("healBar", bounds::kWorldPosition);
    const SkeletonData* skeleton = FindSkeleton(skeletons, d.skeleton);
    // A refused skeleton file says what is wrong with it; the names it would have given are not missing.
    if (f.Has("skeleton") && !skeleton && !data.skeletonFileRefused)
        f.Error("skeleton", "no skeleton \"" + d.skeleton + "\" in skeletons_enemies.json");
    // Runs even when no skeleton was found; the pointer is then null and the three checks pass
    // without a message.
    AnimationCheck check(f, skeleton);
    check.Need("idleAnim", d.idleAnim, false);
    check.Need("moveAnim", d.moveAnim, false);
    check.Need("attackAnim", d.attackAnim, true);
}

// Reads a range as a vector, with x as the minimum and y as the maximum, also for ranges along the
// Y axis. Equal ends are allowed: [0.2, 0.2] passes, [0.5, 0.2] is reported. The value is stored
// in both cases.
void ReadMinMax(JsonFields& f, const char* key, Vec2& out) {
    out = f.Vector2(key, bounds::kWorldPosition);
    if (out.x > out.y) f.Error(key, "the minimum (first) is above the maximum (second)");
}

// Reads a walker that fights at close range: first the common part, then the spacing, lane and
// timing values of its own.
void ReadMelee(JsonFields& f, MeleeEnemyDef& d, const GameData& data, DataErrors& errors) {
    const std::vector<SkeletonData>& skeletons = data.skeletons;
    ReadBase(f, d, data, errors);
    d.attackNotMoveAnim = f.String("attackNotMoveAnim");
    // Has to come after ReadBase, which fills d.skeleton. This second attack animation needs the
    // "Attack" event just like the first.
    AnimationCheck(f, FindSkeleton(skeletons, d.skeleton))
        .Need("attackNotMoveAnim", d.attackNotMoveAnim, true);
    d.footOffset = f.Vector3("foot", bounds::kWorldPosition);
    d.enemyMeleeAttackFx = EnumField(f, "enemyMeleeAttackFx", kMeleeFx, EnemyMeleeAttackFx::SpiderCreep1);
    d.minBackwardX = f.Float("minBackwardX", bounds::kWorldDistance, 1);
    d.maxBackwardX = f.Float("maxBackwardX", bounds::kWorldDistance, 2);
    // Reported under the maximum's key; equal values are allowed, which makes the distance fixed.
    if (d.minBackwardX > d.maxBackwardX) f.Error("maxBackwardX", "is below minBackwardX");
    d.minForwardX = f.Float("minForwardX", bounds::kWorldDistance, 1);
    d.maxPercentForwardX = f.Float("maxPercentForwardX", bounds::kFactor, 1);
    d.delayToAttack = f.Float("delayToAttack", bounds::kSeconds, 2);
    ReadMinMax(f, "minMaxXOffsetSide", d.minMaxXOffsetSide);
    ReadMinMax(f, "minMaxYOffsetSide", d.minMaxYOffsetSide);
    ReadMinMax(f, "minMaxXOffsetTrail", d.minMaxXOffsetTrail);
    ReadMinMax(f, "minMaxYOffsetTrail", d.minMaxYOffsetTrail);
    d.lastSideSpawnIndex = f.Int("lastSideSpawnIndex", bounds::kCount);
    d.startDelay = f.Float("startDelay", bounds::kSeconds);
    d.creepSpeedPercent = f.Float("creepSpeedPercent", bounds::kScale);
    d.retreatAnimSpeed = f.Float("retreatAnimSpeed", bounds::kScale);
    d.animSpeedTweenTime = f.Float("animSpeedTweenTime", bounds::kSeconds);
}

// Reads an enemy that shoots. The ground flag selects the fields that only the walking shooter
// has; for the flier they are not read and keep their initial values. spawnPoints is the number of
// ring points in the scene, or 0 when it is not known.
void ReadRanged(JsonFields& f, RangedEnemyDef& d, bool ground, const GameData& data, size_t spawnPoints,
                DataErrors& errors) {
    const std::vector<SkeletonData>& skeletons = data.skeletons;
    ReadBase(f, d, data, errors);
    if (ground) {
        d.attack2Anim = f.String("attack2Anim");
        // The second attack animation is checked here and not in ReadBase, since the flier has
        // none.
        AnimationCheck(f, FindSkeleton(skeletons, d.skeleton)).Need("attack2Anim", d.attack2Anim, true);
        d.posHighest = f.Float("posHighest", bounds::kWorldPosition);
        d.clearShotTrackMix = f.Float("clearShotTrackMix", bounds::kSeconds);
    }
    d.muzzleOffset = f.Vector3("muzzle", bounds::kWorldPosition);
    d.enemyBulletFx = EnumField(f, "enemyBulletFx", kBulletKinds, EnemyBulletFx::SpiderCreep2);
    d.hourPosLoop = f.IntList("hourPosLoop", bounds::kCount);
    // An empty list that is present gets its own message; an absent key is kept out of this check.
    if (f.Has("hourPosLoop") && d.hourPosLoop.empty())
        f.Error("hourPosLoop", "needs at least one ring point");
    // Each entry is an index into the scene's spawn points. With 8 points, 7 passes and 8 is
    // refused with "(0 to 7)". When the scene gave no points the upper limit is skipped, so that a
    // missing scene does not add a message for every entry.
    for (int point : d.hourPosLoop)
        if (point < 0 || (spawnPoints > 0 && point >= static_cast<int>(spawnPoints)))
            f.Error("hourPosLoop", "ring point " + std::to_string(point) + " is not a spawn point (0 to " +
                                       std::to_string(static_cast<int>(spawnPoints) - 1) + ")");
    d.attackDurrationTime = f.Float("attackDurrationTime", bounds::kPositiveSeconds, 2);
    d.delayAttackTime = f.Float("delayAttackTime", bounds::kSeconds, 0.5f);
    d.moveDurrationTime = f.Float("moveDurrationTime", bounds::kPositiveSeconds, 1);
    d.attackRange = f.Float("attackRange", bounds::kWorldDistance);
    d.moveRange = f.Float("moveRange", bounds::kWorldDistance);
}

// A list whose entries carry a "key" naming one value of an enumeration; stored by that value.
template <class E, class T, class Read>
void KeyedList(JsonFields& top, const char* listKey, const char* keyField, const Names<E>& names,
               std::vector<T>& out, bool everyKey, DataErrors& errors, Read read) {
    // Without a list the function ends here, before the check for missing entries, so the absent
    // list does not also produce one message per name.
    const Json* list = top.Array(listKey);
    if (!list) return;
    // Kept apart from out because out can hold default entries in its gaps; its size alone does
    // not tell which values were really listed.
    std::vector<bool> seen;
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], std::string(listKey) + "[" + std::to_string(i) + "]", errors);
        const std::string text = f.String(keyField);
        const std::pair<const char*, E>* found = nullptr;
        for (auto& n : names)
            if (text == n.first) found = &n;
        if (!found) {
            if (f.Has(keyField)) f.Error(keyField, "\"" + text + "\" is not one of " + Known(names));
            // The reader is called with a null name here, so each read function passed in must
            // accept null. The scratch value is dropped after its fields were checked.
            T scratch;  // still read, so that its own mistakes are reported too
            read(f, nullptr, scratch);
            continue;
        }
        // The enumeration value is the position in out, whatever the order in the file. If the
        // first entry has value 2, out grows to size 3 and slots 0 and 1 stay default until their
        // own entries arrive.
        const size_t index = static_cast<size_t>(found->second);
        if (seen.size() <= index) seen.resize(index + 1, false);
        // A repeated name is reported but still read, so its fields are checked as well; the later
        // entry replaces the earlier one.
        if (seen[index]) f.Error(keyField, "\"" + text + "\" is listed twice");
        seen[index] = true;
        if (out.size() <= index) out.resize(index + 1);
        // Read into a fresh value, so that a repeated entry cannot inherit fields from the one
        // before it.
        T value;
        read(f, found->first, value);
        out[index] = std::move(value);
    }
    if (!everyKey) return;
    for (auto& [n, v] : names) {
        const size_t index = static_cast<size_t>(v);
        // The size test must come first: seen reaches only as far as the highest value listed, and
        // is empty for an empty list.
        if (index >= seen.size() || !seen[index]) top.Error(listKey, std::string("needs an entry for ") + n);
    }
}

// Reads enemies, bullets, seeds, field, seed pull and play area into data.enemies. The scene part
// of data should be filled before, since the ring points of the shooters are checked against its
// spawn points.
void LoadEnemies(const Json& root, DataErrors& errors, GameData& data) {
    EnemyContent& c = data.enemies;
    JsonFields top(root, "", errors);
    top.OptString("description", "");
    const size_t spawnPoints = data.scene.spawnPoints.size();
    if (const Json* enemies = top.Object("enemies")) {
        JsonFields kinds(*enemies, "enemies", errors);
        // The kinds are set before any reading because ReadBase derives the name from them, and
        // outside the conditions below so that a kind missing from the file still carries its own
        // value.
        c.spiderCreep1.enemyName = EnemyName::SpiderCreep1;
        c.spiderCreep2.enemyName = EnemyName::SpiderCreep2;
        c.batCreep.enemyName = EnemyName::BatCreep;
        if (const Json* j = kinds.Object("SpiderCreep1")) {
            JsonFields f(*j, "enemies.SpiderCreep1", errors);
            ReadMelee(f, c.spiderCreep1, data, errors);
        }
        if (const Json* j = kinds.Object("SpiderCreep2")) {
            JsonFields f(*j, "enemies.SpiderCreep2", errors);
            // True marks the walking shooter, which has the second attack and the height limit;
            // BatCreep below passes false.
            ReadRanged(f, c.spiderCreep2, true, data, spawnPoints, errors);
        }
        if (const Json* j = kinds.Object("BatCreep")) {
            JsonFields f(*j, "enemies.BatCreep", errors);
            ReadRanged(f, c.batCreep, false, data, spawnPoints, errors);
        }
    }
    // Every bullet kind must have an entry. The name is built from a prefix and the key, as in
    // "EnemyBulletBatCreep", which keeps it apart from the enemy template "BatCreep". Entries with
    // an unknown key get an empty name and are not stored.
    KeyedList(top, "enemyBullets", "kind", kBulletKinds, c.bullets, true, errors,
              [&](JsonFields& f, const char* name, EnemyBulletDef& d) {
                  d.bullet.name = name ? std::string("EnemyBullet") + name : "";
                  d.bullet.speedMove = f.Float("speedMove", bounds::kWorldSpeed, 1);
                  d.bullet.dirBullet = f.Int("dirBullet", 1);
                  // The direction acts as a sign, so 0 is refused along with larger steps.
                  if (d.bullet.dirBullet != 1 && d.bullet.dirBullet != -1)
                      f.Error("dirBullet", "must be 1 or -1");
                  d.radius = f.Float("radius", bounds::kPositiveWorldDistance, 0.15f);
                  d.look = f.String("look");
                  d.enemyImpactFx = EnumField(f, "enemyImpactFx", kBulletKinds, EnemyBulletFx::SpiderCreep2);
              });
    // KeyedList stored the entries by value, so the index is the kind. Setting it in a loop also
    // covers slots that were left as gaps.
    for (size_t i = 0; i < c.bullets.size(); ++i)
        c.bullets[i].kind = static_cast<EnemyBulletFx>(i);
    KeyedList(top, "seeds", "type", kSeedTypes, c.seeds, true, errors,
              [&](JsonFields& f, const char* name, ExpSeedDef& d) {
                  d.name = name ? std::string("ExpSeed") + name : "";
                  d.exp = f.Float("exp", bounds::kAmount, 1);
                  d.speedFall = f.Float("speedFall", bounds::kWorldSpeed, 4);
                  d.speedMove = f.Float("speedMove", bounds::kWorldSpeed, 7);
                  d.color = ColorField(f, "color", Color::White(), true);
              });
    // As with the bullets, the position gives the type back, so the file does not have to state it
    // twice.
    for (size_t i = 0; i < c.seeds.size(); ++i)
        c.seeds[i].expSeedType = static_cast<ExpSeedType>(i);
    if (const Json* j = top.Object("field")) {
        JsonFields f(*j, "field", errors);
        f.OptString("description", "");
        FieldDef& d = c.field;
        d.leftEdgeX = f.Float("leftEdgeX", bounds::kWorldPosition);
        d.deathFxSpeed = f.Float("deathFxSpeed", bounds::kWorldSpeed);
        d.seedScatterRadius = f.Float("seedScatterRadius", bounds::kWorldPosition);
        d.seedFallDelay = f.Float("seedFallDelay", bounds::kSeconds);
        d.seedHighY = f.Float("seedHighY", bounds::kWorldPosition);
        ReadMinMax(f, "seedGroundY", d.seedGroundY);
        d.seedSettle = f.Float("seedSettle", bounds::kWorldDistance);
        d.seedRespawnWidth = f.Float("seedRespawnWidth", bounds::kWorldDistance);
        ReadMinMax(f, "seedRespawnY", d.seedRespawnY);
    }
    if (const Json* j = top.Object("seedPull")) {
        JsonFields f(*j, "seedPull", errors);
        f.OptString("description", "");
        c.seedPull.offsetTrain = f.Vector3("offsetTrain", bounds::kWorldPosition);
        c.seedPull.startTime = f.Float("startTime", bounds::kPositiveSeconds, 1);
        c.seedPull.endTime = f.Float("endTime", bounds::kPositiveSeconds, 1);
        // Equal times are accepted; only an end before the start is reported.
        if (c.seedPull.endTime < c.seedPull.startTime) f.Error("endTime", "is below startTime");
    }
    if (const Json* list = top.Array("playArea")) {
        for (size_t i = 0; i < list->items().size(); ++i) {
            JsonFields f(list->items()[i], "playArea[" + std::to_string(i) + "]", errors);
            BoundaryDef b;
            b.name = f.String("name");
            b.tag = f.String("tag");
            // These two tags are passed on unchanged to the edge objects in BuildEnemyContent. A
            // wrong one is reported, and the remaining fields of the entry are still read.
            if (b.tag != "Boundary" && b.tag != "BoundaryDestroy")
                f.Error("tag", "\"" + b.tag + "\" is not one of Boundary, BoundaryDestroy");
            b.center = f.Vector2("center", bounds::kWorldPosition);
            b.size = f.Vector2("size", bounds::kPositiveWorldDistance, {1, 1});
            c.playArea.push_back(b);
        }
    }
}

// Reads one list of effects for any enumeration. The prefix keeps names of different lists apart:
// "BatCreep" occurs in the death, muzzle and impact lists, and becomes "EnemyDeathFxBatCreep",
// "EnemyMuzzleFxBatCreep" and "EnemyImpactFxBatCreep".
template <class E>
void EffectList(JsonFields& top, const char* listKey, const char* prefix, const Names<E>& names,
                std::vector<PooledEffectDef>& out, bool everyKey, DataErrors& errors) {
    KeyedList(top, listKey, "key", names, out, everyKey, errors,
              [&](JsonFields& f, const char* name, PooledEffectDef& d) {
                  d.name = name ? std::string(prefix) + name : "";
                  d.kind = f.String("kind");
                  d.duration = f.Float("duration", bounds::kPositiveSeconds, 1);
                  // The colour is optional, so an effect without one is white.
                  d.color = ColorField(f, "color", Color::White(), false);
              });
    // The key is kept as a plain integer because the lists use different enumerations; it equals
    // the position in the list.
    for (size_t i = 0; i < out.size(); ++i)
        out[i].key = static_cast<int>(i);
}

// Reads six lists of pooled effects, each requiring an entry for every name in its table, and then
// the settings of the floating texts.
void LoadEffects(const Json& root, DataErrors& errors, EnemyContent& c) {
    JsonFields top(root, "", errors);
    top.OptString("description", "");
    EffectList(top, "enemyDeathFx", "EnemyDeathFx", kEnemyNames, c.enemyDeathFx, true, errors);
    EffectList(top, "enemyMeleeAttackFx", "EnemyMeleeAttackFx", kMeleeFx, c.enemyMeleeAttackFx, true, errors);
    EffectList(top, "enemyMuzzleFx", "EnemyMuzzleFx", kBulletKinds, c.enemyMuzzleFx, true, errors);
    EffectList(top, "enemyImpactFx", "EnemyImpactFx", kBulletKinds, c.enemyImpactFx, true, errors);
    EffectList(top, "chooseAbilityFx", "ChooseAbilityFx", kAbilityGroups, c.chooseAbilityFx, true, errors);
    EffectList(top, "anyEffectFx", "AnyEffectFx", kMultiFx, c.anyEffectFx, true, errors);
    if (const Json* j = top.Object("texts")) {
        JsonFields f(*j, "texts", errors);
        f.OptString("description", "");
        TextPoolsDef& t = c.texts;
        // The definition's own initial colour serves as the fallback, so a refused colour leaves
        // it as it was.
        t.coinCritColor = ColorField(f, "coinCritColor", t.coinCritColor, true);
        t.damageCritColor = ColorField(f, "damageCritColor", t.damageCritColor, true);
        t.durationMove = f.Float("durationMove", bounds::kPositiveSeconds, t.durationMove);
        t.delayInactive = f.Float("delayInactive", bounds::kSeconds, t.delayInactive);
        t.damageMergeTime = f.Float("damageMergeTime", bounds::kSeconds);
        t.coinFontSize = f.Float("coinFontSize", bounds::kFontSize, t.coinFontSize);
        t.damageFontSize = f.Float("damageFontSize", bounds::kFontSize, t.damageFontSize);
        // A reference into the text settings, so the lines below write straight into c.texts.
        TextMotionDef& m = t.coinTexts;
        m.fadeIn = f.Float("coinFadeIn", bounds::kPositiveSeconds);
        m.fadeOut = f.Float("coinFadeOut", bounds::kPositiveSeconds);
        m.peakAlpha = f.Float("coinPeakAlpha", bounds::kColour);
        m.riseTime = f.Float("coinRiseTime", bounds::kPositiveSeconds);
        m.rise = f.Float("coinRise", bounds::kWorldDistance);
        m.damageTime = f.Float("labelDamageTime", bounds::kPositiveSeconds);
        m.critScale = f.Float("labelCritScale", bounds::kScale);
    }
}

// ---------------------------------------------------------------------------------------------- building

GameObject* Child(World& w, const char* name, GameObject* parent, Vec3 local = {}) {
    // A null parent puts the object at the top of the scene, which the pools rely on; the local
    // position is then measured from the scene's origin.
    GameObject* o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(local);
    return o;
}

// The parts every enemy template has: the animated body, the hit box tagged "Enemy" and the hit-point bar.
// Bullets and blasts carry the bodies their contacts need; only the flier has one of its own, for the
// gate areas it passes, so that the crowd of walkers at the train costs the contact search nothing.
template <class Enemy, class HitBox>
Enemy* BuildEnemyParts(World& w, const EnemyDef& def, const FieldDef& field, GameObject*& root,
                       bool withBody) {
    // The root goes back through the reference parameter because the return value is the enemy
    // component; the callers need both, to hang a foot or muzzle under the root and to link it.
    root = w.CreateObject(def.name);
    // Scaled at the root, so that one number in the data sizes the body, hit box and bar together.
    root->transform().SetLocalScale({def.scale, def.scale, def.scale});
    if (withBody) {
        Rigidbody2D* body = root->AddComponent<Rigidbody2D>();
        // Kinematic and without gravity: the body takes part in contacts but is not moved by
        // forces.
        body->bodyType = RigidbodyType2D::Kinematic;
        body->gravityScale = 0;
    }
    GameObject* figure = Child(w, "Body", root);
    SkeletonAnimation* skeleton = figure->AddComponent<SkeletonAnimation>(def.skeleton);
    GameObject* hit = Child(w, "HitBox", root);
    // Tag and layer are set on the child, not the root, so contacts with an enemy are seen on the
    // hit box object.
    hit->SetTag("Enemy");
    hit->SetLayer(PhysicsLayers::EnemyHitBox);
    BoxCollider2D* box = hit->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->offset = def.hitBoxOffset;
    box->size = def.hitBoxSize;
    HitBox* forward = hit->AddComponent<HitBox>();
    HealBar* bar = Child(w, "HealBar", root, def.healBarOffset)->AddComponent<HealBar>();
    Enemy* enemy = root->AddComponent<Enemy>();
    // Enemies share the definition and do not copy it, so a change to the data reaches all of them
    // and the data must outlive them.
    enemy->def = &def;
    enemy->field = &field;
    enemy->skeleton = skeleton;
    enemy->healBar = bar;
    // The hit box component sits on a different object from the enemy, so it gets its way back to
    // the enemy here.
    forward->baseEnemy = enemy;
    return enemy;
}

// Registers how to build the walker and returns the registered template. The stored function can
// run long after this call, so it captures pointers to the definitions by value, not the reference
// parameters.
const Template* AddEnemyTemplate(AssetRegistry& assets, const MeleeEnemyDef& def, const FieldDef& field) {
    const MeleeEnemyDef* d = &def;
    const FieldDef* fd = &field;
    assets.AddTemplate(Template{def.name, [d, fd](World& w) {
                                    GameObject* root = nullptr;
                                    auto* e = BuildEnemyParts<MeleeGroundEnemy, ChildMeleeGround>(
                                        w, *d, *fd, root, false);
                                    e->melee = d;
                                    e->footTransform = Child(w, "Foot", root, d->footOffset);
                                    return root;
                                }});
    return assets.FindTemplate(def.name);
}

// Works like AddEnemyTemplate for both shooters; the type arguments choose the enemy and hit box
// components, and withBody is copied into the stored function.
template <class Enemy, class HitBox>
const Template* AddRangedTemplate(AssetRegistry& assets, const RangedEnemyDef& def, const FieldDef& field,
                                  bool withBody) {
    const RangedEnemyDef* d = &def;
    const FieldDef* fd = &field;
    assets.AddTemplate(Template{def.name, [d, fd, withBody](World& w) {
                                    GameObject* root = nullptr;
                                    auto* e = BuildEnemyParts<Enemy, HitBox>(w, *d, *fd, root, withBody);
                                    e->ranged = d;
                                    e->spawnBulletPos = Child(w, "Muzzle", root, d->muzzleOffset);
                                    return root;
                                }});
    return assets.FindTemplate(def.name);
}

// One object carries the body, the trigger circle, the looping trail and the bullet component, and
// the bullet is linked to its neighbours here, so it need not search for them.
const Template* AddBulletTemplate(AssetRegistry& assets, const EnemyBulletDef& def) {
    const EnemyBulletDef* d = &def;
    assets.AddTemplate(Template{def.bullet.name, [d](World& w) {
                                    GameObject* o = w.CreateObject(d->bullet.name);
                                    o->SetLayer(PhysicsLayers::EnemyBullet);
                                    Rigidbody2D* body = o->AddComponent<Rigidbody2D>();
                                    body->bodyType = RigidbodyType2D::Kinematic;
                                    body->gravityScale = 0;
                                    CircleCollider2D* circle = o->AddComponent<CircleCollider2D>();
                                    circle->isTrigger = true;
                                    circle->radius = d->radius;
                                    ParticleEffect* trail = o->AddComponent<ParticleEffect>();
                                    trail->kind = d->look;
                                    // The trail loops because a bullet's flight has no fixed
                                    // length; the effects of AddEffectTemplates get a duration
                                    // instead.
                                    trail->loop = true;
                                    EnemyBullet* bullet = o->AddComponent<EnemyBullet>();
                                    bullet->def = &d->bullet;
                                    bullet->rb = body;
                                    bullet->fx = trail;
                                    bullet->enemyImpactFx = d->enemyImpactFx;
                                    return o;
                                }});
    return assets.FindTemplate(def.bullet.name);
}

// A seed gets its definition and the shared field settings, but no body or collider.
const Template* AddSeedTemplate(AssetRegistry& assets, const ExpSeedDef& def, const FieldDef& field) {
    const ExpSeedDef* d = &def;
    const FieldDef* fd = &field;
    assets.AddTemplate(Template{def.name, [d, fd](World& w) {
                                    GameObject* o = w.CreateObject(d->name);
                                    ExpSeed* seed = o->AddComponent<ExpSeed>();
                                    seed->def = d;
                                    seed->field = fd;
                                    return o;
                                }});
    return assets.FindTemplate(def.name);
}

std::vector<const Template*> AddEffectTemplates(AssetRegistry& assets,
                                                const std::vector<PooledEffectDef>& defs) {
    // Same length as the definitions and null at first, so that a template's index stays equal to
    // its effect's key.
    std::vector<const Template*> out(defs.size(), nullptr);
    for (size_t i = 0; i < defs.size(); ++i) {
        const PooledEffectDef* d = &defs[i];
        // An empty name marks a gap left by KeyedList, such as slot 0 of a list whose values start
        // at 1. It is skipped, not removed, which would shift all later keys.
        if (d->name.empty()) continue;
        assets.AddTemplate(Template{d->name, [d](World& w) {
                                        GameObject* o = w.CreateObject(d->name);
                                        ParticleEffect* fx = o->AddComponent<ParticleEffect>();
                                        fx->kind = d->kind;
                                        fx->duration = d->duration;
                                        fx->color = d->color;
                                        return o;
                                    }});
        out[i] = assets.FindTemplate(d->name);
    }
    return out;
}

// The stored function keeps the name as a bare pointer, so the text must live as long as the
// template; both callers pass string literals.
const Template* AddTextTemplate(AssetRegistry& assets, const char* name, float fontSize) {
    assets.AddTemplate(Template{name, [name, fontSize](World& w) {
                                    GameObject* o = w.CreateObject(name);
                                    o->AddComponent<FloatingText>()->fontSize = fontSize;
                                    return o;
                                }});
    return assets.FindTemplate(name);
}

// The pools sit at the top of the scene: every world position of the hundreds of pooled objects walks
// the parent chain, so the chain is kept short.
template <class Pool>
Pool* FindOrMake(World& w, GameObject* managers, const char* name) {
    // A pool that the scene already has under the managers is reused with its settings and moved
    // to the top. Once moved it is no longer found here, so a second call with the same name would
    // make another pool. A child of that name without the component is left alone and a new object
    // is made.
    if (Transform* t = managers->transform().Find(name)) {
        if (Pool* p = t->gameObject().GetComponent<Pool>()) {
            t->SetParent(nullptr, true);
            return p;
        }
    }
    return Child(w, name, nullptr)->AddComponent<Pool>();
}

// Always makes a new pool, unlike FindOrMake, and moves the template list into it.
template <class Pool>
Pool* EffectPool(World& w, const char* name, std::vector<const Template*> templates) {
    Pool* pool = Child(w, name, nullptr)->AddComponent<Pool>();
    pool->miniTemplates = std::move(templates);
    return pool;
}

}  // namespace

// Adds its messages to errors and does not clear it, so callers can collect over several loaders.
// data.scene should be loaded before, as the enemies are checked against its spawn points.
void LoadEnemyContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    // Must run before enemies.json, whose skeleton and animation names are looked up in what this
    // adds.
    DataLoader::LoadSkeletonFile(dir + "/skeletons_enemies.json", data, errors);
    // Each file gets its own DataErrors, so messages carry the right file name. A file that cannot
    // be read or parsed skips its load function, but its messages are still copied, and the next
    // file is read all the same.
    auto json = [&](const char* name, auto load) {
        DataErrors e(dir + "/" + name);
        JsonParse parse;
        if (ReadJsonFile(dir + "/" + name, e, parse)) load(parse.root, e);
        for (const std::string& m : e.messages())
            errors.push_back(m);
    };
    json("enemies.json", [&](const Json& root, DataErrors& e) { LoadEnemies(root, e, data); });
    json("effects.json", [&](const Json& root, DataErrors& e) { LoadEffects(root, e, data.enemies); });
}

// Builds templates, pools and play area from loaded data. The data must outlive the world's
// objects, and its lists must not grow afterwards, since that could move the entries the templates
// point to.
void BuildEnemyContent(World& world, const GameData& data, const SceneObjects& scene) {
    const EnemyContent& c = data.enemies;
    AssetRegistry& assets = world.assets();
    GameObject* managers = scene.managers;
    // Without managers nothing at all is built, not even the play area.
    if (!managers) return;
    // The hub that other code reaches the pools through is reused when the scene has it. It stays
    // under the managers, while the pools themselves go to the top.
    Transform* holder = managers->transform().Find("ObjectPooling");
    ObjectPooling* pools = holder ? holder->gameObject().GetComponent<ObjectPooling>() : nullptr;
    if (!pools) pools = Child(world, "ObjectPooling", managers)->AddComponent<ObjectPooling>();

    // Enemies, by kind.
    EnemyPooling* enemies = FindOrMake<EnemyPooling>(world, managers, "EnemyPooling");
    // Indexed by EnemyName, whose first kind has value 1, so slot 0 stays null. The order must
    // match kEnemyNames. Only the flier asks for a body of its own.
    enemies->miniTemplates = {
        nullptr, AddEnemyTemplate(assets, c.spiderCreep1, c.field),
        AddRangedTemplate<RangedGroundEnemy, ChildEnemy>(assets, c.spiderCreep2, c.field, false),
        AddRangedTemplate<RangedFlyEnemy, ChildRangedFly>(assets, c.batCreep, c.field, true)};

    // Their bullets.
    std::vector<const Template*> bullets;
    for (const EnemyBulletDef& b : c.bullets)
        bullets.push_back(AddBulletTemplate(assets, b));
    // The player side's part of the scene keeps a pool that is already set.
    if (!pools->enemyBulletFxPooling)
        pools->enemyBulletFxPooling =
            Child(world, "EnemyBulletFxPooling", nullptr)->AddComponent<EnemyBulletActivePooling>();
    // Set whether the pool was kept or just made, so a kept one also gets the bullets of this
    // data.
    pools->enemyBulletFxPooling->miniTemplates = bullets;

    // Seeds, by colour.
    ExpsPooling* seeds = FindOrMake<ExpsPooling>(world, managers, "ExpsPooling");
    seeds->def = &c.seedPull;
    seeds->field = &c.field;
    // The pool may come from the scene with templates already in it; without clearing, the new
    // ones would be appended and every index would be off.
    seeds->miniTemplates.clear();
    // A gap becomes a null entry instead of being left out, so the index still equals the seed's
    // type.
    for (const ExpSeedDef& s : c.seeds)
        seeds->miniTemplates.push_back(s.name.empty() ? nullptr : AddSeedTemplate(assets, s, c.field));
    pools->expsPooling = seeds;

    // Effects.
    pools->enemyDeathFxPooling = EffectPool<MultiEffectFxPooling>(world, "EnemyDeathFxPooling",
                                                                  AddEffectTemplates(assets, c.enemyDeathFx));
    pools->enemyMeleeAttackFxPooling = EffectPool<MultiEffectFxPooling>(
        world, "EnemyMeleeAttackFxPooling", AddEffectTemplates(assets, c.enemyMeleeAttackFx));
    pools->enemyMuzzleFxPooling = EffectPool<MultiEffectFxPooling>(
        world, "EnemyMuzzleFxPooling", AddEffectTemplates(assets, c.enemyMuzzleFx));
    pools->enemyImpactFxPooling = EffectPool<MultiEffectFxPooling>(
        world, "EnemyImpactFxPooling", AddEffectTemplates(assets, c.enemyImpactFx));
    pools->chooseAbilityFxPooling = EffectPool<MultiEffectFxPooling>(
        world, "ChooseAbilityFxPooling", AddEffectTemplates(assets, c.chooseAbilityFx));
    // The pool is not stored in the hub here, unlike the effect pools above.
    EffectPool<AnyEffectFxPooling>(world, "AnyEffectFxPooling", AddEffectTemplates(assets, c.anyEffectFx));

    // Floating texts.
    TextMeshActivePooling* coins =
        Child(world, "TextMeshPooling", nullptr)->AddComponent<TextMeshActivePooling>();
    coins->templateObj = AddTextTemplate(assets, "CoinText", c.texts.coinFontSize);
    coins->critColor = c.texts.coinCritColor;
    // The coin texts read their motion through this pointer into the data, while the damage texts
    // below get their values copied.
    coins->def = &c.texts.coinTexts;
    DamageTextActivePooling* damage =
        Child(world, "DamageTextPooling", nullptr)->AddComponent<DamageTextActivePooling>();
    damage->templateObj = AddTextTemplate(assets, "DamageText", c.texts.damageFontSize);
    damage->critColor = c.texts.damageCritColor;
    damage->durationMove = c.texts.durationMove;
    damage->delayInactive = c.texts.delayInactive;
    damage->mergeTime = c.texts.damageMergeTime;

    // The play area's edges, where bullets leave.
    GameObject* area = world.CreateObject("PlayArea");
    for (const BoundaryDef& b : c.playArea) {
        // The edge object itself stands at the centre, so the box needs only a size and no offset.
        GameObject* edge = Child(world, b.name.c_str(), area, {b.center.x, b.center.y, 0});
        edge->SetTag(b.tag);
        BoxCollider2D* box = edge->AddComponent<BoxCollider2D>();
        // A trigger reports a bullet passing through without blocking it.
        box->isTrigger = true;
        box->size = b.size;
    }
}

}  // namespace rg
