/*
 * Fills GameData with the values and figures of the results, revival and loading screens from
 * JSON, then builds the widgets of those screens from the same values. Loading has to come first,
 * because the builders read rates, seconds and start positions while they lay things out. Reading
 * does not stop at a bad value: it adds a message to the caller's error list and goes on, so one
 * run can report several mistakes. Each screen component gets references to its widgets and a
 * pointer to its definition inside GameData, not a copy, so the GameData must outlive the screens.
 */
#include "scene/ResultsContent.h"

#include <fmt/format.h>

#include <string>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "scene/UiBuilder.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

using namespace ui_colors;
using namespace ui_anchors;

constexpr const char* kResultsFile = "results.json";
constexpr const char* kLoadingFile = "loading.json";
constexpr const char* kSkeletonsFile = "skeletons_results.json";
// The bar is read in fifths, one rate each.
constexpr size_t kRateCount = 5;

constexpr Color kRateText{1, 1, 1, 0.95f};
constexpr Color kQuiet{0.85f, 0.85f, 0.9f, 1};

// Refuses zero as well as negative numbers, unlike the AtLeast checks against 0 used for delays
// and fades. It only records the error; the caller has already stored the value.
void Positive(JsonFields& f, const char* key, float value) {
    if (value <= 0) f.Error(key, fmt::format("expected a number of seconds above 0, got {}", value));
}

void ReadWinPopup(JsonFields& top, WinPopupDef& out) {
    // Without the object the definition keeps the values it had.
    const Json* object = top.Object("winPopup");
    if (!object) return;
    // The nested reader writes to the same error collector as the top one, so its messages end up
    // in the same list.
    JsonFields f(*object, "winPopup", top.errors());
    out.coinRates = f.IntList("coinRates");
    // The count is checked only when the key is there, so a file without it gets no extra message
    // about having 0 rates.
    if (f.Has("coinRates") && out.coinRates.size() != kRateCount)
        f.Error("coinRates", "needs " + std::to_string(kRateCount) +
                                 " rates, one for each fifth of the bar, got " +
                                 std::to_string(out.coinRates.size()));
    // Only the first rate below 1 is reported: 2, 0, -1 gives one message, about 0.
    for (int rate : out.coinRates)
        if (rate < 1) {
            f.Error("coinRates", "every rate must be at least 1, got " + std::to_string(rate));
            break;
        }
    out.triangleMoveDur = f.Float("triangleMoveDur");
    Positive(f, "triangleMoveDur", out.triangleMoveDur);
    out.delayNothankButton = f.Float("delayNothankButton");
    f.AtLeast("delayNothankButton", out.delayNothankButton, 0);
    out.countUpDuration = f.Float("countUpDuration");
    Positive(f, "countUpDuration", out.countUpDuration);
    out.freeRewardCloseDelay = f.Float("freeRewardCloseDelay");
    f.AtLeast("freeRewardCloseDelay", out.freeRewardCloseDelay, 0);
    out.handOffset = f.Vector2("handOffset");
}

void ReadRevival(JsonFields& top, RevivalDef& out) {
    const Json* object = top.Object("revival");
    if (!object) return;
    JsonFields f(*object, "revival", top.errors());
    // A whole number of at least 1, because BuildRevival prints it as the first number of the
    // countdown.
    out.delayLoseTime = f.Int("delayLoseTime");
    f.AtLeast("delayLoseTime", out.delayLoseTime, 1);
    out.leadIn = f.Float("leadIn");
    f.AtLeast("leadIn", out.leadIn, 0);
    out.clearRadius = f.Float("clearRadius");
    f.AtLeast("clearRadius", out.clearRadius, 0);
}

void ReadLoading(JsonFields& f, LoadingUiDef& out) {
    f.OptString("description", "");
    out.fadingTime = f.Float("fadingTime");
    f.AtLeast("fadingTime", out.fadingTime, 0);
    out.defaultFirstLoadingTime = f.Float("defaultFirstLoadingTime");
    Positive(f, "defaultFirstLoadingTime", out.defaultFirstLoadingTime);
    out.fastFirstLoadingTime = f.Float("fastFirstLoadingTime");
    Positive(f, "fastFirstLoadingTime", out.fastFirstLoadingTime);
    out.lastLoadingTime = f.Float("lastLoadingTime");
    Positive(f, "lastLoadingTime", out.lastLoadingTime);
    out.labelStepTime = f.Float("labelStepTime");
    Positive(f, "labelStepTime", out.labelStepTime);
    out.volumeFadeTime = f.Float("volumeFadeTime");
    f.AtLeast("volumeFadeTime", out.volumeFadeTime, 0);
    out.endDelay = f.Float("endDelay");
    f.AtLeast("endDelay", out.endDelay, 0);
    out.barBeforeEnd = f.Float("barBeforeEnd");
    f.InRange("barBeforeEnd", out.barBeforeEnd, 0, 1);
    // These positions have no range check. BuildLoading uses the start values as offsets from the
    // middle of the screen, so negative numbers are valid and mean left of it.
    out.impostorStartX = f.Float("impostorStartX");
    out.impostorEndX = f.Float("impostorEndX");
    out.spiderStartX = f.Float("spiderStartX");
    out.spiderEndX = f.Float("spiderEndX");
}

