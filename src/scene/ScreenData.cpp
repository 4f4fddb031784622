/*
 * Fills the screens' part of the game data from one JSON file, section by section.
 * LoadScreenContent parses the file and passes its root to one reader per section, and each writes
 * straight into the shared definition. A section that yields no object leaves its fields as they
 * were, and the others are still read. The readers share one error collector, so a single load can
 * report several problems.
 */
#include "platform/assets/DataBounds.h"
#include "platform/assets/DataErrors.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "scene/ScreenContent.h"

namespace rg {

namespace {

constexpr const char* kScreensFile = "screens.json";

float Seconds(JsonFields& f, const char* key) {
    return f.Float(key, bounds::kSeconds);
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

void ReadPause(JsonFields& top, ScreenContentDef& out) {
    const Json* pause = top.Object("pause");
    if (!pause) return;
    JsonFields f(*pause, "pause", top.errors());
    out.pauseIconScale = f.Float("iconScale", bounds::kScale);
}

void ReadTutorial(JsonFields& top, ScreenContentDef& out) {
    const Json* tutorial = top.Object("tutorial");
    if (!tutorial) return;
    JsonFields f(*tutorial, "tutorial", top.errors());
    out.handIdleLength = f.Float("handIdleLength", bounds::kPositiveSeconds);
    out.handMoveLength = f.Float("handMoveLength", bounds::kPositiveSeconds);
    out.handStart = f.Vector2("handStart", bounds::kCanvasPosition);
    const Json* path = f.Array("handPath");
    if (!path) return;
    // Cleared so that a repeated load replaces the path instead of adding to it.
    out.handPath.clear();
    for (size_t i = 0; i < path->items().size(); ++i) {
        const Json& p = path->items()[i];
        // The size is tested before either element is indexed, so a point such as [3] is rejected
        // without reading past its end.
        if (!p.isArray() || p.items().size() != 2 || !p.items()[0].isNumber() || !p.items()[1].isNumber()) {
            f.Error("handPath", "point " + std::to_string(i) + ": expected a list of two numbers [x, y]");
            continue;
        }
        out.handPath.push_back(
            {static_cast<float>(p.items()[0].number()), static_cast<float>(p.items()[1].number())});
    }
    // Counts the accepted points, not the listed ones: three entries with two malformed leave a
    // size of 1, so this message joins the two about the points.
    if (out.handPath.size() < 2) f.Error("handPath", "expected at least two points");
}

}  // namespace

void LoadScreenContent(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    DataLoader::LoadSkeletonFile(dir + "/skeletons_screens.json", data, errors);
    DataErrors e(dir + "/" + kScreensFile);
    JsonParse parse;
    if (ReadJsonFile(dir + "/" + kScreensFile, e, parse)) {
        JsonFields top(parse.root, "", e);
        top.OptString("description", "");
        ReadPopup(top, data.screens);
        ReadHud(top, data.screens);
        ReadPause(top, data.screens);
        ReadTutorial(top, data.screens);
    }
    // Runs even when the read fails, so what was recorded about the file itself still reaches the
    // caller.
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

}  // namespace rg
