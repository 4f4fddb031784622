#include "scene/BossContent.h"

#include <utility>

#include "bosses/CratoBoss.h"
#include "bosses/CratoMiniBoss.h"
#include "bosses/GobboBoss.h"
#include "bosses/SmallSpiderTrainBoss.h"
#include "bosses/SpiderTrainBoss.h"
#include "core/PhysicsLayers.h"
#include "core/Tag.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "ui/HealBar.h"

namespace rg {

const BossDef* BossContent::Find(const std::string& name) const {
    for (const auto& t : templates)
        if (t->name == name) return t.get();
    return nullptr;
}

namespace {

// ---------------------------------------------------------------------------------------------- loading

const std::vector<std::pair<const char*, BossKind>> kKinds = {
    {"GobboBoss", BossKind::GobboBoss},
    {"CratoBoss", BossKind::CratoBoss},
    {"CratoMiniBoss", BossKind::CratoMiniBoss},
    {"SpiderTrainBoss", BossKind::SpiderTrainBoss},
    {"SmallSpiderTrainBoss", BossKind::SmallSpiderTrainBoss}};
const std::vector<std::pair<const char*, ExpSeedType>> kSeedTypes = {
    {"Blue", ExpSeedType::Blue}, {"Orange", ExpSeedType::Orange}, {"Red", ExpSeedType::Red}};

template <class E>
std::string Known(const std::vector<std::pair<const char*, E>>& names) {
    std::string known;
    for (auto& [n, v] : names)
        known += (known.empty() ? "" : ", ") + std::string(n);
    return known;
}

template <class E>
bool EnumField(JsonFields& f, const char* key, const std::vector<std::pair<const char*, E>>& names, E& out) {
    const std::string text = f.String(key);
    for (auto& [n, v] : names)
        if (text == n) {
            out = v;
            return true;
        }
    if (f.Has(key)) f.Error(key, "\"" + text + "\" is not one of " + Known(names));
    return false;
}

// The shared reads of the boss files, with what they are checked against.
struct Reader {
    const std::vector<SkeletonData>& skeletons;
    const std::vector<SingleSound>& sounds;
    bool skeletonFileRefused;
    DataErrors& errors;

