/*
 * Turns the crew file into CrewMemberDef records and later builds one game object from each.
 * Loading runs from ReadFile through ReadCrew to ReadMember, which checks names against the
 * skeletons and recipes already in GameData. Building hands each staff the address of its StaffDef
 * inside data.crew, so that list must stay put for as long as a staff uses it. The finished staff
 * join the station's list in file order.
 */
#include "scene/CrewContent.h"

#include <utility>

#include "level/Station.h"
#include "platform/assets/JsonFields.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/GameObject.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "scene/CharacterFields.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "train/StaffFireFight.h"
#include "train/StaffHammer.h"
#include "train/StaffWeld.h"
#include "train/StaffWrench.h"

namespace rg {

namespace {

constexpr const char* kCrewFile = "crew.json";
using Kind = CrewMemberDef::Kind;

const std::pair<const char*, Kind> kKinds[] = {
    {"Hammer", Kind::Hammer}, {"Wrench", Kind::Wrench}, {"Weld", Kind::Weld}, {"FireFight", Kind::FireFight}};

struct StaffAnimation {
    const char* key;
    // Points at the StaffDef string to fill, so one loop in ReadMember can read each animation.
    std::string StaffDef::*name;
    bool optional;
};
// A new StaffDef animation needs a row here to be read. Only waveHandAnim may be left empty.
const StaffAnimation kStaffAnimations[] = {
    {"idleAnim", &StaffDef::idleAnim, false},     {"moveAnim", &StaffDef::moveAnim, false},
    {"jumpUpAnim", &StaffDef::jumpUpAnim, false}, {"jumpDownAnim", &StaffDef::jumpDownAnim, false},
    {"fixAnim", &StaffDef::fixAnim, false},       {"waveHandAnim", &StaffDef::waveHandAnim, true},
};

// Takes a pair as minimum and maximum. Equal values pass; [2, 1] is reported but still returned as
// it stands, since an error keeps the loaded data from being handed out.
MinMaxFloat Range(JsonFields& f, const char* key, const Bound& bound) {
    const Vec2 v = f.Vector2(key, bound);
    if (f.Has(key) && v.x > v.y) f.Error(key, "the minimum (first) is above the maximum (second)");
    return {v.x, v.y};
}

// The climbers' run-up point and landings: the welder jumps once, the fire fighter three times.
void ReadJumps(JsonFields& f, Kind kind, StaffDef& d) {
    // Hammer and Wrench members stop here and keep StaffDef's own values in the jump fields.
    if (kind != Kind::Weld && kind != Kind::FireFight) return;
    d.targetToJump = f.Vector3("targetToJump", bounds::kWorldPosition);
    d.targetJump = f.Vector3("targetJump", bounds::kWorldPosition);
    if (kind == Kind::FireFight) {
        d.targetJumpHead = f.Vector3("targetJumpHead", bounds::kWorldPosition);
        d.targetJumpRoof = f.Vector3("targetJumpRoof", bounds::kWorldPosition);
    }
    d.jumpPower = f.Float("jumpPower", bounds::kWorldDistance);
    d.jumpDuration = f.Float("jumpDuration", bounds::kPositiveSeconds, 0.5f);
}

void ReadMember(JsonFields& f, const GameData& data, CrewMemberDef& m) {
    f.OptString("description", "");
    const std::string kind = f.String("kind");
    bool known = false;
    for (auto& [name, value] : kKinds)
        if (kind == name) {
            m.kind = value;
            known = true;
        }
    // An unknown kind leaves m.kind at its default, Hammer, so the rest of the record can still be
    // checked.
    if (f.Has("kind") && !known)
        f.Error("kind", "\"" + kind + "\" is not one of Hammer, Wrench, Weld, FireFight");
    StaffDef& d = m.staff;
    // The name BuildMember gives the game object: kind "Weld" makes "StaffWeld".
    d.name = "Staff" + kind;
    d.skeleton = f.String("skeleton");
    const SkeletonData* skeleton = FindSkeleton(data.skeletons, d.skeleton);
    // If a skeleton file was refused, the name may well be in it, so only a complete set is
    // searched for mistakes.
    if (f.Has("skeleton") && !skeleton && !data.skeletonFileRefused)
        f.Error("skeleton", "no skeleton \"" + d.skeleton + "\"");
    if (const Json* a = f.Object("animations")) {
        JsonFields anims(*a, f.Field("animations"), f.errors());
        for (const StaffAnimation& sa : kStaffAnimations)
            d.*sa.name = CharacterFields::Animation(anims, sa.key, skeleton, sa.optional);
    }
    d.fixEvent = f.String("fixEvent");
    // Has to follow the animations, because the event is looked up on d.fixAnim.
    if (f.Has("fixEvent")) CharacterFields::NeedEvent(f, "fixEvent", skeleton, d.fixAnim, d.fixEvent);
    CharacterFields::ReadSound(f, "fixSound", data.synth, true, d.fixSound);
    // The work effect is optional; hasFixFx tells BuildMember whether to make its object.
    if (f.Has("fixFx")) {
        m.hasFixFx = true;
        m.fixFx = ReadEffectDef(f, "fixFx");
    }
    d.dir = f.Int("dir", 1);
    if (d.dir != 1 && d.dir != -1) f.Error("dir", "must be 1 (enters from the right) or -1 (from the left)");
    d.posInitY = Range(f, "posInitY", bounds::kWorldPosition);
    d.speedMove = Range(f, "speedMove", bounds::kWorldSpeed);
    d.targetFix = f.Vector3("targetFix", bounds::kWorldPosition);
    d.moveToTrainDelay = f.Float("moveToTrainDelay", bounds::kSeconds);
    d.waitPos = f.Vector3("waitPos", bounds::kWorldPosition);
    // Depends on m.kind, which was settled at the top of this function.
    ReadJumps(f, m.kind, d);
}

void ReadCrew(JsonFields& top, const GameData& data, CrewContent& crew) {
    top.OptString("description", "");
    const Json* list = top.Array("staffs");
    if (!list) return;
    for (size_t i = 0; i < list->items().size(); ++i) {
        JsonFields f(list->items()[i], "staffs[" + std::to_string(i) + "]", top.errors());
        CrewMemberDef m;
        ReadMember(f, data, m);
        // Members with errors are added as well, so positions match the file.
        crew.staffs.push_back(std::move(m));
    }
}

}  // namespace

void LoadCrewContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    CharacterFields::ReadFile(dir + "/" + kCrewFile, errors,
                              [&data](JsonFields& top) { ReadCrew(top, data, data.crew); });
}

