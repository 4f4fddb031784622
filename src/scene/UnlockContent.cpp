/*
 * Loads the track of gun and train rewards with the tuning of its popup, and later builds that
 * popup and the two gun change buttons. Loading reads JSON into data.unlocks and checks each
 * reward against the catalogues, skeletons and sound recipes already in the game data, collecting
 * messages instead of stopping at the first. Building copies the tuning into the popup component
 * and wires the created UI objects to it, but gives the game manager a pointer to the track
 * itself, so the game data must outlive the scene.
 */
#include "scene/UnlockContent.h"

#include <set>

#include "core/GameManager.h"
#include "platform/assets/DataBounds.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEffect.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "progression/ChangeGunUi.h"
#include "progression/TrainGunProcess.h"
#include "progression/WinPopup.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "scene/NameTable.h"
#include "scene/UiBuilder.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

constexpr const char* kRewardsFile = "rewards.json";
constexpr const char* kGunsFile = "guns.json";
constexpr const char* kTrainsFile = "trains.json";

// A reward type added here must also be added to the message in ReadTrack, which spells out the
// accepted names.
const std::vector<std::pair<const char*, RewardProcessType>> kRewardTypes = {
    {"Gun", RewardProcessType::Gun}, {"Train", RewardProcessType::Train}};
// The position of a name is both its TrainType value and its index in the train catalogue, so the
// three orders must agree: "WarTrain" is 2 and reads trains[2]. Position 0 stands for no train and
// is refused as a reward.
const char* const kTrainNames[] = {"None", "DefaultTrain", "WarTrain", "HitechTrain"};
// What the popup plays on the reward's figure.
const char* const kGunAnimations[] = {"Idle", "Fire"};
// Both animation lists must have exactly two entries, because the figure check takes them as a
// reference to an array of two.
const char* const kTrainAnimations[] = {"Idle", "Move_TrangThai1"};

// The reward's gun or train: known by name, in the catalogue, not free already, with the figure's
// animations the popup plays.
void ReadRewardItem(JsonFields& f, const GameData& data, RewardProcess& r) {
    // Checks that the asset has a skeleton and that the skeleton has both animations. Errors are
    // put on the key that named the item, since that is the entry to correct in the rewards file.
    auto figure = [&](const char* key, const std::string& asset, const char* const(&anims)[2]) {
        const SkeletonData* s = FindSkeleton(data.skeletons, asset);
        if (!s && data.skeletonFileRefused) return;  // the refused skeleton file says what is wrong
        if (!s) {
            f.Error(key, "no skeleton \"" + asset + "\" for its figure");
            return;
        }
        for (const char* anim : anims)
            if (!s->FindAnimation(anim))
                f.Error(key, "the skeleton \"" + asset + "\" needs the animation \"" + anim + "\"");
    };
    // The caller has already set rewardType and does not call this for an unknown type, so
    // whatever is not a gun here is a train.
    if (r.isGun()) {
        const std::string name = f.String("gunType");
        // The index serves both as the GunType and as the position in the gun catalogue. Anything
        // below 1 is refused: an unknown name or the entry at 0.
        const int id = NameIndex(kGunNames, name);
        // A refused gun catalogue says what is wrong with it; its guns are not unknown here.
        if (id >= 1 && data.Refused(kGunsFile)) return;
        // The name table can hold more names than the catalogue has guns, so a known name is still
        // checked against the catalogue's size before it is used as an index.
        if (id < 1 || id >= static_cast<int>(data.guns.guns.size())) {
            // The message is only for a key that is present with a wrong value; without the key
            // there is no name to quote.
            if (f.Has("gunType"))
                f.Error("gunType", "\"" + name + "\" is not one of " + NameList(kGunNames, 1));
            return;
        }
        r.gunType = static_cast<GunType>(id);
        const GunInfo& gun = data.guns.guns[static_cast<size_t>(id)];
        // A free item is an error, but the reading goes on, so a problem with its figure shows up
        // in the same run.
        if (gun.unlockType == UnlockType::Free)
            f.Error("gunType", name + " is free in guns.json: the reward would never show");
        figure("gunType", gun.dataAsset, kGunAnimations);
        return;
    }
    const std::string name = f.String("trainType");
    const int id = NameIndex(kTrainNames, name);
    // The same order as for guns: a known name with a refused catalogue returns quietly, before
    // the size check could call the train unknown.
    if (id >= 1 && data.Refused(kTrainsFile)) return;
    if (id < 1 || id >= static_cast<int>(data.trains.trains.size())) {
        if (f.Has("trainType"))
            f.Error("trainType", "\"" + name + "\" is not one of " + NameList(kTrainNames, 1));
        return;
    }
    r.trainType = static_cast<TrainType>(id);
    const TrainInfo& train = data.trains.trains[static_cast<size_t>(id)];
    if (train.unlockType == UnlockType::Free)
        f.Error("trainType", name + " is free in trains.json: the reward would never show");
    figure("trainType", train.dataAsset, kTrainAnimations);
}

