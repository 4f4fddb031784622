/*
 * Loads the weapon, joystick and train tuning, and later builds the objects that use it: bullet
 * and effect pools, the train's hit box and effects, the gun's aiming points and the joystick.
 * Loading fills data.weapons and, if that brought no errors, checks the gun and train catalogues
 * against it and the skeletons. Building registers templates whose factories hold pointers into
 * data.weapons, and the train and bullets point there too, so that data must stay in place,
 * unchanged in address, as long as the world is used.
 */
#include "scene/WeaponContent.h"

#include "core/PhysicsLayers.h"
#include "core/Tag.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "scene/NameTable.h"
#include "train/TrainController.h"
#include "ui/FloatingJoystick.h"
#include "ui/HealBar.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"
#include "weapons/BazookaBullet.h"
#include "weapons/Bullet.h"
#include "weapons/GunnerBullet.h"

namespace rg {

// Returns a default definition when the object is missing. The nested path and the shared error
// collector make messages name the full key, such as an effect inside a gun's entry.
EffectDef ReadEffectDef(JsonFields& parent, const char* key) {
    EffectDef e;
    const Json* j = parent.Object(key);
    if (!j) return e;
    JsonFields f(*j, parent.Field(key), parent.errors());
    e.kind = f.String("kind");
    e.duration = f.Float("duration", bounds::kPositiveSeconds);
    f.AtLeast("duration", e.duration, 0.01);
    e.loop = f.OptBool("loop", false);
    // The position is optional and falls back to the parent's origin.
    e.position = f.Has("position") ? f.Vector3("position", bounds::kWorldPosition) : Vec3{};
    return e;
}

namespace {

constexpr const char* kWeaponsFile = "weapons.json";
constexpr const char* kSkeletonsFile = "skeletons_weapons.json";
constexpr const char* kHealingFxKey = "Ability_HealingFx";
constexpr const char* kFireEvent = "Fire";

// The position in this list is the index in allyBullets and in the ally bullet pool. Unlike the
// gun and train names it has no empty entry at 0, so index 0 is a valid gun.
const char* const kAllyGunNames[] = {"AK1", "Bazooka"};

// The kind comes from the caller, not from the file, and decides which fields are required. The
// name becomes the key of the bullet's template, so it must differ between bullets.
PlayerBulletDef ReadBullet(JsonFields& f, const std::string& name, PlayerBulletDef::Kind kind) {
    PlayerBulletDef b;
    b.kind = kind;
    b.bullet.name = name;
    b.bullet.speedMove = f.Float("speedMove", bounds::kWorldSpeedOrZero);
    b.bullet.dirBullet = f.Int("dirBullet", 1);
    // The value is a sign for the direction along the bullet's axis, so 0 or 2 would stop the
    // bullet or change its speed.
    if (b.bullet.dirBullet != 1 && b.bullet.dirBullet != -1) f.Error("dirBullet", "must be 1 or -1");
    b.bullet.hitOffset = f.OptFloat("hitOffset", 0, bounds::kWorldPosition);
    b.radius = f.Float("radius", bounds::kPositiveWorldDistance);
    f.AtLeast("radius", b.radius, 0.01);
    // A shell is carried by physics and needs gravity and a mass above zero, while its speedMove
    // may be zero. The other kinds take no gravity or mass from the file but must move at 0.1 or
    // more.
    if (kind == PlayerBulletDef::Kind::Bazooka) {
        b.gravityScale = f.Float("gravityScale", bounds::kPhysics);
        b.mass = f.Float("mass", bounds::kPhysics, 1);
        f.AtLeast("mass", b.mass, 0.01);
    } else {
        f.AtLeast("speedMove", b.bullet.speedMove, 0.1);
    }
    // The flag records that a trail was given, because a default effect definition would not tell
    // a missing trail from an empty one.
    if (f.Has("trail")) {
        b.hasTrail = true;
        b.trail = ReadEffectDef(f, "trail");
    }
    return b;
}

void ReadAim(JsonFields& top, GunAimDef& a) {
    const Json* j = top.Object("gun");
    if (!j) return;
    JsonFields f(*j, "gun", top.errors());
    f.OptString("description", "");
    a.offsetZ = f.Float("offsetZ", bounds::kWorldPosition);
    a.speed = f.Float("speed", bounds::kFactor);
    a.minAngle = f.Float("minAngle", bounds::kAngle);
    a.maxAngle = f.Float("maxAngle", bounds::kAngle);
    // Together with the difference of 180 required below, these ranges leave maxAngle between 0
    // and 180. Limits of 90 and 270 pass; 80 and 270 are refused, as they are 190 apart.
    f.InRange("maxAngle", a.maxAngle, 0, 360);
    f.InRange("minAngle", a.minAngle, 0, 360);
    // The swing towards a limit lands on the limits only when they are half a turn apart.
    if (f.Has("minAngle") && f.Has("maxAngle") && a.minAngle - a.maxAngle != 180)
        f.Error("minAngle", "must be maxAngle + 180 (the forbidden arc runs from maxAngle up to minAngle)");
    a.shootAnim = f.String("shootAnim");
    a.idleAnim = f.String("idleAnim");
    a.pivot = f.Vector3("pivot", bounds::kWorldPosition);
    a.armLength = f.Float("armLength", bounds::kPositiveWorldDistance);
    // The arm must have some length, because the aim point is placed this far from the pivot and
    // would otherwise coincide with it.
    f.AtLeast("armLength", a.armLength, 0.01);
    a.spawnBullet = f.Vector3("spawnBullet", bounds::kWorldPosition);
    a.spawnMuzzle = f.Vector3("spawnMuzzle", bounds::kWorldPosition);
    a.spawnAngle = f.Float("spawnAngle", bounds::kAngle);
    // Each entry becomes one hand point under the pivot, in the order of the file.
    a.handPoses = f.Vector3List("handPoses", bounds::kWorldPosition);
    a.developerKeys = f.OptBool("developerKeys", false);
}

void ReadJoystick(JsonFields& top, JoystickDef& s) {
    const Json* j = top.Object("joystick");
    if (!j) return;
    JsonFields f(*j, "joystick", top.errors());
    s.extraAngle = f.Float("extraAngle", bounds::kAngle);
    // The bounds of extraAngle are in degrees and checked apart from the general angle bound,
    // which does not set this narrower range.
    f.InRange("extraAngle", s.extraAngle, 0, 45);
    s.backgroundSize = f.Vector2("backgroundSize", bounds::kPositiveCanvasDistance);
    s.handleSize = f.Vector2("handleSize", bounds::kCanvasDistance);
    s.handleRange = f.Float("handleRange", bounds::kFactor, 1);
    s.deadZone = f.Float("deadZone", bounds::kFraction);
    // The upper limit stays below 1, so some of the stick's travel is left outside the dead zone.
    f.InRange("deadZone", s.deadZone, 0, 0.99);
    s.origin = f.Vector2("origin", bounds::kCanvasPosition);
    s.backgroundSprite = f.String("backgroundSprite");
    s.handleSprite = f.String("handleSprite");
}

void ReadTrain(JsonFields& top, TrainSceneDef& t) {
    const Json* j = top.Object("train");
    if (!j) return;
    JsonFields f(*j, "train", top.errors());
    t.hull.dieAnim = f.String("dieAnim");
    t.hull.hitNormalAnim = f.String("hitNormalAnim");
    t.hull.hitHalfAnim = f.String("hitHalfAnim");
    t.hull.healTopPos = f.Vector3("healTopPos", bounds::kWorldPosition);
    t.hull.healBotPos = f.Vector3("healBotPos", bounds::kWorldPosition);
    t.hull.damagedPercent = f.Float("damagedPercent", bounds::kFraction);
    t.hull.criticalPercent = f.Float("criticalPercent", bounds::kFraction);
    // Damage has two steps and the critical one must not come first as health falls: 0.65 and 0.5
    // pass, 0.5 and 0.65 are refused. Equal values are allowed.
    if (t.hull.criticalPercent > t.hull.damagedPercent) f.Error("criticalPercent", "is above damagedPercent");
    t.hull.damageTextOffsetY = f.Float("damageTextOffsetY", bounds::kWorldPosition);
    t.hull.levelUpTextOffsetY = f.Float("levelUpTextOffsetY", bounds::kWorldPosition);
    t.hull.revivalDelay = f.Float("revivalDelay", bounds::kSeconds);
    t.hull.loseDelay = f.Float("loseDelay", bounds::kSeconds);
    t.hull.updateGunFxTime = f.Float("updateGunFxTime", bounds::kSeconds);
    // The two components are a range, least in x and most in y, not a direction. Equal values give
    // a fixed knock back.
    t.hull.knockBackX = f.Vector2("knockBackX", bounds::kWorldDistance);
    if (t.hull.knockBackX.x > t.hull.knockBackX.y)
        f.Error("knockBackX", "the least (first) is above the most (second)");
    t.hull.knockBackDuration = f.Float("knockBackDuration", bounds::kPositiveSeconds);
    t.hull.knockBackReturnSpeed = f.Float("knockBackReturnSpeed", bounds::kWorldSpeed);
    t.hitBoxOffset = f.Vector2("hitBoxOffset", bounds::kWorldPosition);
    t.hitBoxSize = f.Vector2("hitBoxSize", bounds::kPositiveWorldDistance);
    t.smokeTrainFx = ReadEffectDef(f, "smokeTrainFx");
    t.levelUpFx = ReadEffectDef(f, "levelUpFx");
    t.bossBreakFx = ReadEffectDef(f, "bossBreakFx");
    t.bossHitFx = ReadEffectDef(f, "bossHitFx");
    t.smoke65Fx = ReadEffectDef(f, "smoke65Fx");
    t.smoke50Fx = ReadEffectDef(f, "smoke50Fx");
    t.updateGunFx = ReadEffectDef(f, "updateGunFx");
    t.healingFx = ReadEffectDef(f, "healingFx");
}

// Fills a table indexed by GunType, whatever the order of the entries in the file. A gun left out
// raises no error here; CheckLinks reports it if the catalogue has that gun.
void ReadGuns(JsonFields& top, WeaponContent& w) {
    const Json* list = top.Array("guns");
    if (!list) return;
    // One slot for each known name, slot 0 included. A slot keeps GunType::None until its gun is
    // read, which is how later code tells a gun without content.
    w.guns.assign(std::size(kGunNames), GunContentDef{});
    // Zero means the gun has not been seen; otherwise this is the line of its latest entry, quoted
    // when the gun turns up again.
    std::vector<int> seenLine(std::size(kGunNames), 0);
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], "guns[" + std::to_string(i) + "]", top.errors());
        const std::string name = f.String("gun");
        const int index = NameIndex(kGunNames, name);
        // Index 0 is the entry for no gun and is refused like an unknown name. The entry is
        // skipped, as there is no slot to write it to.
        if (index <= 0) {
            if (f.Has("gun")) f.Error("gun", "\"" + name + "\" is not one of " + NameList(kGunNames, 1));
            continue;
        }
        if (seenLine[static_cast<size_t>(index)] != 0)
            f.Error("gun", name + " is already described at line " +
                               std::to_string(seenLine[static_cast<size_t>(index)]));
        seenLine[static_cast<size_t>(index)] = f.line();
        GunContentDef& g = w.guns[static_cast<size_t>(index)];
        g.gun = static_cast<GunType>(index);
        if (const Json* b = f.Object("bullet")) {
            JsonFields bf(*b, f.Field("bullet"), top.errors());
            // The bullet's name is built from the gun's, which gives each gun its own template
            // key.
            g.bullet = ReadBullet(bf, "Bullet" + name, PlayerBulletDef::Kind::Gun);
        }
        g.muzzle = ReadEffectDef(f, "muzzle");
        g.impact = ReadEffectDef(f, "impact");
    }
}

