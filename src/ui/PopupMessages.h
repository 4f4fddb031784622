/*
 * Keeps the popup's wording in compile-time constants that can be used without an instance;
 * choosing and showing a message is left to the caller.
 */
#pragma once

namespace rg {

// The fixed texts of the confirm popup.
struct PopupMessages {
    static constexpr const char* NotConnectInternet = "Please check your internet connection and try again!";
    static constexpr const char* HaveNotVideoAds = "Have not video ads available, please try again";
    static constexpr const char* SomethingWentWrong = "Something went wrong, please try again!";
    static constexpr const char* ComingSoonMaxLevel =
        "Sorry!!!\nWe are developing levels !!!\nThank you and please try again!";
    static constexpr const char* ComingSoon = "即将推出!!!谢谢你,请再试一次!";
    // Warns that leaving now loses everything gained in this battle.
    static constexpr const char* ExitGameContent = "如果你现在退出,你将失去 你在这场战斗中获得的一切";
};

}  // namespace rg
