/*
 * Builds the whole game scene from loaded data. Skeletons and object templates are registered
 * first, because the objects made afterwards look them up by name; then the camera, managers,
 * scenery, station, train, spawner and screens are created, and the content builders of the other
 * modules add to them. Each step hands the next what it needs as plain pointers, mostly through
 * the Managers record and then SceneObjects. Many components keep addresses inside the GameData
 * passed in, so that data has to stay in place and unchanged in layout while the world lives.
 */
#include "scene/GameScene.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityGiftEndCheckpoint.h"
#include "abilities/DeathBombFx.h"
#include "abilities/SelectAbilityPopup.h"
#include "boosters/BoosterManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/PhysicsLayers.h"
#include "core/Tag.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "level/BaseTrain.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "level/Paralax.h"
#include "level/ParallaxManager.h"
#include "level/ScaleCamera.h"
#include "level/Station.h"
#include "level/StationPoint.h"
#include "level/TrainMovement.h"
#include "level/Tunnel.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "pooling/AbilitiesFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "scene/GameData.h"
#include "scene/ResultsContent.h"
#include "scene/ScreenContent.h"
#include "scene/UnlockContent.h"
#include "services/ISAdsManager.h"
#include "train/TrainController.h"
#include "ui/CountdownPause.h"
#include "ui/ExpProcessUI.h"
#include "ui/InGamePopup.h"
#include "ui/TrainProcessUi.h"
#include "ui/TrainWaveProcess.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"
#include "weapons/CharacterController.h"