// Unlike the guns, the allies have no catalogue to be compared with later, so each name in the
// list must have its bullet here.
void ReadAllyBullets(JsonFields& top, WeaponContent& w) {
    const Json* list = top.Array("allyBullets");
    if (!list) return;
    // Sized beforehand so that a bullet lands in its gun's slot even when the file lists the
    // bazooka first.
    w.allyBullets.assign(std::size(kAllyGunNames), PlayerBulletDef{});
    std::vector<bool> seen(std::size(kAllyGunNames), false);
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], "allyBullets[" + std::to_string(i) + "]", top.errors());
        const std::string name = f.String("gun");
        const int index = NameIndex(kAllyGunNames, name);
        if (index < 0) {
            if (f.Has("gun")) f.Error("gun", "\"" + name + "\" is not one of " + NameList(kAllyGunNames, 0));
            continue;
        }
        // Marked before the bullet is read: an entry with bad values is reported for those values
        // and not also as missing.
        seen[static_cast<size_t>(index)] = true;
        // The rifle fires straight bullets, the bazooka shells on an arc.
        const auto kind = index == 0 ? PlayerBulletDef::Kind::Gunner : PlayerBulletDef::Kind::Bazooka;
        w.allyBullets[static_cast<size_t>(index)] = ReadBullet(f, "AllyBullet" + name, kind);
    }
    // Reported on the list as a whole, because a missing gun has no entry of its own to point at.
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) top.Error("allyBullets", std::string("needs the bullet of ") + kAllyGunNames[i]);
}