void ReadTrack(JsonFields& top, const GameData& data, RewardProcessData& track) {
    const Json* list = top.Array("rewards");
    if (!list) return;
    // The type is part of the key, so gun 1 and train 1 can both be on the track while a second
    // gun 1 is refused.
    std::set<std::pair<int, int>> seen;  // (reward type, item) already on the track
    // Zero stands for the start of the game, so the span of the first reward is counted from
    // there: a first claim at level 5 has a gap of 5.
    int previousClaim = 0;
    for (size_t i = 0; i < list->items().size(); ++i) {
        // The index goes into the path and the error collector is shared, so a message names the
        // entry, such as rewards[2].
        JsonFields f(list->items()[i], "rewards[" + std::to_string(i) + "]", top.errors());
        RewardProcess r;
        r.levelClaim = f.Int("levelClaim", bounds::kPositiveCount);
        r.numberOfLevelsToReceive = f.Int("numberOfLevelsToReceive", bounds::kPositiveCount, 1);
        const std::string type = f.String("rewardType");
        for (auto& [name, value] : kRewardTypes)
            if (type == name) r.rewardType = value;
        if (r.rewardType == RewardProcessType::None && f.Has("rewardType"))
            f.Error("rewardType", "\"" + type + "\" is not one of Gun, Train");
        r.isFree = f.Bool("isFree");
        // Claims must rise strictly. A level below 1 is left out of this check, so it does not
        // also get a message about order.
        if (r.levelClaim >= 1 && r.levelClaim <= previousClaim)
            f.Error("levelClaim", "must come after the previous reward's level " +
                                      std::to_string(previousClaim) + ", got " +
                                      std::to_string(r.levelClaim));
        // The bar of a reward starts at the level after the previous claim; a shorter span would start
        // it below empty.
        const int gap = r.levelClaim - previousClaim;
        // With claims at levels 5 and 10 the gap is 5: a span of 5 or more passes and 3 is
        // refused. A claim that does not come later has a gap of zero or less and is skipped, as
        // the order check has dealt with it.
        if (r.numberOfLevelsToReceive >= 1 && gap > 0 && r.numberOfLevelsToReceive < gap)
            f.Error("numberOfLevelsToReceive", "must cover the " + std::to_string(gap) +
                                                   " levels since the previous reward, got " +
                                                   std::to_string(r.numberOfLevelsToReceive));
        // Without a valid type there is no way to tell whether gunType or trainType should be
        // read.
        if (r.rewardType != RewardProcessType::None) ReadRewardItem(f, data, r);
        const int item = r.isGun() ? static_cast<int>(r.gunType) : static_cast<int>(r.trainType);
        // Only items above 0 enter the set, so entries whose item was not recognised are not
        // reported as duplicates of each other. The insert fails when the pair is already there.
        if (item > 0 && !seen.insert({static_cast<int>(r.rewardType), item}).second)
            f.Error(r.isGun() ? "gunType" : "trainType", "is rewarded twice");
        // The maximum keeps a refused claim from lowering the mark: after 5 and 3 the mark is
        // still 5, so a following 4 is refused as well.
        previousClaim = std::max(previousClaim, r.levelClaim);
        // The reward is stored even when it had errors; the messages tell the caller that the
        // track is not fit for use.
        track.rewards.push_back(r);
    }
}

