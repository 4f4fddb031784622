#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"
#include "render/AllyPainter.h"
#include "render/FigurePainter.h"
#include "render/Frame.h"
#include "render/Painter.h"

namespace rg {

class BaseGun;
class Camera;
class Component;
class GameObject;
class HealBar;
class TextCache;
class Transform;
class World;

// Draws the play field from the world's state: sky and parallax layers, station and tunnel, the train
// with its smoke, gun and rider, enemies and bosses by their skeletons, bullets, seeds with trails, eggs,
// effects, health bars and floating texts. It reads and never changes the game.
class WorldPainter {
public:
    WorldPainter(Painter& painter, TextCache* text)
        : p_(painter), text_(text), figures_(painter, text), allies_(painter) {}

    void Draw(const World& world, int width, int height);

    // Objects drawn in the last frame, by what they were drawn as (for tests and the benchmark).
    int drawnFigures() const { return drawnFigures_; }

private:
    struct View {
        const Camera* camera = nullptr;
        float width = 0, height = 0;
        float ppu = 100;                                 // pixels per world unit
        float left = 0, right = 0, bottom = 0, top = 0;  // visible world bounds
    };
    Vec2 S(Vec3 world) const;
    Frame FrameOf(const Transform& t, float extraSx = 1, float extraSy = 1) const;

    // The sky and the parallax layers behind everything, inside `clip`.
    void Scenery(const SDL_Rect& clip);
    // Where the ground layer's opaque field begins, in world units.
    static float GroundFieldTop(const GameObject& layer);
    void Sky();
    // The screen rows [top, bottom) a tunnel's opaque rock and bore cover from edge to edge, if any.
    bool HiddenByTunnel(int& top, int& bottom) const;
    // A tunnel's bore (world units above its position), the rock over it, and where it ends at the track.
    static constexpr float kTunnelBoreTop = 3.6f, kTunnelRock = 0.8f, kTunnelBoreEnd = -3.45f;
    void Layer(const GameObject& layer, float length, float z);
    void StationBuilding(const Component& station);
    void Tunnel(const Component& tunnel, bool front);
    void Figure(const Component& skeleton, float time);
    void GunAt(const Component& gun, float time);
    static float AimAngle(const BaseGun& gun);
    static const Transform* AimPivot(const BaseGun& gun);
    void Bullet(const Component& bullet);
    void Seed(const Component& seed);
    void Egg(const Component& egg);
    void Effect(const Component& effect);
    void Bar(const Component& bar);
    void BossBar(const HealBar& bar);
    static constexpr float kBossBarWidth = 3.2f;  // world units
    // The floating texts (damage numbers, coin rewards), outlined, lifted apart where they overlap.
    void FloatingLabels();
    void WorldText(const std::string& text, Vec2 center, float pixels, SDL_Color color,
                   bool outlined = false);
    float TextWidth(const std::string& text, int pixels);
    // A figure's owner lost hit points a moment ago (drawing state only: the last hit points seen).
    bool HitFlash(const Component& figure);
    // The red glow along the screen's edges while the train is in its last damage band.
    void LowHealthGlow();

    Painter& p_;
    TextCache* text_;
    FigurePainter figures_;
    AllyPainter allies_;
    View v_;
    float time_ = 0;
    int drawnFigures_ = 0;
    const Component* train_ = nullptr;

    // Scratch lists of one frame (kept to avoid reallocating).
    std::vector<const Component*> layers_, skeletons_, guns_, riders_, bullets_, seeds_, eggs_, effects_,
        bars_, texts_, stations_, tunnels_;
    // The last positions of each seed, for its trail (drawing state only).
    std::unordered_map<int, std::array<Vec3, 8>> trails_;
    std::unordered_map<int, int64_t> trailFrame_;
    // Per figure: the hit points its bar showed last, until when it flashes, the frame last seen.
    struct HitWatch {
        int hp = 0;
        float flashUntil = -1;
        int64_t seen = 0;
    };
    std::unordered_map<int, HitWatch> hits_;
    // Per floating text: the frame it first showed in this life, the frame last seen, its lift (pixels).
    struct LabelTrack {
        int64_t born = 0, seen = 0;
        float lift = 0;
    };
    std::unordered_map<int, LabelTrack> labels_;
    int64_t frame_ = 0;
};

}  // namespace rg