    float Seconds(JsonFields& f, const char* key) const { return f.Float(key, bounds::kSeconds); }
    float X(JsonFields& f, const char* key) const { return f.Float(key, bounds::kWorldPosition); }
    Vec3 Point(JsonFields& f, const char* key) const { return f.Vector3(key, bounds::kWorldPosition); }
    // A sound effect by its name in sounds.json; the boss plays its own copy of the entry.
    SingleSound Sound(JsonFields& f, const char* key) const {
        SingleSound s;
        const std::string name = f.String(key);
        if (!f.Has(key)) return s;
        if (!SingleSoundFxFromName(name, s.type)) {
            f.Error(key, "\"" + name + "\" is not a sound effect of sounds.json");
            return s;
        }
        const size_t i = static_cast<size_t>(s.type);
        if (i < sounds.size()) s = sounds[i];
        return s;
    }
    MinMaxFloat Range(JsonFields& f, const char* key) const {
        const Vec2 v = f.Vector2(key, bounds::kSeconds);
        if (v.x > v.y) f.Error(key, "the minimum (first) is above the maximum (second)");
        return {v.x, v.y};
    }
    // A refused skeleton file says what is wrong with it; the names it would have given are not missing.
    const SkeletonData* Skeleton(JsonFields& f, const char* key, const std::string& name) const {
        const SkeletonData* s = FindSkeleton(skeletons, name);
        if (f.Has(key) && !s && !skeletonFileRefused)
            f.Error(key, "no skeleton \"" + name + "\" in skeletons_bosses.json");
        return s;
    }
    // The named animation on the skeleton; attacks also need the "Attack" event they strike on.
    void Animation(JsonFields& f, const char* key, const SkeletonData* skeleton, const std::string& animation,
                   bool attack) const {
        if (!skeleton || !f.Has(key)) return;
        const SkeletonClip* clip = skeleton->FindAnimation(animation);
        if (!clip) {
            f.Error(key, "the skeleton \"" + skeleton->name + "\" has no animation \"" + animation + "\"");
            return;
        }
        if (attack && !clip->FindEvent("Attack"))
            f.Error(key, "the animation \"" + animation + "\" has no \"Attack\" event to strike on");
    }
    std::string Anim(JsonFields& f, const char* key, const SkeletonData* skeleton, bool attack) const {
        std::string name = f.String(key);
        Animation(f, key, skeleton, name, attack);
        return name;
    }
};

void ReadBase(JsonFields& f, const Reader& r, BossDef& d) {
    f.OptString("description", "");
    d.BaseDamage = f.Int("BaseDamage", bounds::kAmount);
    d.Hp = f.Int("Hp", bounds::kPositiveAmount, 1);
    d.speedMove = f.Float("speedMove", bounds::kWorldSpeed, 1);
    EnumField(f, "expSeedType", kSeedTypes, d.expSeedType);
    d.expSeedCount = f.Int("expSeedCount", bounds::kCount);
    d.isHasEggReward = f.Bool("isHasEggReward", true);
    d.isHasExpReward = f.Bool("isHasExpReward", true);
    d.skeleton = f.String("skeleton");
    const SkeletonData* skeleton = r.Skeleton(f, "skeleton", d.skeleton);
    d.idleAnim = r.Anim(f, "idleAnim", skeleton, false);
    d.moveAnim = r.Anim(f, "moveAnim", skeleton, false);
    d.deathAnim = r.Anim(f, "deathAnim", skeleton, false);
    d.scale = f.Float("scale", bounds::kScale, 1);
    d.bodyOffset = r.Point(f, "body");
    if (const Json* box = f.Object("hitBox")) {
        JsonFields b(*box, f.Field("hitBox"), r.errors);
        d.hitBoxOffset = b.Vector2("offset", bounds::kWorldPosition);
        d.hitBoxSize = b.Vector2("size", bounds::kPositiveWorldDistance, {1, 1});
    }
    d.attackPos = r.Point(f, "attackPos");
    d.headPos = r.Point(f, "headPos");
    d.healBarOffset = r.Point(f, "healBar");
    d.offsetDamageY = r.X(f, "offsetDamageY");
    if (const Json* sounds = f.Object("sounds")) {
        JsonFields s(*sounds, f.Field("sounds"), r.errors);
        d.hitTrainSound = r.Sound(s, "hitTrainSound");
        d.deadSound = r.Sound(s, "deadSound");
        d.spawnSound = r.Sound(s, "spawnSound");
        d.idleToMoveSound = r.Sound(s, "idleToMoveSound");
        d.moveToAtk1Sound = r.Sound(s, "moveToAtk1Sound");
        d.moveToAtk2Sound = r.Sound(s, "moveToAtk2Sound");
    }
}

void ReadAttacks(JsonFields& f, const Reader& r, BossAttackDef& d) {
    ReadBase(f, r, d);
    const SkeletonData* skeleton = FindSkeleton(r.skeletons, d.skeleton);
    d.attack1Anim = r.Anim(f, "attack1Anim", skeleton, true);
    d.attack2Anim = r.Anim(f, "attack2Anim", skeleton, true);
    d.startX = r.X(f, "startX");
    d.positionAttack1X = r.X(f, "positionAttack1X");
    d.positionAttack2X = r.X(f, "positionAttack2X");
    d.delayTimeStartAttack = r.Seconds(f, "delayTimeStartAttack");
}

void ReadTwoAttack(JsonFields& f, const Reader& r, TwoAttackBossDef& d) {
    ReadAttacks(f, r, d);
    d.positionPrepareAttack2X = r.X(f, "positionPrepareAttack2X");
    d.delayTimeAttack80 = r.Seconds(f, "delayTimeAttack80");
    d.delayTimeAttack5080 = r.Seconds(f, "delayTimeAttack5080");
    d.delayTimeAttack50 = r.Seconds(f, "delayTimeAttack50");
}

void ReadCratoPart(JsonFields& f, const Reader& r, CratoPartDef& d) {
    ReadAttacks(f, r, d);
    d.headAttackPos = r.Point(f, "headAttackPos");
}

void ReadCrato(JsonFields& f, const Reader& r, CratoBossDef& d) {
    ReadCratoPart(f, r, d);
    d.delayTimeAttack50100 = r.Seconds(f, "delayTimeAttack50100");
    d.delayTimeAttack50 = r.Seconds(f, "delayTimeAttack50");
    d.percentDamageChild = f.Float("percentDamageChild", bounds::kFraction, 0.8f);
    d.percentHpChild = f.Float("percentHpChild", bounds::kFraction, 0.5f);
    d.twoAttackMiniDuration = r.Seconds(f, "twoAttackMiniDuration");
    if (const Json* fx = f.Object("spawnFx")) {
        JsonFields e(*fx, f.Field("spawnFx"), r.errors);
        d.spawnFx.kind = e.String("kind");
        d.spawnFx.duration = e.Float("duration", bounds::kPositiveSeconds, 1);
        d.spawnFx.loop = e.Bool("loop", true);
        d.spawnFx.offset = r.Point(e, "offset");
    }
    d.transformerSound = r.Sound(f, "transformerSound");
    d.bosssMiniOffset = f.Vector3List("bosssMiniOffset", bounds::kWorldPosition);
    // The halves show once exactly two have been made.
    if (f.Has("bosssMiniOffset") && d.bosssMiniOffset.size() != 2)
        f.Error("bosssMiniOffset",
                "needs the offsets of the two halves, got " + std::to_string(d.bosssMiniOffset.size()));
    d.cratoMiniBossAssets = f.StringList("cratoMiniBossAssets");
    if (f.Has("cratoMiniBossAssets") && d.cratoMiniBossAssets.size() != d.bosssMiniOffset.size())
        f.Error("cratoMiniBossAssets", "needs one look per half (" +
                                           std::to_string(d.bosssMiniOffset.size()) + "), got " +
                                           std::to_string(d.cratoMiniBossAssets.size()));
    for (const std::string& look : d.cratoMiniBossAssets)
        if (!FindSkeleton(r.skeletons, look) && !r.skeletonFileRefused)
            f.Error("cratoMiniBossAssets", "no skeleton \"" + look + "\" in skeletons_bosses.json");
}

void ReadCratoMini(JsonFields& f, const Reader& r, CratoMiniBossDef& d) {
    ReadCratoPart(f, r, d);
    d.minMaxStartAttack2Time = r.Range(f, "minMaxStartAttack2Time");
    d.minMaxStartAttack3Time = r.Range(f, "minMaxStartAttack3Time");
    d.minMaxAttackContiniosTime = r.Range(f, "minMaxAttackContiniosTime");
}

std::unique_ptr<BossDef> ReadTemplate(JsonFields& f, const Reader& r, const std::vector<std::string>& keys) {
    BossKind kind = BossKind::GobboBoss;
    if (!EnumField(f, "kind", kKinds, kind)) {
        // Without its kind the rest cannot be judged: only the kind is reported.
        for (const std::string& key : keys)
            f.Raw(key.c_str(), false);
        return nullptr;
    }
    std::unique_ptr<BossDef> d;
    switch (kind) {
        case BossKind::GobboBoss:
        case BossKind::SmallSpiderTrainBoss: {
            auto t = std::make_unique<TwoAttackBossDef>();
            ReadTwoAttack(f, r, *t);
            d = std::move(t);
            break;
        }
        case BossKind::SpiderTrainBoss: {
            auto t = std::make_unique<SpiderTrainBossDef>();
            ReadTwoAttack(f, r, *t);
            t->returnHpPercent = f.Float("returnHpPercent", bounds::kFraction, 0.6f);
            t->lastAttackCount = f.Int("lastAttackCount", bounds::kCount, 5);
            d = std::move(t);
            break;
        }
        case BossKind::CratoBoss: {
            auto t = std::make_unique<CratoBossDef>();
            ReadCrato(f, r, *t);
            d = std::move(t);
            break;
        }
        case BossKind::CratoMiniBoss: {
            auto t = std::make_unique<CratoMiniBossDef>();
            ReadCratoMini(f, r, *t);
            d = std::move(t);
            break;
        }
    }
    d->kind = kind;
    return d;
}

void LoadBosses(const Json& root, DataErrors& errors, GameData& data) {
    BossContent& c = data.bossContent;
    JsonFields top(root, "", errors);
    top.OptString("description", "");
    const Reader r{data.skeletons, data.sounds, data.skeletonFileRefused, errors};
    if (const Json* list = top.Object("bosses")) {
        for (const auto& [name, value] : list->members()) {
            JsonFields f(value, "bosses." + name, errors);
            std::vector<std::string> keys;
            for (const auto& member : value.members())
                keys.push_back(member.first);
            std::unique_ptr<BossDef> d = ReadTemplate(f, r, keys);
            if (!d) continue;
            d->name = name;
            if (name == BossContent::kMiniBossKey && d->kind != BossKind::CratoMiniBoss)
                f.Error("kind", std::string("the template \"") + BossContent::kMiniBossKey +
                                    "\" is Crato's halves and must be a CratoMiniBoss");
            if (d->kind == BossKind::CratoMiniBoss && name != BossContent::kMiniBossKey)
                f.Error("kind", std::string("Crato loads its halves by the key \"") +
                                    BossContent::kMiniBossKey + "\": name the CratoMiniBoss template so");
            if (d->kind == BossKind::CratoMiniBoss && name == BossContent::kMiniBossKey)
                c.cratoMini = static_cast<const CratoMiniBossDef*>(d.get());
            c.templates.push_back(std::move(d));
        }
    }
    const int listLine = top.Has("baseBoss") ? top.Raw("baseBoss", false)->line() : top.line();
    const std::vector<std::string> order = top.StringList("baseBoss");
    if (top.Has("baseBoss") && (order.empty() || !order.front().empty()))
        top.Error("baseBoss", "entry 0 stands for \"no boss\" and is never spawned: leave it \"\"");
    c.baseBoss.assign(1, nullptr);
    for (size_t i = 1; i < order.size(); ++i) {
        const BossDef* d = c.Find(order[i]);
        const std::string field = "baseBoss[" + std::to_string(i) + "]";
        if (!d)
            errors.Add(listLine, field, "no boss template \"" + order[i] + "\" in bosses");
        else if (d->kind == BossKind::CratoMiniBoss)
            errors.Add(listLine, field, "\"" + order[i] + "\" comes out of a Crato and cannot lead a turn");
        c.baseBoss.push_back(d);
    }
    for (const auto& t : c.templates)
        if (t->kind == BossKind::CratoBoss && !c.cratoMini)
            top.Error("bosses", "the Crato \"" + t->name + "\" needs the template \"" +
                                    BossContent::kMiniBossKey + "\" for its halves");
}

// ---------------------------------------------------------------------------------------------- building

GameObject* Child(World& w, const char* name, GameObject* parent, Vec3 local) {
    GameObject* o = w.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition(local);
    return o;
}

template <class Boss>
Boss* BuildParts(World& w, const BossDef& def, GameObject*& root) {
    root = w.CreateObject(def.name);
    root->SetTag(Tag::Boss);
    root->SetLayer(PhysicsLayers::EnemyHitBox);
    root->transform().SetLocalScale({def.scale, def.scale, def.scale});
    BoxCollider2D* box = root->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->offset = def.hitBoxOffset;
    box->size = def.hitBoxSize;
    SkeletonAnimation* skeleton =
        Child(w, "Body", root, def.bodyOffset)->AddComponent<SkeletonAnimation>(def.skeleton);
    HealBar* bar = Child(w, "HealBar", root, def.healBarOffset)->AddComponent<HealBar>();
    Boss* boss = root->AddComponent<Boss>();
    boss->def = &def;
    boss->skeleton = skeleton;
    boss->collider2D = box;
    boss->healBar = bar;
    boss->attackPos = Child(w, "AttackPos", root, def.attackPos);
    boss->headPos = Child(w, "HeadPos", root, def.headPos);
    return boss;
}

GameObject* BuildTwoAttack(World& w, const TwoAttackBossDef& def) {
    GameObject* root = nullptr;
    TwoAttackBoss* boss = nullptr;
    if (def.kind == BossKind::SpiderTrainBoss) {
        auto* spider = BuildParts<SpiderTrainBoss>(w, def, root);
        spider->raid = static_cast<const SpiderTrainBossDef*>(&def);
        boss = spider;
    } else if (def.kind == BossKind::SmallSpiderTrainBoss) {
        boss = BuildParts<SmallSpiderTrainBoss>(w, def, root);
    } else {
        boss = BuildParts<GobboBoss>(w, def, root);
    }
    boss->pattern = &def;
    return root;
}

GameObject* BuildCrato(World& w, const CratoBossDef& def) {
    GameObject* root = nullptr;
    CratoBoss* boss = BuildParts<CratoBoss>(w, def, root);
    boss->part = &def;
    boss->crato = &def;
    boss->headAttackPos = Child(w, "HeadAttackPos", root, def.headAttackPos);
    GameObject* fxObject = Child(w, "SpawnFx", root, def.spawnFx.offset);
    ParticleEffect* fx = fxObject->AddComponent<ParticleEffect>();
    fx->kind = def.spawnFx.kind;
    fx->duration = def.spawnFx.duration;
    fx->loop = def.spawnFx.loop;
    fxObject->SetActive(false);
    boss->spawnFx = fx;
    return root;
}

GameObject* BuildCratoMini(World& w, const CratoMiniBossDef& def) {
    GameObject* root = nullptr;
    CratoMiniBoss* boss = BuildParts<CratoMiniBoss>(w, def, root);
    boss->part = &def;
    boss->mini = &def;
    boss->headAttackPos = Child(w, "HeadAttackPos", root, def.headAttackPos);
    return root;
}

}  // namespace

Template BossTemplate(const BossDef& def) {
    const BossDef* d = &def;
    return Template{def.name, [d](World& w) -> GameObject* {
                        switch (d->kind) {
                            case BossKind::CratoBoss:
                                return BuildCrato(w, static_cast<const CratoBossDef&>(*d));
                            case BossKind::CratoMiniBoss:
                                return BuildCratoMini(w, static_cast<const CratoMiniBossDef&>(*d));
                            case BossKind::GobboBoss:
                            case BossKind::SpiderTrainBoss:
                            case BossKind::SmallSpiderTrainBoss:
                                break;
                        }
                        return BuildTwoAttack(w, static_cast<const TwoAttackBossDef&>(*d));
                    }};
}

void LoadBossContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataLoader::LoadSkeletonFile(dir + "/skeletons_bosses.json", data, errors);
    DataErrors e(dir + "/bosses.json");
    JsonParse parse;
    if (ReadJsonFile(dir + "/bosses.json", e, parse)) LoadBosses(parse.root, e, data);
    for (const std::string& m : e.messages())
        errors.push_back(m);
    data.bossTemplates.assign(1, Template{});  // template 0 is never spawned
    for (size_t i = 1; i < data.bossContent.baseBoss.size(); ++i) {
        const BossDef* d = data.bossContent.baseBoss[i];
        data.bossTemplates.push_back(d ? BossTemplate(*d) : Template{});
    }
    data.LinkBosses();
}

void BuildBossContent(World& world, const GameData& data) {
    if (const CratoMiniBossDef* mini = data.bossContent.cratoMini)
        world.assets().AddKeyed(BossContent::kMiniBossKey, BossTemplate(*mini));
}

}  // namespace rg
