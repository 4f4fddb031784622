#pragma once
// Placeholder until the tween engine lands.
namespace rg {
class Random;
class TweenEngine {
public:
    explicit TweenEngine(Random& random) : random_(random) {}
    void Update(float scaledDt, float unscaledDt) { (void)scaledDt; (void)unscaledDt; }
    void KillAll(bool complete = false) { (void)complete; }
private:
    Random& random_;
};
}  // namespace rg
