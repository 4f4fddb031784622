#include "platform/ui/Text.h"

namespace rg {

namespace {
// Reads a sprite tag at the start of `s`: "<sprite=N>" or "<sprite index=N>" (N may be quoted).
// Returns the tag's length, or 0 when `s` does not start with one.
size_t ReadSpriteTag(std::string_view s, int& index) {
    size_t i;
    if (s.starts_with("<sprite=")) {
        i = 8;
    } else if (s.starts_with("<sprite index=")) {
        i = 14;
    } else {
        return 0;
    }
    bool quoted = i < s.size() && s[i] == '"';
    if (quoted) ++i;
    size_t digitsStart = i;
    long value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - digitsStart < 9)
        value = value * 10 + (s[i++] - '0');
    if (i == digitsStart) return 0;
    if (quoted) {
        if (i >= s.size() || s[i] != '"') return 0;
        ++i;
    }
    if (i >= s.size() || s[i] != '>') return 0;
    index = static_cast<int>(value);
    return i + 1;
}
}  // namespace

std::vector<Text::Run> Text::Parse(std::string_view text) {
    std::vector<Run> runs;
    ParseInto(text, runs);
    return runs;
}

void Text::ParseInto(std::string_view text, std::vector<Run>& runs) {
    // The runs already there are written over and their room kept: a number that changes on every hit
    // costs no allocation once its label has held one as long.
    size_t used = 0;
    auto next = [&](Run::Kind kind) -> Run& {
        if (used == runs.size()) runs.emplace_back();
        Run& r = runs[used++];
        r.kind = kind;
        r.text.clear();
        r.spriteIndex = -1;
        return r;
    };
    auto appendText = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (used > 0 && runs[used - 1].kind == Run::Kind::Text)
            runs[used - 1].text.append(piece);
        else
            next(Run::Kind::Text).text.assign(piece);
    };
    size_t start = 0, i = 0;
    while (i < text.size()) {
        int index = 0;
        size_t tag = text[i] == '<' ? ReadSpriteTag(text.substr(i), index) : 0;
        if (tag == 0) {
            ++i;
            continue;
        }
        appendText(text.substr(start, i - start));
        next(Run::Kind::Sprite).spriteIndex = index;
        i += tag;
        start = i;
    }
    appendText(text.substr(start));
    runs.resize(used);
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ParseInto(text_, runs_);
}

}  // namespace rg
