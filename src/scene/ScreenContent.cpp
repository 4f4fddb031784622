#include "scene/ScreenContent.h"

#include <cmath>
#include <string>

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityCellView.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityGift.h"
#include "abilities/AbilityGiftEndCheckpoint.h"
#include "abilities/AbilityListUI.h"
#include "abilities/SelectAbilityPopup.h"
#include "audio/ButtonSound.h"
#include "audio/SoundToggle.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Barrier.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollReel.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "scene/GameData.h"
#include "scene/GameScene.h"
#include "scene/UiBuilder.h"
#include "ui/CountdownPause.h"
#include "ui/ExpProcessUI.h"
#include "ui/Home.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/Popup.h"
#include "ui/PopupMotion.h"
#include "ui/SettingPopup.h"
#include "ui/TrainProcessUi.h"
#include "ui/TrainWaveProcess.h"
#include "ui/Tutorial.h"
#include "ui/TutorialHandPath.h"
#include "ui/UiManager.h"
#include "ui/UnitUi.h"
#include "ui/Warning.h"

namespace rg {

namespace {

using namespace ui_colors;
using namespace ui_anchors;
using Builder = UiBuilder;

// A wallet counter at the top right: its back, icon and number, on a canvas of its own that a popup
// spending from it can lift above itself.
UnitUi* BuildUnit(Builder& b, GameObject* root, const char* name, UnitType type, Vec2 pos, float width,
                  Color color) {
    Image* back = b.Img(name, root, "hud_counter", kTopRight, kTopRight, pos, {width, 62});
    GameObject* object = &back->gameObject();
    Canvas* own = object->AddComponent<Canvas>();
    own->sortingOrder = 5;  // above every popup while lifted
    UnitUi* unit = object->AddComponent<UnitUi>();
    unit->unitType = type;
    unit->myCanvas = own;
    const char* sprite = type == UnitType::CurrentCoin ? "icon_coin" : "icon_egg";
    unit->icon = b.Img("Icon", object, sprite, kLeft, kCenter, {36, 0}, {54, 54});
    unit->displayText = b.Label("Value", object, "0", 40, kCenter, kCenter, {24, 0}, {width - 80, 60}, color);
    return unit;
}

void BuildInGamePopup(Builder& b, InGamePopup& hud, UiManager& ui, const ScreenContentDef& screens) {
    GameObject* root = &hud.gameObject();
    Builder::Stretch(*root);
    // Across the whole top, however wide the screen.
    b.Img("TopShade", root, "hud_topbar", kTop, kTop, {0, 0}, {1920, 190}, {0, 0, 0, 0.28f})
        ->rectTransform()
        .SetLayout(kTopLeft, kTopRight, kTop, {0, 190});

    // Experience bar with its level label.
    GameObject* expObject = &hud.expProcessUi->gameObject();
    RectTransform* exp = RectTransform::Of(*expObject);
    exp->SetLayout(kTopLeft, kTopLeft, kTopLeft, {470, 64});
    exp->SetAnchoredPosition({36, -30});
    b.FullImg("Back", expObject, "hud_exp_back", kWhite, false);
    Image* fill = b.FullImg("Fill", expObject, "hud_exp_fill", kWhite, false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    fill->SetFillAmount(0);
    hud.expProcessUi->expFillImg = fill;
    hud.expProcessUi->levelText = b.Label("Level", expObject, "Lv.1", 40, {0, 0.5f}, {0, 0.5f}, {18, 2},
                                          {160, 60}, kWhite, Text::Alignment::Left);

    ui.levelLabel = b.Label("LevelLabel", root, "关卡 1", 44, kTop, kTop, {0, -14}, {420, 60}, kTitle);

    // Checkpoint rail: markers placed by Setup, the end flag and the train marker.
    GameObject* railObject = &hud.trainProcessUi->gameObject();
    RectTransform* rail = RectTransform::Of(*railObject);
    rail->SetLayout(kTop, kTop, kCenter, {hud.trainProcessUi->lengthRails, 10});
    rail->SetAnchoredPosition({0, -92});
    railObject->AddComponent<Image>()->SetSprite("hud_rail");
    hud.trainProcessUi->rail = rail;
    hud.trainProcessUi->lastCheckPoint =
        &b.Img("LastCheckPoint", railObject, "hud_flag", kCenter, {0.5f, 0.2f}, {300, 0}, {34, 40})
             ->rectTransform();
    hud.trainProcessUi->train =
        &b.Img("TrainMarker", railObject, "hud_train_marker", kCenter, {0.5f, 0.3f}, {-300, 0}, {58, 34})
             ->rectTransform();

    // Wave strip: segments and the arrow, placed by SetUp.
    GameObject* stripObject = &hud.trainWaveProcess->gameObject();
    RectTransform* strip = RectTransform::Of(*stripObject);
    strip->SetLayout(kTop, kTop, kTop, {hud.trainWaveProcess->originSize, 44});
    strip->SetAnchoredPosition({0, -124});
    stripObject->AddComponent<Image>()->SetSprite("hud_wave_frame");
    hud.trainWaveProcess->rect = strip;
    hud.trainWaveProcess->parent = strip;
    GameObject* arrow =
        &b.Img("Arrow", stripObject, "hud_arrow", {0, 0.5f}, {0.5f, 0}, {20, 22}, {24, 20})->gameObject();
    Animator* arrowAnim = arrow->AddComponent<Animator>();
    arrowAnim->clips = {{"Idle", screens.arrowIdleLength, true}, {"Move", screens.arrowMoveLength, false}};
    hud.trainWaveProcess->arrow = arrowAnim;

    // Counters and the pause button.
    hud.currentCoinUnit = BuildUnit(b, root, "CoinUnit", UnitType::CurrentCoin, {-150, -34}, 250, kGold);
    hud.currentEggUnit = BuildUnit(b, root, "EggUnit", UnitType::CurrentEgg, {-420, -34}, 220, kWhite);
    Button* pause = b.Btn("PauseButton", root, "", kTopRight, {-76, -76}, {96, 96}, "ui_pause_button");
    hud.pauseButton = pause;
    pause->onClick.AddListener([] {
        UiManager* u = UiManager::Instance();
        if (u && u->pausePopup) u->pausePopup->Open();
        ButtonSound();
    });
}

// The screen-space canvas over the UI object, laid out at the window's size from the start.
void BuildCanvas(World& world, GameObject* uiObject) {
    Canvas* canvas = uiObject->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1920, 1080};
    // The screen-fit rule: narrower than 16:9 fits the width, wider fits the height.
    Vec2 screen = world.screenSize();
    float match = screen.y > 0 && screen.x / screen.y < 1.7777778f ? 0.0f : 1.0f;
    canvas->SetMatchWidthOrHeight(match);
    // The canvas's rectangle at the size it will lay out at, so that the screens below are placed against
    // it from the start.
    float scale =
        std::exp2(std::log2(screen.x / 1920.0f) * (1 - match) + std::log2(screen.y / 1080.0f) * match);
    RectTransform::Of(*uiObject)->SetSizeDelta(screen / (scale > 0 ? scale : 1.0f));
}

// The animator of a popup that opens and closes with "Active" and "Deactive" (on real time, so that it
// moves while the game is paused), and what those states do to its panel.
Animator* AnimatePopup(GameObject& popup, GameObject& panel, const ScreenContentDef& def) {
    Animator* animator = popup.AddComponent<Animator>();
    animator->clips = {{"Active", def.popupActiveLength, false},
                       {"Deactive", def.popupDeactiveLength, false}};
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    PopupMotion* motion = popup.AddComponent<PopupMotion>();
    motion->animator = animator;
    motion->panel = &panel;
    motion->group = popup.AddComponent<CanvasGroup>();
    return animator;
}

// Home: the title high above the station, the play button, the two shops and the settings button in
// the corners; the station scene shows behind it. The play button sits between the banner's room at the
// bottom edge and the train's wheels.
void BuildHome(Builder& b, GameObject* home) {
    Builder::Stretch(*home);
    Home* page = home->AddComponent<Home>();
    b.Label("Title", home, "RAILGUARD", 110, kTop, kTop, {0, -40}, {1400, 140}, kTitle);
    b.Label("Subtitle", home, "守护列车", 52, kTop, kTop, {0, -175}, {900, 76}, kWhite);
    page->startLevelButton =
        b.Btn("StartLevelButton", home, "开始", kBottom, {0, 124}, {420, 104}, "ui_button_green", 64);
    page->gunShopButton = b.Btn("GunShopButton", home, "武器商店", kBottomLeft, {210, 110}, {320, 120});
    page->skinShopButton = b.Btn("SkinShopButton", home, "皮肤商店", kBottomRight, {-210, 110}, {320, 120});
    page->settingButton =
        b.Btn("SettingButton", home, "", kTopRight, {-90, -90}, {120, 120}, "ui_setting_button");
}

// One switch of the settings popup: its label on the left, the switch on the right.
SoundToggle* BuildSoundToggle(Builder& b, GameObject* panel, const char* name, const char* label,
                              SoundToggleType type, float y) {
    b.Label((std::string(name) + "Label").c_str(), panel, label, 48, kCenter, kCenter, {-170, y}, {420, 80},
            kWhite, Text::Alignment::Left);
    Image* bg = b.Img(name, panel, "ui_toggle_on", kCenter, kCenter, {230, y}, {190, 84}, kWhite, true);
    SoundToggle* toggle = bg->gameObject().AddComponent<SoundToggle>();
    toggle->bg = bg;
    toggle->myButton = bg->gameObject().AddComponent<Button>();
    toggle->handleObj =
        &b.Img("Knob", &bg->gameObject(), "ui_toggle_knob", kCenter, kCenter, {48, 0}, {70, 70})
             ->gameObject();
    toggle->onOffTrans = {Vec2{-48, 0}, Vec2{48, 0}};
    toggle->onOffSprite = {"ui_toggle_off", "ui_toggle_on"};
    toggle->soundToggleType = type;
    return toggle;
}

// The settings popup: music, sound and vibration switches, the version and a close button.
GameObject* BuildSettingPopup(Builder& b, const GameData& data, GameObject* uiObject) {
    GameObject* object = b.world().CreateObject("SettingPopup", &uiObject->transform());
    GameObject* panel = b.Panel(*object, {900, 720}, "设置");
    SettingPopup* settings = object->AddComponent<SettingPopup>();
    BuildSoundToggle(b, panel, "MusicToggle", "音乐", SoundToggleType::BgMusicValue, 130);
    BuildSoundToggle(b, panel, "SoundToggle", "音效", SoundToggleType::SoundFxValue, 20);
    BuildSoundToggle(b, panel, "VibrateToggle", "振动", SoundToggleType::VibrateValue, -90);
    settings->verText = b.Label("Version", panel, "", 34, kBottomLeft, kBottomLeft, {40, 30}, {400, 50},
                                kWhite, Text::Alignment::Left);
    settings->closeButton =
        b.Btn("CloseButton", panel, "关闭", kBottom, {0, 110}, {340, 120}, "ui_button_green");
    settings->animator = AnimatePopup(*object, *panel, data.screens);
    object->SetActive(false);
    return object;
}

// A reel's cell: the ability's icon.
GameObject* MakeAbilityCell(World& w) {
    GameObject* cell = w.CreateObject("AbilityCell");
    RectTransform::Of(*cell);
    GameObject* icon = w.CreateObject("Icon", &cell->transform());
    RectTransform* r = RectTransform::Of(*icon);
    r->SetLayout(kCenter, kCenter, kCenter, {180, 180});
    Image* img = icon->AddComponent<Image>();
    img->raycastTarget = false;
    cell->AddComponent<AbilityCellView>()->avt = img;
    return cell;
}

// The ability offer: three slot reels, their labels and frames, and the claim-all button.
void BuildSelectAbilityPopup(Builder& b, const GameData& data, SelectAbilityPopup& offer,
                             AbilitesSystem* abilities) {
    World& world = b.world();
    Text* title = nullptr;
    GameObject* panel = b.Panel(offer.gameObject(), {1320, 800}, "选择一个起始技能!", &title);
    offer.title = title;
    offer.abilityRemainingText = b.Label("Remaining", panel, "", 40, kTop, kTop, {0, -120}, {800, 56}, kGold);
    offer.selectAbilityTextObj =
        &b.Label("Prompt", panel, "点击一个技能", 36, kTop, kTop, {0, -180}, {800, 50}, kWhite)->gameObject();
    offer.delayShowClaimAllButton = data.delayShowClaimAllButton;
    Button* claimAll =
        b.Btn("ClaimAllButton", panel, "全部领取", kBottom, {0, 50}, {460, 110}, "ui_button_green", 44);
    b.Img("VideoMark", &claimAll->gameObject(), "ui_ads", {0, 0.5f}, kCenter, {40, 0}, {56, 44});
    offer.claimAllButton = claimAll;
    claimAll->gameObject().SetActive(false);

    world.assets().AddTemplate(Template{"AbilityCell", &MakeAbilityCell});
    const Template* cellTemplate = world.assets().FindTemplate("AbilityCell");
    for (int i = 0; i < 3; ++i) {
        const AbilityReelDef& def = data.reels[static_cast<size_t>(i)];
        const float x = -400.0f + 400.0f * static_cast<float>(i);
        Image* frame = b.Img(("Reel" + std::to_string(i)).c_str(), panel, "frame_bullets", kCenter, kCenter,
                             {x, -10}, {300, def.height + 60}, kWhite, true);
        GameObject* reelObject = &frame->gameObject();
        AbilityController* reel = reelObject->AddComponent<AbilityController>();
        reel->def = &def;
        reel->abilityBorder = &data.abilityBorders;
        reel->cellTemplate = cellTemplate;
        reel->borderImg = frame;
        reel->claimAllButton = &claimAll->gameObject();
        Button* pick = reelObject->AddComponent<Button>();
        pick->greyOutWhenNotInteractable = false;  // a spinning reel keeps its colours
        pick->SetInteractable(false);
        reel->selectAbilityRepresentButton = pick;
        // The window onto the reel: one cell tall.
        RectTransform* viewport = b.Rect("Viewport", reelObject, kCenter, kCenter, {0, 0}, {260, def.height});
        viewport->gameObject().AddComponent<RectMask>();
        ScrollReel* scroll = viewport->gameObject().AddComponent<ScrollReel>();
        scroll->snapDuration = data.reelSnapDuration;
        reel->scroller = scroll;
        reel->nameText = b.Label("Name", reelObject, "", 38, kBottom, kTop, {0, -12}, {320, 56}, kTitle);
        if (abilities) abilities->scrollers[static_cast<size_t>(i)] = reel;
    }
}

// The end-of-checkpoint gift panel: a boost, a health ability and possibly a gun, and the way on.
void BuildAbilityGiftEndCheckpoint(Builder& b, const GameData& data, AbilityGiftEndCheckpoint& gift) {
    GameObject* panel = b.Panel(gift.gameObject(), {1320, 760}, "补给站");
    gift.canvasGroup = gift.gameObject().AddComponent<CanvasGroup>();
    gift.delayShowNextCheckpoint = data.delayShowNextCheckpoint;
    for (int i = 0; i < 3; ++i) {
        const float x = -400.0f + 400.0f * static_cast<float>(i);
        Image* cardImage = b.Img(("Gift" + std::to_string(i)).c_str(), panel, "ui_card", kCenter, kCenter,
                                 {x, 10}, {340, 440}, kWhite, true);
        GameObject* cardObject = &cardImage->gameObject();
        AbilityGift* card = cardObject->AddComponent<AbilityGift>();
        card->panel = &gift;
        card->isAbilty = i < 2;
        card->price = data.giftPrices[static_cast<size_t>(i)];
        card->watchAdsOrBuyButton = cardObject->AddComponent<Button>();
        card->icon = b.Img("Icon", cardObject, "", kCenter, kCenter, {0, 60}, {180, 180});
        card->nameText = b.Label("Name", cardObject, "", 40, kCenter, kCenter, {0, -70}, {320, 56}, kTitle);
        card->priceText = b.Label("Price", cardObject, "", 44, kBottom, kBottom, {0, 30}, {320, 60}, kGold);
        card->priceText->spriteSheet = "coins";
        card->adsObj =
            &b.Img("VideoMark", cardObject, "ui_ads", kBottom, kBottom, {0, 34}, {90, 64})->gameObject();
        gift.abilityGifts[static_cast<size_t>(i)] = card;
    }
    Button* next = b.Btn("NextCheckpointButton", panel, "下一站", kBottom, {0, 60}, {460, 120});
    gift.nextCheckpointButton = next;
    next->gameObject().SetActive(false);
}

// The resume countdown: one big number.
void BuildCountdownPause(Builder& b, CountdownPause& countdown) {
    Builder::Stretch(countdown.gameObject());
    b.FullImg("Veil", &countdown.gameObject(), "ui_dim", {0.02f, 0.03f, 0.08f, 0.3f}, true);
    countdown.textMesh =
        b.Label("Number", &countdown.gameObject(), "3", 260, kCenter, kCenter, {0, 40}, {500, 320}, kTitle);
}

// The banner shown while a rewarded video loads.
void BuildLoadingPanel(Builder& b, GameObject& loading) {
    Builder::Stretch(loading);
    b.FullImg("Back", &loading, "ui_loading", {0.05f, 0.06f, 0.12f, 1}, true);
    b.Label("Text", &loading, "加载中", 64, kCenter, kCenter, {0, 0}, {800, 100}, kWhite);
}

// The boss warning banner.
void BuildWarning(Builder& b, GameObject& warning, const ScreenContentDef& screens) {
    warning.AddComponent<Warning>()->soundTime = screens.warningSoundTime;
    RectTransform* r = RectTransform::Of(warning);
    r->SetLayout(kCenter, kCenter, kCenter, {1100, 150});
    r->SetAnchoredPosition({0, 180});
    warning.AddComponent<Image>()->SetSprite("ui_warning");
    warning.GetComponent<Image>()->raycastTarget = false;
    b.Label("Text", &warning, "警告! 首领来袭", 72, kCenter, kCenter, {0, 0}, {1000, 120}, kWhite);
}

// An icon of a taken ability in the pause popup's list.
GameObject* MakeAbilityIconItem(World& w, float iconScale) {
    GameObject* item = w.CreateObject("AbilityIconItem");
    RectTransform::Of(*item)->SetLayout(kCenter, kCenter, kCenter, {120, 120});
    AbilityUiBasic* basic = item->AddComponent<AbilityUiBasic>();
    basic->border = item->AddComponent<Image>();
    GameObject* icon = w.CreateObject("Icon", &item->transform());
    RectTransform::Of(*icon)->SetLayout(kCenter, kCenter, kCenter, {90, 90});
    icon->transform().SetLocalScale({iconScale, iconScale, 1});  // the icons keep their cards' native size
    basic->icon = icon->AddComponent<Image>();
    return item;
}

// The pause popup with its resume button and the abilities taken in this level, above every other screen.
Pause* BuildPause(Builder& b, const GameData& data, GameObject* uiObject) {
    World& world = b.world();
    GameObject* pauseObject = world.CreateObject("PausePopup", &uiObject->transform());
    Pause* pause = pauseObject->AddComponent<Pause>();
    GameObject* pausePanel = b.Panel(*pauseObject, {1000, 600}, "暂停");
    pause->continueButton =
        b.Btn("ContinueButton", pausePanel, "继续", kBottom, {-220, 110}, {400, 130}, "ui_button_green");
    pause->exitLevelButton =
        b.Btn("ExitLevelButton", pausePanel, "退出本关", kBottom, {220, 110}, {400, 130});
    RectTransform* listRect = b.Rect("AbilityList", pausePanel, kCenter, kCenter, {0, 30}, {800, 200});
    AbilityListUI* list = listRect->gameObject().AddComponent<AbilityListUI>();
    list->abilityBorder = &data.abilityBorders;
    const float iconScale = data.screens.pauseIconScale;
    world.assets().AddTemplate(
        Template{"AbilityIconItem", [iconScale](World& w) { return MakeAbilityIconItem(w, iconScale); }});
    list->templateObj = world.assets().FindTemplate("AbilityIconItem");
    pause->abilityList = list;
    pauseObject->SetActive(false);
    return pause;
}

// The confirm dialog: a title, a text of up to three lines, and one or two buttons.
Popup* BuildConfirmPopup(Builder& b, const GameData& data, GameObject* uiObject) {
    GameObject* object = b.world().CreateObject("ConfirmPopup", &uiObject->transform());
    Popup* popup = object->AddComponent<Popup>();
    Text* title = nullptr;
    GameObject* panel = b.Panel(*object, {1100, 620}, Popup::kDefaultTitle, &title);
    popup->titleText = title;
    popup->contentText = b.Label("Content", panel, "", 46, kCenter, kCenter, {0, 40}, {940, 230}, kWhite);
    Button* confirm = b.Btn("ConfirmButton", panel, "", kBottom, {0, 110}, {400, 130}, "ui_button_green");
    Button* cancel = b.Btn("CancelButton", panel, "", kBottom, {0, 110}, {400, 130});
    popup->confirmButton = confirm;
    popup->cancelButton = cancel;
    popup->yesText = confirm->gameObject().transform().Find("Label")->gameObject().GetComponent<Text>();
    popup->noText = cancel->gameObject().transform().Find("Label")->gameObject().GetComponent<Text>();
    popup->pairedButtonOffsetX = 230;
    popup->animator = AnimatePopup(*object, *panel, data.screens);
    object->SetActive(false);
    return popup;
}

// The first level's aiming lesson, made under the in-game screen when it is due: a tap area over the
// whole screen, the lit opening (placed over the gun when it starts) with the darkness as its child, the
// hand's start point, the hand and a hint. It is made in its place, so that what it anchors to the
// screen's edges is laid out against the screen.
GameObject* MakeTutorial(World& w, const ScreenContentDef& def) {
    UiBuilder b(w);
    UiManager* ui = UiManager::Instance();
    GameObject* root =
        w.CreateObject("Tutorial", ui && ui->inGamePopup ? &ui->inGamePopup->transform() : nullptr);
    Builder::Stretch(*root);
    Image* tapArea = root->AddComponent<Image>();
    tapArea->SetSprite("ui_clear");
    tapArea->SetColor({0, 0, 0, 0});
    tapArea->raycastTarget = true;
    Tutorial* tutorial = root->AddComponent<Tutorial>();
    tutorial->myButton = root->AddComponent<Button>();
    RectTransform* opening = b.Rect("Opening", root, kCenter, kCenter, {0, 0}, {0, 0});
    tutorial->bgRect = &b.Img("Backdrop", &opening->gameObject(), "tutorial_backdrop", kCenter, kCenter,
                              {0, 0}, {1920, 1380})
                            ->rectTransform();
    tutorial->top = b.Rect("Top", root, kCenter, kCenter, def.handStart, {10, 10});
    RectTransform* hand = b.Rect("Hand", root, kCenter, kCenter, def.handStart, {220, 220});
    tutorial->handSkeleton = hand->gameObject().AddComponent<SkeletonGraphic>("Hand");
    Animator* handAnim = hand->gameObject().AddComponent<Animator>();
    handAnim->clips = {{"Idle", def.handIdleLength, true}, {"Move", def.handMoveLength, true}};
    tutorial->handAnim = handAnim;
    TutorialHandPath* path = hand->gameObject().AddComponent<TutorialHandPath>();
    path->animator = handAnim;
    path->hand = hand;
    path->path = def.handPath;
    // Left of the middle: the hand moves to the right of it.
    b.Label("Hint", root, "拖动屏幕瞄准, 点击开始战斗", 52, kBottom, kBottom, {-300, 60}, {1200, 80}, kTitle);
    return root;
}

// Markers at the screen's four edges, in the world, for the anchors that place scene objects against them.
void BuildScreenBounds(World& world, UiManager& ui, GameObject* cameraObject) {
    const Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    const Vec2 screen = world.screenSize();
    if (!camera || screen.y <= 0) return;
    const float halfHeight = camera->orthographicSize();
    const float halfWidth = halfHeight * screen.x / screen.y;
    const Vec3 c = cameraObject->transform().position();
    auto marker = [&](const char* name, float x, float y) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({c.x + x, c.y + y, 0});
        return o;
    };
    ui.leftBound = marker("LeftBoundMarker", -halfWidth, 0);
    ui.rightBound = marker("RightBoundMarker", halfWidth, 0);
    ui.topBound = marker("TopBoundMarker", 0, halfHeight);
    ui.botBound = marker("BotBoundMarker", 0, -halfHeight);
}

// The input barrier covers everything, the pause popup included.
void BuildBarrier(GameObject& barrier) {
    barrier.transform().SetAsLastSibling();
    Builder::Stretch(barrier);
    Image* veil = barrier.AddComponent<Image>();
    veil->SetSprite("ui_barrier");
    veil->SetColor({0, 0, 0, 0});
    barrier.AddComponent<Barrier>();
}

}  // namespace

