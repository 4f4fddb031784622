#include "platform/assets/DataErrors.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "scene/GameData.h"
#include "scene/ScreenContent.h"

namespace rg {

namespace {

constexpr const char* kScreensFile = "screens.json";

void ReadPopup(JsonFields& top, ScreenContentDef& out) {
    const Json* popup = top.Object("popup");
    if (!popup) return;
    JsonFields f(*popup, "popup", top.errors());
    out.popupActiveLength = f.Float("activeLength");
    f.AtLeast("activeLength", out.popupActiveLength, 0);
    out.popupDeactiveLength = f.Float("deactiveLength");
    f.AtLeast("deactiveLength", out.popupDeactiveLength, 0);
}

}  // namespace

void LoadScreenContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataErrors e(dir + "/" + kScreensFile);
    JsonParse parse;
    if (ReadJsonFile(dir + "/" + kScreensFile, e, parse)) {
        JsonFields top(parse.root, "", e);
        top.OptString("description", "");
        ReadPopup(top, data.screens);
    }
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

}  // namespace rg