void ReadPopup(JsonFields& top, const GameData& data, TrainGunProcessDef& p) {
    const Json* j = top.Object("popup");
    if (!j) return;
    JsonFields f(*j, "popup", top.errors());
    p.speedBase = f.Float("speedBase", bounds::kRate);
    // The floor keeps the fill speed above zero.
    f.AtLeast("speedBase", p.speedBase, 0.01);
    // Each pair ties a JSON key to the field it fills, so a new value of the same kind needs just
    // one more pair.
    for (auto [key, value] : {std::pair{"delayShowContinueButton", &p.delayShowContinueButton},
                              std::pair{"delayShowContinueClaimButton", &p.delayShowContinueClaimButton},
                              std::pair{"delayShowLightingFx", &p.delayShowLightingFx}}) {
        *value = f.Float(key, bounds::kSeconds);
    }
    for (auto [key, value] : {std::pair{"trainScale", &p.trainScale}, std::pair{"gunScale", &p.gunScale}}) {
        *value = f.Float(key, bounds::kScale);
    }
    for (auto [key, value] : {std::pair{"loadingRewardClip", &p.loadingRewardClip},
                              std::pair{"enoughRewardClip", &p.enoughRewardClip},
                              std::pair{"claimSuccessClip", &p.claimSuccessClip}}) {
        *value = f.String(key);
        // A missing key or a refused recipe file raises no message here; only a clip that is named
        // and has no recipe does.
        if (f.Has(key) && !data.synth.refused() && !data.synth.Find(*value))
            f.Error(key,
                    "no recipe in " + std::string(SynthRecipes::kFile) + " for the clip \"" + *value + "\"");
    }
    p.loadingFx = ReadEffectDef(f, "loadingFx");
    p.rewardBoxFx = ReadEffectDef(f, "rewardBoxFx");
    p.lightingFx = ReadEffectDef(f, "lightingFx");
}

}  // namespace

// When the file cannot be read, data.unlocks is left as it was and the reason is in the messages.
// The track and the popup are read one after the other, so one run reports the problems of both.
void LoadUnlockContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataErrors e(dir + "/" + kRewardsFile);
    JsonParse parse;
    if (ReadJsonFile(dir + "/" + kRewardsFile, e, parse)) {
        JsonFields top(parse.root, "", e);
        top.OptString("description", "");
        ReadTrack(top, data, data.unlocks.track);
        ReadPopup(top, data, data.unlocks.popup);
    }
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