namespace {

// A new Kind needs a case here and a row in kKinds, as BuildMember uses the returned pointer
// straight away.
BaseStaff* AddKind(GameObject& o, Kind kind) {
    switch (kind) {
        case Kind::Hammer:
            return o.AddComponent<StaffHammer>();
        case Kind::Wrench:
            return o.AddComponent<StaffWrench>();
        case Kind::Weld:
            return o.AddComponent<StaffWeld>();
        case Kind::FireFight:
            return o.AddComponent<StaffFireFight>();
    }
    return nullptr;
}

BaseStaff* BuildMember(World& world, const CrewMemberDef& m) {
    GameObject* o = world.CreateObject(m.staff.name);
    BaseStaff* staff = AddKind(*o, m.kind);
    staff->SetDef(&m.staff);
    staff->skeleton = o->AddComponent<SkeletonAnimation>(m.staff.skeleton);
    if (m.hasFixFx) {
        // A child of the member's object, so the authored position is relative to the member.
        GameObject* fx = world.CreateObject("FixFx", &o->transform());
        fx->transform().SetLocalPosition(m.fixFx.position);
        staff->fixFx = MakeEffect(*fx, m.fixFx);
        // Switched off separately from its parent, so showing the member does not show the effect
        // with it.
        fx->SetActive(false);
    }
    o->SetActive(false);
    return staff;
}

}  // namespace

void BuildCrewContent(World& world, const GameData& data, const SceneObjects& scene) {
    // Without a station the members are still built, but they join no list.
    Station* station = scene.station ? scene.station->GetComponent<Station>() : nullptr;
    for (const CrewMemberDef& m : data.crew.staffs) {
        BaseStaff* staff = BuildMember(world, m);
        if (station) station->staffs.push_back(staff);
    }
}

}  // namespace rg