namespace rg {

namespace {

// A null parent makes a root object. The position is relative to the parent, so a child placed
// here shifts along when its parent's position is changed in the data.
GameObject* Child(World& world, const char* name, GameObject* parent, Vec3 local = {}) {
    GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(local);
    return o;
}

// The component is added before the active flag is set, and the returned pointer stays usable for
// wiring while the screen is inactive. T has to be a component type that can be added without
// arguments.
template <class T>
T* Screen(World& world, const char* name, GameObject* parent, bool active) {
    GameObject* o = Child(world, name, parent);
    T* c = o->AddComponent<T>();
    o->SetActive(active);
    return c;
}

// The templates the scene's managers load by key or name.
void AddSceneTemplates(World& world, const GameData& data) {
    // The factory runs long after this function has returned, so it captures a pointer to the
    // definition inside GameData by value. Capturing the local variable by reference would leave
    // it dangling. The world comes in as the factory's own parameter for the same reason of not
    // binding to this call.
    const EggDef* eggDef = &data.scene.egg;
    world.assets().AddTemplate(Template{"Egg", [eggDef](World& w) {
                                            GameObject* o = w.CreateObject("Egg");
                                            o->AddComponent<Egg>()->def = eggDef;
                                            return o;
                                        }});
}

// Made first: the screen-fit manager reads it when created.
GameObject* BuildCamera(World& world, const SceneLayout& layout) {
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    // The camera height depends on the screen's aspect ratio: 1920 by 1080 gives about 1.78. A
    // height of 0 passes an aspect of 0 instead of dividing by zero.
    const Vec2 screen = world.screenSize();
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(
        ScaleCamera::FittedHalfHeight(layout.camera, screen.y > 0 ? screen.x / screen.y : 0));
    return cameraObject;
}

// The few managers that later steps must reach, carried from BuildManagers to the builders after
// it. The pointers do not own anything; the objects belong to the world.
struct Managers {
    GameObject* root = nullptr;
    LevelManager* level = nullptr;
    ParallaxManager* parallax = nullptr;
    ISAdsManager* ads = nullptr;
};

// Creates the managers under one root object. Only what is known at this point is filled in: the
// level manager gets its station, station points and tunnel from BuildStationAndTunnel, and its
// warning object from BuildScreens.
Managers BuildManagers(World& world, const GameData& data) {
    const SceneLayout& layout = data.scene;
    Managers m;
    GameObject* managers = m.root = world.CreateObject("Managers");
    managers->AddComponent<EventDispatcher>();
    // The returned ads manager is kept because the loading panel, built as the last step of the
    // scene, is given it.
    m.ads = BuildServiceContent(world, data, managers);
    BuildAudioContent(world, data, managers);
    ScaleCamera* scaleCamera = Child(world, "ScaleCamera", managers)->AddComponent<ScaleCamera>();
    scaleCamera->def = &layout.camera;
    GameManager* gm = Child(world, "GameManager", managers)->AddComponent<GameManager>();
    gm->trainExpData = &data.trainExp;
    gm->trainData = &data.trains;
    gm->gunData = &data.guns;
    // Found by name, so AddSceneTemplates has to run before the managers are built.
    gm->eggTemplate = world.assets().FindTemplate("Egg");
    gm->eggDef = &layout.egg;
    LevelManager* level = m.level = Child(world, "LevelManager", managers)->AddComponent<LevelManager>();
    level->def = &layout.level;
    level->levelData = &data.levelData;
    // BossData holds pointers to the elements of bossTemplates. Adding to that vector after
    // LinkBosses can move its elements and leave these pointers dangling, so the links must be
    // final before the scene is built.
    level->bossData = &data.bosses;
    AbilitesSystem* abilities = Child(world, "AbilitesSystem", managers)->AddComponent<AbilitesSystem>();
    abilities->abilityData = &data.abilities;
    abilities->defaultGens = data.defaultGens;
    abilities->minHpPercentShowHpBoost = data.minHpPercentShowHpBoost;
    Child(world, "BoosterManager", managers)->AddComponent<BoosterManager>();
    m.parallax = Child(world, "ParallaxManager", managers)->AddComponent<ParallaxManager>();
    m.parallax->speedMove = layout.parallaxSpeedMove;
    Child(world, "ExpsPooling", managers)->AddComponent<ExpsPooling>();
    Child(world, "EnemyPooling", managers)->AddComponent<EnemyPooling>();
    return m;
}

// Layers start at x 0 and differ in height, depth, length and parallax factor. They all share the
// one parallax manager, which is why it must exist before the scenery.
void BuildScenery(World& world, const SceneLayout& layout, ParallaxManager* parallax) {
    GameObject* scenery = world.CreateObject("Scenery");
    for (const ParallaxLayerDef& def : layout.layers) {
        GameObject* layer = Child(world, def.name.c_str(), scenery, {0, def.y, def.z});
        Paralax* p = layer->AddComponent<Paralax>();
        p->parallaxEffect = def.parallaxEffect;
        p->length = def.length;
        p->parallaxMg = parallax;
    }
}

// The area over a gate where fliers are drawn in front of it (they note it on contact).
void AddHeadGate(World& world, GameObject* gate, const SceneLayout& layout) {
    // The area is a child of the gate, so its offset counts from the gate. With the default offset
    // of 0, 1 and size of 3 by 3, it is a 3 by 3 box placed 1 above the gate's origin.
    GameObject* head = Child(world, "HeadGate", gate, {layout.headGateOffset.x, layout.headGateOffset.y, 0});
    head->SetTag(Tag::HeadGate);
    head->SetLayer(PhysicsLayers::GateArea);
    BoxCollider2D* box = head->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = layout.headGateSize;
}

// The station with its gates, its points and the tunnel, handed to the level flow.
void BuildStationAndTunnel(World& world, const SceneLayout& layout, const Managers& m) {
    // The gates are mirrored around the station from the single number stationGateX: a value of 5
    // puts them at -5 and 5. Their height adds to the station's, so with stationY at -1.6 a gateY
    // of 0.5 would put them at -1.1.
    GameObject* stationObject = world.CreateObject("Station");
    stationObject->transform().SetPosition({0, layout.stationY, 0});
    Station* station = stationObject->AddComponent<Station>();
    station->def = &layout.station;
    GameObject* leftGate =
        Child(world, "LeftGate", stationObject, {-layout.station.stationGateX, layout.gateY, 0});
    station->leftGate = leftGate->AddComponent<SkeletonAnimation>(layout.gateSkeleton);
    GameObject* rightGate =
        Child(world, "RightGate", stationObject, {layout.station.stationGateX, layout.gateY, 0});
    station->rightGate = rightGate->AddComponent<SkeletonAnimation>(layout.gateSkeleton);
    AddHeadGate(world, leftGate, layout);
    AddHeadGate(world, rightGate, layout);
    // These points are stored as complete positions and do not follow the station object. Their
    // default height repeats the default stationY of -1.6, so changing the station's height in the
    // data means changing these as well.
    StationPoint* points = world.CreateObject("StationPoint")->AddComponent<StationPoint>();
    points->startPoint = layout.stationStartPoint;
    points->beforeBarierPoint = layout.stationBeforeBarierPoint;
    points->endPoint = layout.stationEndPoint;
    m.level->station = station;
    m.level->stationPoint = points;

    GameObject* tunnelObject = world.CreateObject("Tunnel");
    tunnelObject->transform().SetPosition({0, layout.tunnelY, 0});
    Tunnel* tunnel = tunnelObject->AddComponent<Tunnel>();
    tunnel->def = &layout.tunnel;
    tunnel->parallaxMg = m.parallax;
    // The tunnel starts inactive, after its fields are set. The level manager gets a direct
    // pointer to it, so nothing has to search for an inactive object later.
    tunnelObject->SetActive(false);
    m.level->tunnel = tunnel;
}

// The train, its gun and its rider.
TrainController* BuildTrain(World& world, const SceneLayout& layout) {
    // The attack point, gun and rider are children of the train and move with it. By the default
    // layout the train stands at 0, -2.4, which puts the attack point at 1.2, -1.8 and the gun at
    // 0.4, -0.8. The controller is given its movement, attack point and gun here, so a new part it
    // needs should be wired here too.
    GameObject* trainObject = world.CreateObject("Train");
    trainObject->transform().SetPosition(layout.trainPosition);
    trainObject->AddComponent<SkeletonAnimation>(layout.trainSkeleton);
    trainObject->AddComponent<BaseTrain>();
    TrainMovement* movement = trainObject->AddComponent<TrainMovement>();
    movement->def = &layout.trainMovement;
    TrainController* train = trainObject->AddComponent<TrainController>();
    train->movement = movement;
    train->attackPoint = Child(world, "AttackPoint", trainObject, layout.trainAttackPoint);
    train->gun = Child(world, "Gun", trainObject, layout.gunPosition)->AddComponent<BaseGun>();
    // The rider is not stored on the train controller; Build finds it again by searching the
    // train's children.
    Child(world, "Rider", trainObject, layout.riderPosition)->AddComponent<CharacterController>();
    return train;
}

// Spawn points: every descendant of the spawner, in order.
void BuildSpawner(World& world, const SceneLayout& layout) {
    GameObject* spawnerObject = world.CreateObject("EnemySpawner");
    spawnerObject->transform().SetPosition(layout.spawnerPosition);
    EnemySpawner* spawner = spawnerObject->AddComponent<EnemySpawner>();
    // Children are created in the order of the list, named SpawnPos0, SpawnPos1 and so on, so a
    // child's index matches its entry in the data. The positions are relative to the spawner, so
    // moving the spawner moves them all.
    for (size_t i = 0; i < layout.spawnPoints.size(); ++i)
        Child(world, ("SpawnPos" + std::to_string(i)).c_str(), spawnerObject, layout.spawnPoints[i]);
    spawner->percentDirs = layout.percentDirs;
    spawner->enemySpawnPoses = layout.spawnRanges;
}

// The screens, each inactive until shown; returns the HUD.
InGamePopup* BuildScreens(World& world, GameObject* uiObject, LevelManager* level) {
    // Creates the screens under the UI object and stores each in the UiManager. Home is a bare
    // object and is not deactivated here, unlike the popups.
    UiManager* ui = uiObject->AddComponent<UiManager>();
    ui->homePage = Child(world, "Home", uiObject);
    InGamePopup* hud = Screen<InGamePopup>(world, "InGamePopup", uiObject, false);
    // The three progress displays are children of the HUD and their own active flags are left
    // alone, so showing or hiding the HUD is enough for all of them.
    hud->expProcessUi = Child(world, "ExpProcess", &hud->gameObject())->AddComponent<ExpProcessUI>();
    hud->trainProcessUi = Child(world, "TrainProcess", &hud->gameObject())->AddComponent<TrainProcessUi>();
    hud->trainWaveProcess =
        Child(world, "TrainWaveProcess", &hud->gameObject())->AddComponent<TrainWaveProcess>();
    ui->inGamePopup = hud;
    ui->selectAbilityPopup = Screen<SelectAbilityPopup>(world, "SelectAbilityPopup", uiObject, false);
    ui->abilityGiftEndCheckpoint =
        Screen<AbilityGiftEndCheckpoint>(world, "AbilityGiftEndCheckpoint", uiObject, false);
    ui->countdownPause = Screen<CountdownPause>(world, "CountdownPause", uiObject, false);
    ui->winPopup = Screen<WinPopup>(world, "WinPopup", uiObject, false);
    ui->revivalPopup = Screen<Revival>(world, "RevivalPopup", uiObject, false);
    GameObject* barrier = Child(world, "Barrier", uiObject);
    barrier->SetActive(false);
    ui->barrier = barrier;
    // Made empty here; Build passes it to BuildAdsLoadingPanel once the other content is in place.
    GameObject* loadingPanel = Child(world, "LoadingPanel", uiObject);
    loadingPanel->SetActive(false);
    ui->loadingPanel = loadingPanel;
    GameObject* warning = Child(world, "Warning", uiObject);
    warning->SetActive(false);
    // The warning sits under the UI object but is handed to the level manager, not to the
    // UiManager, so this function needs the level manager to exist already.
    level->warning = warning;
    return hud;
}

// The pools of the ability effects: the death bomb's blast.
void BuildAbilityEffects(World& world, const GameData& data, GameObject* managers, ObjectPooling* pools) {
    // As with the egg, the factory captures only a pointer into GameData. Every blast it makes
    // gets its own effect, collider and body, and the DeathBombFx component is added last so that
    // it can be given the effect and the collider.
    const DeathBombFxDef* bombDef = &data.deathBomb;
    world.assets().AddTemplate(Template{"DeathBombFx", [bombDef](World& w) {
                                            GameObject* o = w.CreateObject("DeathBombFx");
                                            ParticleEffect* fx = o->AddComponent<ParticleEffect>();
                                            fx->kind = "DeathBomb";
                                            fx->duration = bombDef->duration;
                                            CircleCollider2D* circle = o->AddComponent<CircleCollider2D>();
                                            circle->isTrigger = true;
                                            // This is only the starting radius; the component
                                            // receives both the definition and the collider.
                                            circle->radius = bombDef->startSizeCollider;
                                            // A kinematic body takes part in collision checks
                                            // without being moved by gravity or forces.
                                            o->AddComponent<Rigidbody2D>()->bodyType =
                                                RigidbodyType2D::Kinematic;
                                            DeathBombFx* bomb = o->AddComponent<DeathBombFx>();
                                            bomb->def = bombDef;
                                            bomb->fx = fx;
                                            bomb->circleCollider = circle;
                                            return o;
                                        }});
    AbilitiesFxPooling* abilityFx =
        Child(world, "AbilitiesFxPooling", managers)->AddComponent<AbilitiesFxPooling>();
    // The template is looked up by name, so it must be registered above before this line runs.
    abilityFx->miniTemplates = {world.assets().FindTemplate("DeathBombFx")};
    pools->abilitiesFxPooling = abilityFx;
}

}  // namespace

// Fills a world from checked data. The order matters: the level manager must exist before the
// station and screens are attached to it, and the train, HUD and pools before the content builders
// receive them.
void GameScene::Build(World& world, const GameData& data) {
    const SceneLayout& layout = data.scene;
    PhysicsLayers::Apply(world.physics());
    // The gates and the train name their skeletons when their animations are created, so the
    // library is filled before any of them is made.
    for (const SkeletonData& s : data.skeletons)
        world.skeletons().library().Add(s);
    AddSceneTemplates(world, data);
    data.spriteSizes.Apply(world);

    // Many components get their fields on the lines after they are added, and some only from a
    // later builder, such as the level manager's warning. The scene is fully wired only when
    // EndConstruction is reached.
    world.BeginConstruction();
    GameObject* cameraObject = BuildCamera(world, layout);
    Managers managers = BuildManagers(world, data);
    BuildScenery(world, layout, managers.parallax);
    BuildStationAndTunnel(world, layout, managers);
    TrainController* train = BuildTrain(world, layout);
    BuildSpawner(world, layout);
    GameObject* uiObject = world.CreateObject("UI");
    InGamePopup* hud = BuildScreens(world, uiObject, managers.level);
    // The pooling object is made before the ability effects, which store their pool in it.
    ObjectPooling* pools = Child(world, "ObjectPooling", managers.root)->AddComponent<ObjectPooling>();
    BuildAbilityEffects(world, data, managers.root, pools);

    CharacterController* rider = train->gameObject().GetComponentInChildren<CharacterController>(true);
    // The members are filled by position, and all of them are pointers to game objects. Two
    // swapped entries would still compile, so this list must keep the order in which SceneObjects
    // declares them. The rider may be null when no such component is found under the train.
    SceneObjects objects{managers.root,
                         &train->gameObject(),
                         &train->gun->gameObject(),
                         uiObject,
                         &hud->gameObject(),
                         cameraObject,
                         &managers.level->station->gameObject(),
                         rider ? &rider->gameObject() : nullptr};
    BuildEnemyContent(world, data, objects);
    BuildBossContent(world, data);
    BuildWeaponContent(world, data, objects);
    BuildAllyContent(world, data, objects);  // after the gun's handles and the pools
    BuildCrewContent(world, data, objects);
    BuildScreenContent(world, data, objects);
    BuildUnlockContent(world, data, objects);
    BuildResultsContent(world, data, objects);
    // Runs after the screens exist, since the panel comes from the UiManager. It is read back from
    // there because BuildScreens returns only the HUD.
    if (UiManager* ui = uiObject->GetComponent<UiManager>())
        BuildAdsLoadingPanel(world, data, ui->loadingPanel.get(), managers.ads);

    world.EndConstruction();
}

}  // namespace rg