namespace {

using namespace ui_anchors;
using namespace ui_colors;

// The effect sits at the pos argument, not at the position in its definition, and starts hidden.
ParticleEffect* Effect(UiBuilder& b, const char* name, GameObject& parent, const EffectDef& def, Vec2 pos,
                       Vec2 size) {
    ParticleEffect* fx =
        b.Rect(name, &parent, kCenter, kCenter, pos, size)->gameObject().AddComponent<ParticleEffect>();
    fx->kind = def.kind;
    fx->duration = def.duration;
    fx->loop = def.loop;
    fx->gameObject().SetActive(false);
    return fx;
}

SkeletonGraphic* Figure(UiBuilder& b, const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
    return b.Rect(name, &parent, kCenter, kCenter, pos, size)->gameObject().AddComponent<SkeletonGraphic>();
}

// An unknown key gives a clip made of that key and a zero, so the popup's clip fields are filled
// either way and no null has to be handled.
AudioClip Clip(World& world, const std::string& key) {
    const AudioClip* clip = AudioSystem::Of(world).library().Find(key);
    return clip ? *clip : AudioClip{key, 0};
}

void BuildPopup(UiBuilder& b, const GameData& data, UiManager& ui, GameObject& uiObject) {
    const TrainGunProcessDef& def = data.unlocks.popup;
    GameObject* root = b.world().CreateObject("TrainGunProcess", &uiObject.transform());
    // A new child starts last among its siblings; this moves the popup to the win popup's place in
    // the order. Without a win popup it stays last.
    if (ui.winPopup) root->transform().SetSiblingIndex(ui.winPopup->transform().GetSiblingIndex());
    TrainGunProcess* popup = root->AddComponent<TrainGunProcess>();
    popup->speedBase = def.speedBase;
    popup->delayShowContinueButton = def.delayShowContinueButton;
    popup->delayShowContinueClaimButton = def.delayShowContinueClaimButton;
    popup->delayShowLightingFx = def.delayShowLightingFx;
    popup->trainScale = def.trainScale;
    popup->gunScale = def.gunScale;
    popup->loadingRewardClip = Clip(b.world(), def.loadingRewardClip);
    popup->enoughRewardClip = Clip(b.world(), def.enoughRewardClip);
    popup->claimSuccessClip = Clip(b.world(), def.claimSuccessClip);
    // The other parts hang on the panel, not on the root, so their positions count from the
    // panel's centre or bottom edge.
    GameObject& panel = *b.Panel(*root, {1240, 800}, "新装备");

    // The reward: its light behind it, the figure and its name, then the bar with the gift box at its end.
    popup->lightingFx = Effect(b, "LightingFx", panel, def.lightingFx, {0, 110}, {520, 360});
    popup->graphic = Figure(b, "Graphic", panel, {0, 130}, {480, 250});
    popup->rewardName = b.Label("RewardName", &panel, "", 44, kCenter, kCenter, {0, -70}, {800, 60}, kGold);
    GameObject& bar = b.Img("ProcessBar", &panel, "reward_bar_back", kCenter, kCenter, {-50, -150}, {800, 64})
                          ->gameObject();
    Image* fill = b.FullImg("Fill", &bar, "reward_bar_fill", kWhite, false);
    // A horizontal fill from the left lets the bar grow by its fill amount, without a change to
    // its rectangle.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    popup->processFill = fill;
    // The two points mark the ends of the bar: anchored to its left and right edges, they stay
    // there if the bar's width changes.
    popup->startPoint = &b.Rect("StartPoint", &bar, kLeft, kCenter, {0, 0}, {2, 2})->gameObject();
    popup->endPoint = &b.Rect("EndPoint", &bar, kRight, kCenter, {0, 0}, {2, 2})->gameObject();
    // The bar is 800 wide, so -400 from its centre is its left end, the same spot as StartPoint.
    // The two must change together.
    popup->loadingfx = Effect(b, "LoadingFx", bar, def.loadingFx, {-400, 0}, {90, 90});
    popup->currentProcessText = b.Label("Percent", &bar, "0%", 40, kCenter, kCenter, {0, 2}, {300, 60});
    // The bar's right end is at -50 + 400 = 350, and the box, 150 wide around 430, begins at 355,
    // just past it.
    GameObject& gift =
        b.Img("Gift", &panel, "reward_gift", kCenter, kCenter, {430, -140}, {150, 150})->gameObject();
    popup->gift = &gift;
    popup->rewardBoxFx = Effect(b, "RewardBoxFx", gift, def.rewardBoxFx, {0, 0}, {260, 260});
    popup->rewardBoxFx->transform().SetAsFirstSibling();  // the glow under the box

    Button* claim =
        b.Btn("ClaimButton", &panel, "领取", kBottom, {0, 150}, {440, 120}, "ui_button_green", 52);
    Image* badge = b.Img("VideoMark", &claim->gameObject(), "ui_ads", kLeft, kCenter, {52, 0}, {64, 48});
    badge->transform().SetAsFirstSibling();  // the claim button's first child
    popup->claimButton = claim;
    // This button spans heights 14 to 86 and the claim button 90 to 210, so the two fit one above
    // the other. ContinueNormalButton spans 70 to 190 and overlaps both, so it cannot share the
    // panel with them.
    popup->continueClaimButton =
        b.Btn("ContinueClaimButton", &panel, "不用了", kBottom, {0, 50}, {300, 72}, "ui_button", 36);
    popup->continueNormalButton =
        b.Btn("ContinueNormalButton", &panel, "继续", kBottom, {0, 130}, {420, 120}, "ui_button_green", 52);
    // The three buttons start hidden; the popup has its own delays for the continue buttons.
    for (Button* button : {claim, popup->continueClaimButton.get(), popup->continueNormalButton.get()})
        button->gameObject().SetActive(false);
    root->SetActive(false);
    ui.trainGunProcess = popup;
}

// Two change buttons at the bottom right of the in-game screen, below the rails.
void BuildChangeGunButtons(UiBuilder& b, GameManager& gm, GameObject& hud) {
    for (int i = 0; i < 2; ++i) {
        const std::string name = "ChangeGunButton" + std::to_string(i);
        // Buttons are 170 wide and 190 apart, which leaves 20 between them: the first is centred
        // 110 from the right edge, the second 300.
        Image* face = b.Img(name.c_str(), &hud, "change_gun_button", kBottomRight, kCenter,
                            {-110.0f - 190.0f * static_cast<float>(i), 92}, {170, 170}, kWhite, true);
        GameObject& o = face->gameObject();
        ChangeGunUi* change = o.AddComponent<ChangeGunUi>();
        change->changeButton = o.AddComponent<Button>();
        change->changeButton->greyOutWhenNotInteractable = false;  // the grey-out effect shows it
        change->uIEffect = o.AddComponent<UiEffect>();
        change->skeleton = Figure(b, "Gun", o, {0, 16}, {150, 110});
        change->nameText = b.Label("Name", &o, "", 28, kBottom, kCenter, {0, 26}, {160, 40});
        // The veil covers the whole button and takes no touches, so presses still reach the
        // button's face under it. Created after the gun and the name, it lies over them; the
        // counter comes later still and stays readable on top.
        Image* veil = b.FullImg("Cooldown", &o, "change_gun_veil", {0, 0, 0, 0.6f}, false);
        veil->type = Image::Type::Filled;
        veil->fillMethod = Image::FillMethod::Radial360;
        veil->fillOrigin = Image::RadialTop;
        change->cooldownImg = veil;
        change->cooldownText = b.Label("Counter", &o, "", 64, kCenter, kCenter, {0, 0}, {160, 90});
        veil->gameObject().SetActive(false);
        change->cooldownText->gameObject().SetActive(false);
        // The whole button starts hidden, and its veil and counter are hidden separately, so
        // showing the button does not bring up a cooldown.
        o.SetActive(false);
        // The order in this list is the order on screen from right to left: index 0 is the button
        // nearest the corner.
        gm.changeGunUis.push_back(change);
    }
}

}  // namespace

void BuildUnlockContent(World& world, const GameData& data, const SceneObjects& scene) {
    // Managers, UI and in-game screen may each be absent; the part that depends on a missing one
    // is skipped and the rest is still built.
    GameManager* gm = scene.managers ? scene.managers->GetComponentInChildren<GameManager>(true) : nullptr;
    UiManager* ui = scene.ui ? scene.ui->GetComponent<UiManager>() : nullptr;
    if (gm) gm->rewardProcessData = &data.unlocks.track;
    UiBuilder b(world);
    if (ui) BuildPopup(b, data, *ui, *scene.ui);
    if (gm && scene.inGameScreen) BuildChangeGunButtons(b, *gm, *scene.inGameScreen);
}

}  // namespace rg