// Every gun of the catalogue needs its content and a skeleton whose shoot animation carries "Fire";
// every train a skeleton with the hull's animations.
void CheckLinks(const GameData& data, const std::string& dir, std::vector<std::string>& errors) {
    const WeaponContent& w = data.weapons;
    const std::string guns = dir + "/guns.json:1: ";
    // Entry 0 of the catalogue stands for no gun and needs neither content nor a skeleton.
    for (size_t i = 1; i < data.guns.guns.size(); ++i) {
        const GunInfo& g = data.guns.guns[i];
        // A catalogue longer than the name table has no name for its last guns, so the message
        // gives their number instead.
        const std::string name = i < std::size(kGunNames) ? kGunNames[i] : std::to_string(i);
        // The size is tested first, so a catalogue longer than the content table is reported
        // without reading past its end.
        if (i >= w.guns.size() || w.guns[i].gun == GunType::None)
            errors.push_back(dir + "/" + kWeaponsFile + ":1: guns: needs the bullet and effects of " + name);
        const SkeletonData* s = FindSkeleton(data.skeletons, g.dataAsset);
        const std::string at = guns + "guns[" + std::to_string(i) + "].dataAsset: ";
        if (!s) {
            // A refused skeleton file says what is wrong with it.
            if (!data.skeletonFileRefused)
                errors.push_back(at + "no skeleton \"" + g.dataAsset + "\" in skeletons.json or " +
                                 kSkeletonsFile);
            continue;
        }
        // One message covers both a missing animation and one without the event. The clip is
        // tested before its events are looked up.
        const SkeletonClip* shoot = s->FindAnimation(w.aim.shootAnim);
        if (!shoot || !shoot->FindEvent(kFireEvent))
            errors.push_back(at + "the skeleton \"" + g.dataAsset + "\" needs the animation \"" +
                             w.aim.shootAnim + "\" with a \"Fire\" event");
        if (!s->FindAnimation(w.aim.idleAnim))
            errors.push_back(at + "the skeleton \"" + g.dataAsset + "\" needs the animation \"" +
                             w.aim.idleAnim + "\"");
    }
    // Trains are checked in the same way from entry 1; all of them share the hull's three
    // animation names.
    for (size_t i = 1; i < data.trains.trains.size(); ++i) {
        const TrainInfo& t = data.trains.trains[i];
        const std::string at = dir + "/trains.json:1: trains[" + std::to_string(i) + "].dataAsset: ";
        const SkeletonData* s = FindSkeleton(data.skeletons, t.dataAsset);
        if (!s) {
            if (!data.skeletonFileRefused) errors.push_back(at + "no skeleton \"" + t.dataAsset + "\"");
            continue;
        }
        // Pointers avoid copying the three names for each train.
        for (const std::string* anim :
             {&w.train.hull.dieAnim, &w.train.hull.hitNormalAnim, &w.train.hull.hitHalfAnim})
            if (!s->FindAnimation(*anim))
                errors.push_back(at + "the skeleton \"" + t.dataAsset + "\" needs the animation \"" + *anim +
                                 "\"");
    }
}

}  // namespace

void LoadWeaponContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    // Remembers how many errors other loaders left, so that only new ones count at the end.
    const size_t before = errors.size();
    // The weapon skeletons must be in data.skeletons before CheckLinks looks up the guns' assets.
    DataLoader::LoadSkeletonFile(dir + "/" + kSkeletonsFile, data, errors);
    {
        DataErrors e(dir + "/" + kWeaponsFile);
        JsonParse parse;
        if (ReadJsonFile(dir + "/" + kWeaponsFile, e, parse)) {
            JsonFields top(parse.root, "", e);
            top.OptString("description", "");
            WeaponContent& w = data.weapons;
            // The sections are read independently, so one missing section does not hide the errors
            // in the next.
            ReadAim(top, w.aim);
            ReadJoystick(top, w.joystick);
            ReadTrain(top, w.train);
            ReadGuns(top, w);
            ReadAllyBullets(top, w);
        }
        for (const std::string& m : e.messages())
            errors.push_back(m);
    }
    // Links are checked only when both files came in without errors; otherwise a name that failed
    // to load would bring a second message for every gun that needs it. Errors from earlier files
    // do not prevent the check, which is why CheckLinks still asks whether a skeleton file was
    // refused.
    if (errors.size() == before) CheckLinks(data, dir, errors);
}

