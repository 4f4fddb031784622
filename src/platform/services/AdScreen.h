#pragma once
#include <functional>
#include <string>

namespace rg {

class Services;

// The full-screen ad on the device's screen, a stand-in panel over the game: it counts its length down
// and ends when watched to the end or closed by the player. Only one shows at a time.
class AdScreen {
public:
    enum class Kind { None, Interstitial, RewardedVideo, AppOpen };
    // `watched`: it played to its end (a rewarded video earns its reward).
    using Ended = std::function<void(bool watched)>;

    explicit AdScreen(Services& services) : services_(services) {}

    // In the window the player decides when to close. Headless, the device's player closes an ad that
    // the profile says is closed early half-way through, and watches the others to their end.
    bool playerDecides = false;

    bool showing() const { return kind_ != Kind::None; }
    Kind kind() const { return kind_; }
    const std::string& label() const { return label_; }
    float length() const { return length_; }
    float secondsLeft() const;
    // Shows the ad; false when another is on screen.
    bool Present(Kind kind, std::string label, float length, bool closedEarly, Ended ended);
    // The player's close button.
    void Close();
    void Update();

    int presented() const { return presented_; }

private:
    void End(bool watched);

    Services& services_;
    Kind kind_ = Kind::None;
    std::string label_;
    float length_ = 0;
    double shownAt_ = 0;
    bool closedEarly_ = false;
    Ended ended_;
    int presented_ = 0;
};

const char* AdScreenKindName(AdScreen::Kind kind);

}  // namespace rg