void BuildScreenContent(World& world, const GameData& data, const SceneObjects& scene) {
    UiManager* ui = scene.ui ? scene.ui->GetComponent<UiManager>() : nullptr;
    if (!ui) return;
    Builder b(world);
    GameObject* uiObject = scene.ui;
    BuildCanvas(world, uiObject);
    if (ui->homePage) BuildHome(b, ui->homePage.get());
    if (ui->inGamePopup) BuildInGamePopup(b, *ui->inGamePopup, *ui, data.screens);
    // Not through Instance(): inside the scene's construction nothing is found yet.
    AbilitesSystem* abilities =
        scene.managers ? scene.managers->GetComponentInChildren<AbilitesSystem>(true) : nullptr;
    if (ui->selectAbilityPopup) BuildSelectAbilityPopup(b, data, *ui->selectAbilityPopup, abilities);
    if (ui->abilityGiftEndCheckpoint) BuildAbilityGiftEndCheckpoint(b, data, *ui->abilityGiftEndCheckpoint);
    if (ui->countdownPause) BuildCountdownPause(b, *ui->countdownPause);
    if (ui->loadingPanel) BuildLoadingPanel(b, *ui->loadingPanel);
    if (Transform* warning = uiObject->transform().Find("Warning"))
        BuildWarning(b, warning->gameObject(), data.screens);
    ui->pausePopup = BuildPause(b, data, uiObject);
    ui->settingPopup = BuildSettingPopup(b, data, uiObject);
    ui->confirmPopup = BuildConfirmPopup(b, data, uiObject);
    const ScreenContentDef* screens = &data.screens;
    world.assets().AddResource(
        Template{"Tutorial", [screens](World& w) { return MakeTutorial(w, *screens); }});
    if (ui->barrier) BuildBarrier(*ui->barrier);
    BuildScreenBounds(world, *ui, scene.camera);
}

}  // namespace rg