// Opens one JSON file and hands its root to `read`. The parsed document lives only for this call,
// so `read` must copy what it wants to keep and must not store pointers into it.
template <class Read>
void ReadFile(const std::string& dir, const char* name, std::vector<std::string>& errors, Read read) {
    DataErrors e(dir + "/" + name);
    JsonParse parse;
    if (ReadJsonFile(dir + "/" + name, e, parse)) {
        JsonFields top(parse.root, "", e);
        read(top);
    }
    // Outside the if on purpose: when the file cannot be read, `read` is skipped but the messages
    // about that still reach the caller.
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

// A button whose first child is the video badge, then its label.
Button* VideoButton(UiBuilder& b, GameObject* parent, const char* name, const char* label, Vec2 pos,
                    Vec2 size) {
    Image* img = b.Img(name, parent, "ui_button_green", kCenter, kCenter, pos, size, kWhite, true);
    Button* button = img->gameObject().AddComponent<Button>();
    b.Img("VideoBadge", &img->gameObject(), "ui_ads", {0, 0.5f}, kCenter, {58, 4}, {70, 54});
    // The label is 120 narrower than the button and moved 30 to the right, to make room for the
    // badge. On a 500 wide button the badge spans about 23 to 93 from the left edge and the label
    // 90 to 470.
    b.Label("Label", &img->gameObject(), label, 48, kCenter, kCenter, {30, 4}, {size.x - 120, size.y},
            kWhite);
    return button;
}

// An empty rectangle with no image, used only for its position.
GameObject* Marker(UiBuilder& b, GameObject* parent, const char* name, Vec2 pos) {
    return &b.Rect(name, parent, kCenter, kCenter, pos, {10, 10})->gameObject();
}

SkeletonGraphic* Figure(UiBuilder& b, GameObject* parent, const char* name, const char* skeleton, Vec2 pos,
                        Vec2 size) {
    RectTransform* r = b.Rect(name, parent, kCenter, kCenter, pos, size);
    return r->gameObject().AddComponent<SkeletonGraphic>(skeleton);
}

void BuildRateBar(UiBuilder& b, WinPopup& popup, GameObject* bot, const WinPopupDef& def) {
    constexpr float kBarWidth = 820, kBarY = 96;
    b.Img("RateBar", bot, "results_rate_bar", kCenter, kCenter, {0, kBarY}, {kBarWidth, 66});
    // Each rate owns an equal share of the bar: 820 / 5 = 164. The labels sit in the middle of
    // their shares, so the first is at -410 + 82 = -328 and the last at 328.
    const float share = kBarWidth / static_cast<float>(kRateCount);
    // Bounded by both counts, because a list of the wrong length is reported at load but still
    // stored. A shorter list leaves shares without a label, and a longer one does not run past the
    // bar.
    for (size_t i = 0; i < def.coinRates.size() && i < kRateCount; ++i) {
        const float x = -kBarWidth / 2 + share * (static_cast<float>(i) + 0.5f);
        b.Label(("Rate" + std::to_string(i)).c_str(), bot, "x" + std::to_string(def.coinRates[i]), 40,
                kCenter, kCenter, {x, kBarY}, {share - 10, 60}, kRateText);
    }
    // The marker rides just above the bar, from one end to the other.
    popup.startPoint = Marker(b, bot, "StartPoint", {-kBarWidth / 2, kBarY + 56});
    popup.endPoint = Marker(b, bot, "EndPoint", {kBarWidth / 2, kBarY + 56});
    // Starts exactly on StartPoint. The low pivot puts most of the picture above that point: its
    // bottom edge is at 152 - 0.2 * 58 = 140.4, just clear of the bar's top at 96 + 33 = 129.
    popup.triangle = &b.Img("Triangle", bot, "results_marker", kCenter, {0.5f, 0.2f},
                            {-kBarWidth / 2, kBarY + 56}, {54, 58})
                          ->gameObject();
    popup.lostCoinWithRateText =
        b.Label("CoinWithRate", bot, "0<sprite=1>", 60, kCenter, kCenter, {0, 14}, {640, 80}, kGold);
    // The sheet from which the sprite tag in the text takes its picture.
    popup.lostCoinWithRateText->spriteSheet = "results";
}

void BuildWinPopup(UiBuilder& b, WinPopup& popup, const WinPopupDef& def) {
    popup.def = &def;
    Text* title = nullptr;
    GameObject* panel = b.Panel(popup.gameObject(), {1240, 900}, "胜利", &title);
    popup.titleText = title;

    popup.halo = &b.Img("Halo", panel, "results_halo", kCenter, kCenter, {0, 214}, {420, 420})->gameObject();
    popup.mainWin =
        &b.Img("MainWin", panel, "results_win_art", kCenter, kCenter, {0, 214}, {280, 190})->gameObject();
    // Takes the same place as the win picture. Both are left active here, so which one shows is up
    // to the popup.
    popup.mainLose =
        &b.Img("MainLose", panel, "results_lose_art", kCenter, kCenter, {0, 214}, {280, 190})->gameObject();
    popup.blueGun = Figure(b, panel, "BlueGun", "ResultsGunnerBlue", {-440, 170}, {210, 280});
    popup.yellowGun = Figure(b, panel, "YellowGun", "ResultsGunnerYellow", {440, 170}, {210, 280});

    popup.lostCoinText =
        b.Label("Coins", panel, "0<sprite=1>", 88, kCenter, kCenter, {0, 74}, {760, 110}, kGold);
    popup.lostCoinText->spriteSheet = "results";
    popup.lostEggText = b.Label("Egg", panel, "", 50, kCenter, kCenter, {0, -4}, {400, 70}, kWhite);
    popup.lostEggText->spriteSheet = "results";

    GameObject* bot = &b.Rect("Bottom", panel, kCenter, kCenter, {0, -240}, {1100, 330})->gameObject();
    popup.botObj = bot;
    BuildRateBar(b, popup, bot, def);
    GameObject* group = &b.Rect("MoreRewardGroup", bot, kCenter, kCenter, {0, -96}, {500, 130})->gameObject();
    popup.moreRewardButton = VideoButton(b, group, "MoreRewardButton", "领取", {0, 0}, {500, 130});
    // Hides the bar, the marker, the multiplied coins and the reward button together; botObj is
    // the handle to bring them back.
    bot->SetActive(false);

    popup.noThankButton = b.Btn("NoThankButton", panel, "不用了", kBottom, {0, 22}, {300, 66}, "ui_link", 38);
    popup.noThankButton->gameObject().SetActive(false);
    popup.replayButton =
        b.Btn("ReplayButton", panel, "继续", kBottom, {0, 150}, {460, 140}, "ui_button_green", 56);
    // This button covers part of the same area as the reward button in Bottom, so showing both at
    // once would make them overlap.
    popup.replayButton->gameObject().SetActive(false);

    // The win's confetti, over the whole popup.
    GameObject* fx = popup.world().CreateObject("WinFx", &popup.transform());
    UiBuilder::Stretch(*fx);
    ParticleEffect* effect = fx->AddComponent<ParticleEffect>();
    effect->kind = "Confetti";
    effect->duration = 3;
    // Repeats every 3 seconds for as long as the effect object is active.
    effect->loop = true;
    popup.winFx = effect;
    fx->SetActive(false);
}

void BuildRevival(UiBuilder& b, Revival& revival, const RevivalDef& def) {
    revival.def = &def;
    GameObject* panel = b.Panel(revival.gameObject(), {960, 760}, "复活");
    b.Label("Hint", panel, "观看视频, 满血继续战斗", 42, kTop, kTop, {0, -130}, {860, 64}, kWhite);
    b.Img("RingBack", panel, "revival_ring_back", kCenter, kCenter, {0, 10}, {320, 320});
    Image* ring = b.Img("Ring", panel, "revival_ring", kCenter, kCenter, {0, 10}, {320, 320});
    // A radial fill starting at the top lets the ring be shown in part, while the ring behind it,
    // of the same size, stays whole.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::RadialTop;
    revival.circleFill = ring;
    // Starts from the loaded value, so a delay of 5 already reads "5" before the countdown first
    // updates it.
    revival.timeFillText = b.Label("Seconds", panel, std::to_string(def.delayLoseTime), 150, kCenter, kCenter,
                                   {0, 14}, {260, 200}, kTitle);
    revival.watchAdsButton = VideoButton(b, panel, "WatchAdsButton", "复活", {-200, -280}, {400, 130});
    revival.closeButton =
        b.Btn("CloseButton", panel, "不用了", kCenter, {220, -280}, {320, 120}, "ui_button", 46);
}

void BuildLoading(UiBuilder& b, LoadingUi& loading, const LoadingUiDef& def) {
    loading.def = &def;
    GameObject* root = &loading.gameObject();
    UiBuilder::Stretch(*root);
    // One group on the root lets the whole screen fade through a single alpha.
    loading.canvasGroup = root->AddComponent<CanvasGroup>();
    // Later children draw over earlier ones, so the back is made first, and further down the bar's
    // back comes before its fill.
    b.FullImg("Back", root, "loading_back", kWhite, true);
    b.Label("Title", root, "RAILGUARD", 120, kCenter, kCenter, {0, 230}, {1400, 150}, kTitle);
    b.Label("Subtitle", root, "守护列车", 54, kCenter, kCenter, {0, 130}, {900, 80}, kWhite);
    SkeletonGraphic* runner =
        Figure(b, root, "Impostor", "ResultsGunnerYellow", {def.impostorStartX, -120}, {150, 200});
    loading.impostor = &runner->gameObject();
    SkeletonGraphic* spider = Figure(b, root, "Spider", "SpiderCreep1", {def.spiderStartX, -150}, {210, 150});
    loading.spider = &spider->gameObject();
    b.Img("BarBack", root, "reward_bar_back", kCenter, kCenter, {0, -330}, {960, 50});
    Image* fill = b.Img("BarFill", root, "reward_bar_fill", kCenter, kCenter, {0, -330}, {940, 34});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    // Filled from the left and empty at first. The fill is 940 by 34 inside a 960 by 50 back,
    // which leaves a rim of 10 and 8.
    fill->SetFillAmount(0);
    loading.processFillImg = fill;
    // Left-aligned with its pivot on the left edge, so the text begins at -96 whatever its length
    // and does not shift when it changes.
    loading.loadingText = b.Label("Label", root, "加载中", 50, kCenter, {0, 0.5f}, {-96, -400}, {420, 70},
                                  kQuiet, Text::Alignment::Left);
}

// The hint hand of the free multiplied reward, loaded by key when the hint starts.
void AddHandGraphic(World& world) {
    // Only registers the recipe; the object is made when the template is used, in the world passed
    // to it then.
    world.assets().AddKeyed("HandGraphic",
                            Template{"HandGraphic", [](World& w) {
                                         GameObject* o = w.CreateObject("HandGraphic");
                                         RectTransform* r = RectTransform::Of(*o);
                                         // The pivot is 30% across and 90% up the picture, so that
                                         // point, not the middle, lands on the position the hand
                                         // is given.
                                         r->SetLayout(kCenter, kCenter, {0.3f, 0.9f}, {120, 140});
                                         Image* img = o->AddComponent<Image>();
                                         img->SetSprite("ui_hand");
                                         // Lets taps pass through the hand to the button it lies
                                         // over.
                                         img->raycastTarget = false;
                                         return o;
                                     }});
}

}  // namespace