// Sets what to play and for how long, but neither places nor hides the object; that is left to the
// caller.
ParticleEffect* MakeEffect(GameObject& o, const EffectDef& def) {
    ParticleEffect* fx = o.AddComponent<ParticleEffect>();
    fx->kind = def.kind;
    fx->duration = def.duration;
    fx->loop = def.loop;
    return fx;
}

// The factory keeps its own copy of the name but only the pointer to the definition, which is read
// again each time an object is made. The definition must therefore outlive the template.
const Template* AddEffectTemplate(World& world, const std::string& name, const EffectDef* def) {
    world.assets().AddTemplate(Template{name, [name, def](World& w) {
                                            GameObject* o = w.CreateObject(name);
                                            MakeEffect(*o, *def);
                                            return o;
                                        }});
    // The template is looked up again to get the registry's stored copy, as the one passed in was
    // a temporary.
    return world.assets().FindTemplate(name);
}

namespace {

// An effect object placed on `parent` (the train's smoke and hit effects), hidden until played.
ParticleEffect* PlacedEffect(World& world, const char* name, const EffectDef& def, GameObject& parent,
                             bool active) {
    GameObject* o = world.CreateObject(name, &parent.transform());
    // The position counts from the parent, so the effect moves with it.
    o->transform().SetLocalPosition(def.position);
    ParticleEffect* fx = MakeEffect(*o, def);
    o->SetActive(active);
    return fx;
}

// The component decides how the bullet behaves. The caller writes to the result without a test, so
// a new kind needs its own case here.
BaseBullet* AddBulletKind(GameObject& o, PlayerBulletDef::Kind kind) {
    switch (kind) {
        case PlayerBulletDef::Kind::Gun:
            return o.AddComponent<Bullet>();
        case PlayerBulletDef::Kind::Gunner:
            return o.AddComponent<GunnerBullet>();
        case PlayerBulletDef::Kind::Bazooka:
            return o.AddComponent<BazookaBullet>();
    }
    return nullptr;
}

// A player-side bullet: tagged so that enemy bullets know it, a trigger circle, a body that carries it.
const Template* AddBulletTemplate(World& world, const PlayerBulletDef* def) {
    // The name is copied for the factory, while the rest of the definition is read through the
    // pointer when a bullet is made.
    const std::string name = def->bullet.name;
    world.assets().AddTemplate(Template{name, [name, def](World& w) {
                                            GameObject* o = w.CreateObject(name);
                                            o->SetTag(Tag::CharacterBullet);
                                            o->SetLayer(PhysicsLayers::PlayerBullet);
                                            Rigidbody2D* body = o->AddComponent<Rigidbody2D>();
                                            // Only the shell gets a dynamic body, which gravity
                                            // pulls into an arc. A kinematic body is not moved by
                                            // gravity or forces, so the other kinds fly by the
                                            // velocity they are given.
                                            const bool arc = def->kind == PlayerBulletDef::Kind::Bazooka;
                                            body->bodyType =
                                                arc ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic;
                                            body->gravityScale = def->gravityScale;
                                            body->mass = def->mass;
                                            body->drag = 0;
                                            CircleCollider2D* circle = o->AddComponent<CircleCollider2D>();
                                            // A trigger reports contacts without pushing what it
                                            // touches.
                                            circle->isTrigger = true;
                                            circle->radius = def->radius;
                                            BaseBullet* bullet = AddBulletKind(*o, def->kind);
                                            // The bullet refers to the shared definition instead
                                            // of copying it; bullets of one template all read the
                                            // same values.
                                            bullet->def = &def->bullet;
                                            bullet->rb = body;
                                            if (def->hasTrail) {
                                                // The trail is a child of the bullet, so it follows
                                                // it and is shown and hidden with it. Without a
                                                // trail, fx is left as it was.
                                                GameObject* trail = w.CreateObject("Trail", &o->transform());
                                                trail->transform().SetLocalPosition(def->trail.position);
                                                bullet->fx = MakeEffect(*trail, def->trail);
                                            }
                                            return o;
                                        }});
    return world.assets().FindTemplate(name);
}

template <class Pool>
Pool* MakePool(World& world, const char* name, GameObject& holder) {
    // The pool gets its own object under the holder, which keeps several pools of the same type
    // apart.
    return world.CreateObject(name, &holder.transform())->AddComponent<Pool>();
}

void BuildPools(World& world, const WeaponContent& w, ObjectPooling& pools) {
    // The new pools become children of the object that carries ObjectPooling.
    GameObject& holder = pools.gameObject();
    auto* bullets = MakePool<PlayerBulletActivePooling>(world, "PlayerBulletPooling", holder);
    auto* muzzles = MakePool<MultiEffectFxPooling>(world, "PlayerMuzzlePooling", holder);
    auto* impacts = MakePool<MultiEffectFxPooling>(world, "PlayerImpactPooling", holder);
    // The three lists are as long as the gun table, so a GunType indexes them directly. Guns
    // without content keep a null template.
    bullets->miniTemplates.assign(w.guns.size(), nullptr);
    muzzles->miniTemplates.assign(w.guns.size(), nullptr);
    impacts->miniTemplates.assign(w.guns.size(), nullptr);
    for (size_t i = 1; i < w.guns.size(); ++i) {
        const GunContentDef& g = w.guns[i];
        // The slot number is also the gun's value, so a gun without content is skipped and not
        // closed up; the guns after it keep their index.
        if (g.gun == GunType::None) continue;
        const std::string gun = kGunNames[i];
        // The addresses point into w.guns, so the table must not be resized once the templates are
        // registered.
        bullets->miniTemplates[i] = AddBulletTemplate(world, &g.bullet);
        muzzles->miniTemplates[i] = AddEffectTemplate(world, "Muzzle" + gun, &g.muzzle);
        impacts->miniTemplates[i] = AddEffectTemplate(world, "Impact" + gun, &g.impact);
    }
    pools.playerBulletPooling = bullets;
    pools.playerMuzzlePooling = muzzles;
    pools.playerImpactPooling = impacts;

    auto* allies = MakePool<PlayerBulletActivePooling>(world, "ImpostorBulletPooling", holder);
    // Added in order, so the pool's index matches the ally gun's: 0 for AK1 and 1 for Bazooka. The
    // loop variable is a reference because its address is kept; a copy would be gone after the
    // loop.
    for (const PlayerBulletDef& b : w.allyBullets)
        allies->miniTemplates.push_back(AddBulletTemplate(world, &b));
    pools.impostorBulletPooling = allies;

    // The enemy side fills in its templates; it may have made the pool already.
    if (!pools.enemyBulletFxPooling)
        pools.enemyBulletFxPooling =
            MakePool<EnemyBulletActivePooling>(world, "EnemyBulletFxPooling", holder);
}

void BuildTrain(World& world, const WeaponContent& w, TrainController& train) {
    const TrainSceneDef& d = w.train;
    GameObject& o = train.gameObject();
    // The train reads its tuning through this pointer, while effects and hit box below are built
    // once from the values.
    train.def = &d.hull;

    // What enemy bullets and melee hits meet.
    GameObject* hitBox = world.CreateObject("TrainHitBox", &o.transform());
    hitBox->SetTag(Tag::Train);
    BoxCollider2D* box = hitBox->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->offset = d.hitBoxOffset;
    box->size = d.hitBoxSize;

    GameObject* bar = world.CreateObject("TrainHealBar", &o.transform());
    // The bar begins at healTopPos; healBotPos stays in the definition that the train points to.
    bar->transform().SetLocalPosition(d.hull.healTopPos);
    train.healBar = bar->AddComponent<HealBar>();

    // The running smoke is the one effect visible from the start. The others wait, hidden, until
    // they are switched on.
    train.smokeTrainFx = PlacedEffect(world, "SmokeTrainFx", d.smokeTrainFx, o, true);
    train.levelUpFx = PlacedEffect(world, "LevelUpFx", d.levelUpFx, o, false);
    train.bossBreakFx = PlacedEffect(world, "BossBreakFx", d.bossBreakFx, o, false);
    train.bossHitFx = PlacedEffect(world, "BossHitFx", d.bossHitFx, o, false);
    train.smoke65Fx = PlacedEffect(world, "Smoke65Fx", d.smoke65Fx, o, false);
    train.smoke50Fx = PlacedEffect(world, "Smoke50Fx", d.smoke50Fx, o, false);
    train.updateGunFx = PlacedEffect(world, "UpdateGunFx", d.updateGunFx, o, false);

    // The factory runs after this function has returned, so it captures a pointer to the
    // definition and not the local reference.
    const EffectDef* healing = &d.healingFx;
    // Registered under a key instead of being placed on the train, so that it can be looked up by
    // that key and made when needed.
    world.assets().AddKeyed(kHealingFxKey, Template{kHealingFxKey, [healing](World& wd) {
                                                        GameObject* fx = wd.CreateObject(kHealingFxKey);
                                                        MakeEffect(*fx, *healing);
                                                        return fx;
                                                    }});
}

// Makes an empty marker whose transform is all that matters. Position and angle are local to the
// parent, so a point under the pivot turns with it.
GameObject* Point(World& world, const char* name, Transform& parent, Vec3 local, float angle = 0) {
    GameObject* o = world.CreateObject(name, &parent);
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalEulerAngles({0, 0, angle});
    return o;
}

// Copies the aiming values into the gun and creates the points it works with. Those under the
// pivot follow the aim; IkControl and ResetPos hang on the gun itself and keep their place when
// the pivot turns.
void BuildGun(World& world, const GameData& data, BaseGun& gun) {
    const GunAimDef& a = data.weapons.aim;
    gun.offsetZ = a.offsetZ;
    gun.speed = a.speed;
    gun.minAngle = a.minAngle;
    gun.maxAngle = a.maxAngle;
    gun.shootAnim = a.shootAnim;
    gun.idleAnim = a.idleAnim;
    gun.isDeveloperKeys = a.developerKeys;
    GameObject& o = gun.gameObject();
    // The gun starts with the look of entry 1, the first after the empty one. A catalogue without
    // it gives an empty name instead of a read past the end.
    const std::string look = data.guns.guns.size() > 1 ? data.guns.guns[1].dataAsset : std::string();
    gun.skeleton = o.AddComponent<SkeletonAnimation>(look);

    // The pivot turns; the arm point, the spawn points and the hands turn with it. The spawn points face
    // back along the barrel and the bullets fly against their right axis (dirBullet -1), which is also
    // how a bounce aims them.
    GameObject* pivot = Point(world, "AimPivot", o.transform(), a.pivot);
    // The arm's rest point in the gun's space. With the pivot at (1, 2, 0) and a length of 3 this
    // is (4, 2, 0), which is also where IkMove lies while the pivot is unturned, so the three arm
    // points start together.
    const Vec3 arm = a.pivot + Vec3{a.armLength, 0, 0};
    gun.ikMove = Point(world, "IkMove", pivot->transform(), {a.armLength, 0, 0});
    gun.ikControl = Point(world, "IkControl", o.transform(), arm);
    gun.resetPos = Point(world, "ResetPos", o.transform(), arm);
    // The spawn points are turned by spawnAngle relative to the pivot, so the angle is added to
    // the aim at any moment.
    gun.spawnBulletTran = Point(world, "SpawnBullet", pivot->transform(), a.spawnBullet, a.spawnAngle);
    gun.spawnMuzzle = Point(world, "SpawnMuzzle", pivot->transform(), a.spawnMuzzle, a.spawnAngle);
    // The list keeps the file's order, and the index is part of the object's name, from HandPos0
    // on.
    for (size_t i = 0; i < a.handPoses.size(); ++i)
        gun.handPoses.push_back(
            Point(world, ("HandPos" + std::to_string(i)).c_str(), pivot->transform(), a.handPoses[i]));
}

FloatingJoystick* BuildJoystick(World& world, const JoystickDef& d, GameObject& screen) {
    // Its own overlay canvas under the in-game screen: it shows and takes touches with that screen.
    GameObject* area = world.CreateObject("Joystick", &screen.transform());
    Canvas* canvas = area->AddComponent<Canvas>();
    canvas->sortingOrder = -10;  // under the in-game controls
    RectTransform* areaRect = RectTransform::Of(*area);
    // Anchors at opposite corners and no extra size make the touch area fill the screen it lies
    // under.
    areaRect->SetAnchors({0, 0}, {1, 1});
    areaRect->SetSizeDelta({0, 0});
    FloatingJoystick* stick = area->AddComponent<FloatingJoystick>();
    stick->extraAngle = d.extraAngle;
    stick->handleRange = d.handleRange;
    stick->deadZone = d.deadZone;

    GameObject* bg = world.CreateObject("Background", &area->transform());
    RectTransform* bgRect = RectTransform::Of(*bg);
    // Only the size and position are set here; the anchors stay as a new rectangle has them, and
    // origin counts from there.
    bgRect->SetSizeDelta(d.backgroundSize);
    bgRect->SetAnchoredPosition(d.origin);
    bg->AddComponent<Image>()->SetSprite(d.backgroundSprite);
    // The handle is a child of the background, so it moves along when the background is placed
    // elsewhere, and its own offset is measured from it.
    GameObject* handle = world.CreateObject("Handle", &bg->transform());
    RectTransform* handleRect = RectTransform::Of(*handle);
    handleRect->SetSizeDelta(d.handleSize);
    handle->AddComponent<Image>()->SetSprite(d.handleSprite);
    // The stick moves these two rectangles itself, so it is given the rectangles and not the
    // images.
    stick->background = bgRect;
    stick->handle = handleRect;
    return stick;
}

}  // namespace

// Each part is built only if its scene object and component exist, so a scene without a train or
// gun still gets the rest.
void BuildWeaponContent(World& world, const GameData& data, const SceneObjects& scene) {
    const WeaponContent& w = data.weapons;
    if (scene.managers)
        if (ObjectPooling* pools = scene.managers->GetComponentInChildren<ObjectPooling>(true))
            BuildPools(world, w, *pools);
    if (scene.train)
        if (TrainController* train = scene.train->GetComponent<TrainController>())
            BuildTrain(world, w, *train);
    if (scene.gun)
        if (BaseGun* gun = scene.gun->GetComponent<BaseGun>()) BuildGun(world, data, *gun);
    if (scene.inGameScreen) {
        // The joystick is built even when there is no UI manager; the manager is only told about
        // it.
        FloatingJoystick* stick = BuildJoystick(world, w.joystick, *scene.inGameScreen);
        if (scene.ui)
            if (UiManager* ui = scene.ui->GetComponent<UiManager>()) ui->joystick = stick;
    }
}

}  // namespace rg
