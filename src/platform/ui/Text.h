#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"

namespace rg {

// A UTF-8 label. Inline `<sprite=N>` tags (also written `<sprite index=N>`) become icon runs: the renderer
// draws icon N of the sprite sheet the game names in `spriteSheet` in the flow of the text. Anything that
// is not a well-formed sprite tag stays literal text.
class Text : public Graphic {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    struct Run {
        enum class Kind { Text, Sprite };
        Kind kind = Kind::Text;
        std::string text;      // Kind::Text: UTF-8, may hold line breaks
        int spriteIndex = -1;  // Kind::Sprite
        bool operator==(const Run&) const = default;
    };

    Text() { raycastTarget = false; }  // labels let touches through unless asked
    Kind kind() const override { return Kind::Text; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::vector<Run>& runs() const { return runs_; }

    float fontSize = 36;  // canvas units
    Alignment alignment = Alignment::Center;
    std::string spriteSheet;  // the icon sheet the sprite runs index into
    bool wordWrap = true;

    static std::vector<Run> Parse(std::string_view text);
    // The same into `runs`, reusing what it holds.
    static void ParseInto(std::string_view text, std::vector<Run>& runs);

private:
    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace rg