// Needs the popups already made on the UI manager. Without a UI manager nothing is built, and a
// missing popup is skipped while the rest goes on.
void BuildResultsContent(World& world, const GameData& data, const SceneObjects& scene) {
    UiManager* ui = scene.ui ? scene.ui->GetComponent<UiManager>() : nullptr;
    if (!ui) return;
    UiBuilder b(world);
    AddHandGraphic(world);
    if (ui->winPopup) BuildWinPopup(b, *ui->winPopup, data.results.winPopup);
    if (ui->revivalPopup) BuildRevival(b, *ui->revivalPopup, data.results.revival);

    // The loading screen covers every screen; only the input barrier lies above it.
    GameObject* loadingObject = world.CreateObject("LoadingUi", &scene.ui->transform());
    LoadingUi* loading = loadingObject->AddComponent<LoadingUi>();
    BuildLoading(b, *loading, data.results.loading);
    loadingObject->SetActive(false);
    ui->loadingUi = loading;
    // The loading screen was just added as the last child, above the barrier, so the barrier has
    // to be moved to the end again.
    if (ui->barrier) ui->barrier->transform().SetAsLastSibling();
}

// The three files are read independently, so a problem in one does not keep the others from being
// read and reported.
void LoadResultsContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataLoader::LoadSkeletonFile(dir + "/" + kSkeletonsFile, data, errors);
    ReadFile(dir, kResultsFile, errors, [&](JsonFields& top) {
        top.OptString("description", "");
        ReadWinPopup(top, data.results.winPopup);
        ReadRevival(top, data.results.revival);
    });
    // The fields of this file sit at its top level, while the results file nests them in one
    // object per popup.
    ReadFile(dir, kLoadingFile, errors, [&](JsonFields& top) { ReadLoading(top, data.results.loading); });
}

}  // namespace rg
