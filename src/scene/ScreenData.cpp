#include "platform/assets/DataErrors.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "scene/GameData.h"
#include "scene/ScreenContent.h"

namespace rg {

namespace {

constexpr const char* kScreensFile = "screens.json";

// A length of time: a number of seconds, zero or more.
float Seconds(JsonFields& f, const char* key) {
    float v = f.Float(key);
    f.AtLeast(key, v, 0);
    return v;
}

void ReadPopup(JsonFields& top, ScreenContentDef& out) {
    const Json* popup = top.Object("popup");
    if (!popup) return;
    JsonFields f(*popup, "popup", top.errors());
    out.popupActiveLength = Seconds(f, "activeLength");
    out.popupDeactiveLength = Seconds(f, "deactiveLength");
}

void ReadHud(JsonFields& top, ScreenContentDef& out) {
    const Json* hud = top.Object("hud");
    if (!hud) return;
    JsonFields f(*hud, "hud", top.errors());
    out.arrowIdleLength = Seconds(f, "arrowIdleLength");
    out.arrowMoveLength = Seconds(f, "arrowMoveLength");
    out.warningSoundTime = Seconds(f, "warningSoundTime");
}

}  // namespace

void LoadScreenContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataErrors e(dir + "/" + kScreensFile);
    JsonParse parse;
    if (ReadJsonFile(dir + "/" + kScreensFile, e, parse)) {
        JsonFields top(parse.root, "", e);
        top.OptString("description", "");
        ReadPopup(top, data.screens);
        ReadHud(top, data.screens);
    }
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

}  // namespace rg
