/*
 * Turns JSON skeleton files into shared SkeletonData and keeps them by name. TreeBuilder takes the
 * JSON parser's events and builds a Node tree with a line on each value and key; Checker walks
 * that tree, gathers format problems as `file:line: field: what` messages and fills in the
 * skeletons; Add then puts the finished ones in the map. A syntax error ends the work at once,
 * while format errors are collected so that one run shows many of them. Either way, a text with an
 * error adds nothing and the library stays as it was.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/assets/DataBounds.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/Json.h"

namespace rg {

namespace {

// The parsed file as a tree whose every value and key remembers its line, so that a message can point
// at the offending field and not only at the file.
struct Node {
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;
    Kind kind = Kind::Null;
    int line = 1;
    // Which of the fields below holds the value depends on `kind`; the others keep their defaults.
    // Both number kinds fill `number`, so range checks need not tell them apart.
    bool boolean = false;
    bool integerFits = true;  // an integer literal that fits int64
    int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<Node> items;
    // A list and not a map, so that keys given twice and the order in the file survive for Checker
    // to report.
    std::vector<Member> members;

    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
};

// Defined outside Node because it holds a Node by value, which needs the complete type; the vector
// inside Node manages with the declaration.
struct Node::Member {
    std::string key;
    int line = 1;
    Node value;
};

// Reads characters for the JSON parser one at a time and records how far it has read, so that each
// parse event can be given a line.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies share the one `cursor`, so the position is recorded whichever copy the parser moves.
    // The end iterator is made with a null cursor, as it is only compared against.
    CountingIterator(const char* p, const char** cursor) : p_(p), cursor_(cursor) {}
    reference operator*() const { return *p_; }
    CountingIterator& operator++() {
        ++p_;
        // After a read, the cursor stands one past the last character taken.
        if (cursor_) *cursor_ = p_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return p_ == o.p_; }
    bool operator!=(const CountingIterator& o) const { return p_ != o.p_; }

private:
    const char* p_;
    const char** cursor_;
};

// Builds the tree from the inside out. Each open object or list waits on stack_ and is moved into
// its parent when it closes, while a scalar goes straight into the container on top. For {"a": [1,
// 2]} the stack holds the object, then the list too; 1 and 2 join the list's items, the list
// closes and becomes member "a", and the object closes and becomes `root`. Returning false from an
// event makes the parser stop.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeBuilder(std::string_view text, const char** cursor) : text_(text), cursor_(cursor) {
        // Stores the offset just after each newline. The first line's start is not stored, which
        // is why LineAt adds 1.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts_.push_back(i + 1);
    }

    Node root;
    bool failed = false;
    int errorLine = 0;
    std::string error;

    // The line of the offset `byte` (0-based).
    int LineAt(size_t byte) const {
        auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), byte);
        return static_cast<int>(it - lineStarts_.begin()) + 1;
    }

    bool null() override { return Scalar(Node{}); }
    bool boolean(bool value) override {
        Node n;
        n.kind = Node::Kind::Bool;
        n.boolean = value;
        return Scalar(std::move(n));
    }
    bool number_integer(number_integer_t value) override {
        Node n;
        n.kind = Node::Kind::Integer;
        n.integer = value;
        n.number = static_cast<double>(value);
        return Scalar(std::move(n));
    }
    // The parser reports integers without a minus sign here, and they may exceed int64.
    // 9223372036854775808 is one too many: integerFits becomes false and `integer` 0, while
    // `number` still holds the magnitude for messages and range checks.
    bool number_unsigned(number_unsigned_t value) override {
        Node n;
        n.kind = Node::Kind::Integer;
        n.integerFits = value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        n.integer = n.integerFits ? static_cast<int64_t>(value) : 0;
        n.number = static_cast<double>(value);
        return Scalar(std::move(n));
    }
    bool number_float(number_float_t value, const string_t&) override {
        Node n;
        n.kind = Node::Kind::Float;
        n.number = value;
        return Scalar(std::move(n));
    }
    bool string(string_t& value) override {
        Node n;
        n.kind = Node::Kind::String;
        // The parser hands over its own buffer by reference, so the text can be moved out instead
        // of copied.
        n.text = std::move(value);
        return Scalar(std::move(n));
    }
    // Needed by the interface; JSON text has no binary values, which belong to the library's
    // binary formats.
    bool binary(binary_t&) override { return Scalar(Node{}); }
    bool start_object(std::size_t) override { return Open(Node::Kind::Object); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Node::Kind::Array); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        // Held until the value arrives: Attach uses it for a scalar, Open puts it aside for a
        // nested container.
        pendingKey_ = std::move(value);
        pendingKeyLine_ = CurrentLine();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        failed = true;
        // `position` counts the characters read, so the last one read is at offset position - 1; 0
        // is kept from wrapping round.
        errorLine = LineAt(position > 0 ? position - 1 : 0);
        // Keep the parser's own words, without its prefix and position (the line is ours).
        std::string what = ex.what();
        // The first ": " ends the library's tag and position. What follows is cut a second time
        // only if it does not begin with "syntax error", because such a message may itself contain
        // ": ", as in "last read: ...", and would lose its main part.
        if (auto p = what.find(": "); p != std::string::npos) {
            what = what.substr(p + 2);
            if (auto q = what.find(": "); q != std::string::npos && what.rfind("syntax error", 0) != 0)
                what = what.substr(q + 2);
        }
        error = what;
        // nan and inf are not JSON: say so plainly rather than as a bad literal.
        size_t start = std::min(position > 0 ? position - 1 : 0, text_.size());
        // The parser gives up in the middle of a word, so widen both ways to get all of it. For
        // `nan` it stops at the `a`, having expected `null`; stepping back reaches the `n`,
        // stepping forward passes the last letter, and the word is compared whole. The minus sign
        // counts as part of the word for the sake of `-inf`.
        while (start > 0 &&
               (std::isalpha(static_cast<unsigned char>(text_[start - 1])) || text_[start - 1] == '-'))
            --start;
        size_t end = start;
        while (end < text_.size() &&
               (std::isalpha(static_cast<unsigned char>(text_[end])) || text_[end] == '-'))
            ++end;
        const std::string_view word = text_.substr(start, end - start);
        for (std::string_view bad : {"nan", "NaN", "inf", "-inf", "Infinity", "-Infinity", "infinity"})
            if (word == bad) error = "expected a finite number, got " + std::string(word);
        return false;
    }

private:
    // The line of the token just read: the last character that is not blank before the read position
    // (the parser reads one character past a number).
    int CurrentLine() const {
        size_t end = static_cast<size_t>(*cursor_ - text_.data());
        // For `12` at the end of a line the parser has also taken the newline; skipping blanks
        // backwards lands on the `2`, so the number gets its own line and not the next one.
        while (end > 0 && std::isspace(static_cast<unsigned char>(text_[end - 1])))
            --end;
        return LineAt(end > 0 ? end - 1 : 0);
    }
    // The same limit as every other data file: a deeper file could exhaust the stack while its tree
    // is checked or freed.
    bool TooDeep() {
        if (static_cast<int>(stack_.size()) <= kMaxJsonDepth) return false;
        // The parser calls parse_error only for problems it finds itself. When an event handler
        // stops it, the failure has to be recorded here or Parse would take the partial tree for a
        // complete one.
        failed = true;
        errorLine = CurrentLine();
        error = "nesting is too deep";
        return true;
    }
    bool Scalar(Node n) {
        if (TooDeep()) return false;
        n.line = CurrentLine();
        Attach(std::move(n));
        return true;
    }
    bool Open(Node::Kind kind) {
        if (TooDeep()) return false;
        Node n;
        n.kind = kind;
        n.line = CurrentLine();
        // The key must leave pendingKey_ now, since keys inside the new container overwrite it. In
        // {"a": {"b": 1}} "a" waits on the stack while "b" is used. In a list, or at the root,
        // there is no key to save.
        if (!stack_.empty() && stack_.back().node.kind == Node::Kind::Object)
            stack_.push_back({std::move(n), std::move(pendingKey_), pendingKeyLine_});
        else
            stack_.push_back({std::move(n), {}, 0});
        return true;
    }
    bool Close() {
        // Pop before attaching, so that stack_.back() is the parent and no longer the container
        // being closed. The saved key goes back to pendingKey_, where Attach looks for it.
        Open_ top = std::move(stack_.back());
        stack_.pop_back();
        pendingKey_ = std::move(top.key);
        pendingKeyLine_ = top.keyLine;
        Attach(std::move(top.node));
        return true;
    }
    void Attach(Node n) {
        // With nothing open, the value is the whole document, be it a container or a lone scalar;
        // Checker then insists on an object.
        if (stack_.empty()) {
            root = std::move(n);
            return;
        }
        Node& parent = stack_.back().node;
        if (parent.kind == Node::Kind::Array)
            parent.items.push_back(std::move(n));
        else
            parent.members.push_back({std::move(pendingKey_), pendingKeyLine_, std::move(n)});
    }

    struct Open_ {
        Node node;
        std::string key;  // the key it sits under, when its parent is an object
        int keyLine;
    };
    std::string_view text_;
    const char** cursor_;
    std::vector<size_t> lineStarts_;
    std::vector<Open_> stack_;
    std::string pendingKey_;
    int pendingKeyLine_ = 0;
};

std::string Describe(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Null:
            return "null";
        case Node::Kind::Bool:
            return n.boolean ? "true" : "false";
        case Node::Kind::Integer:
        case Node::Kind::Float:
            return fmt::format("{}", n.number);
        case Node::Kind::String:
            return fmt::format("\"{}\"", n.text);
        case Node::Kind::Array:
            return "a list";
        case Node::Kind::Object:
            return "an object";
    }
    return "?";
}

// Checks a tree against the skeleton file's format and builds the skeletons.
class Checker {
public:
    // Keeps a view of the file name and a reference to the caller's error list, so both must
    // outlive the checker.
    Checker(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Error(int line, const std::string& field, const std::string& what) {
        errors_.push_back(fmt::format("{}:{}: {}: {}", file_, line, field, what));
    }

    bool IsObject(const Node& n, const std::string& field) {
        if (n.kind == Node::Kind::Object) return true;
        // An empty field path means the top of the file.
        Error(n.line, field.empty() ? "(file)" : field, "expected an object, got " + Describe(n));
        return false;
    }

    // Reports keys outside `allowed` and keys given twice; true when `n` is an object at all.
    bool Object(const Node& n, const std::string& field, std::initializer_list<const char*> allowed) {
        if (!IsObject(n, field)) return false;
        std::string list;
        for (const char* a : allowed)
            list += (list.empty() ? "" : ", ") + std::string(a);
        for (size_t i = 0; i < n.members.size(); ++i) {
            const Node::Member& m = n.members[i];
            bool known =
                std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return m.key == a; });
            if (!known) Error(m.line, Join(field, m.key), "unknown key (expected one of: " + list + ")");
            // Repeats are looked for only among known keys, since an unknown one has been reported
            // already. Stopping at the earliest match makes a third copy point to the first line
            // as well. A repeat does not change the result: the caller goes on, and Find gives it
            // the first copy.
            for (size_t j = 0; j < i; ++j)
                if (n.members[j].key == m.key && known) {
                    Error(m.line, Join(field, m.key),
                          fmt::format("given twice (first at line {})", n.members[j].line));
                    break;
                }
        }
        return true;
    }

    static const Node::Member* Find(const Node& n, const char* key) {
        for (const Node::Member& m : n.members)
            if (m.key == key) return &m;
        return nullptr;
    }

    // A number within `bound`, required or optional; `out` untouched when absent or wrong.
    bool Number(const Node& object, const std::string& field, const char* key, bool required, double& out,
                const Bound& bound = bounds::kAny) {
        const Node::Member* m = Find(object, key);
        if (!m) {
            // An absent field has no line of its own, so the message points at the object that
            // lacks it.
            if (required) Error(object.line, Join(field, key), "required field is missing");
            return false;
        }
        if (!m->value.isNumber()) {
            Error(m->value.line, Join(field, key), "expected a number, got " + Describe(m->value));
            return false;
        }
        if (!bound.Contains(m->value.number)) {
            Error(m->value.line, Join(field, key), bound.Problem(m->value.number));
            return false;
        }
        out = m->value.number;
        return true;
    }

    static std::string Join(const std::string& field, const std::string& key) {
        return field.empty() ? key : field + "." + key;
    }

    // Fills `out` as far as the input allows and goes on after an error, so `out` may be
    // incomplete; the caller has to look at the error list before using it. Mix names are only
    // noted here, and CheckLinks must follow for the same skeleton.
    void Skeleton(const std::string& name, int nameLine, const Node& n, SkeletonData& out) {
        out.name = name;
        const std::string& field = name;
        if (name.empty()) Error(nameLine, "skeletons", "a skeleton name must not be empty");
        if (!Object(n, field, {"animations", "defaultMix", "mixes", "skins", "points"})) return;

        double mix = 0;
        if (Number(n, field, "defaultMix", false, mix, bounds::kSeconds))
            out.defaultMix = static_cast<float>(mix);

        const Node::Member* anims = Find(n, "animations");
        if (!anims) {
            Error(n.line, field + ".animations", "required field is missing");
        } else if (IsObject(anims->value, field + ".animations")) {
            // The keys are free animation names, so there is no fixed list for Object() to check
            // and repeats are searched for here.
            for (size_t i = 0; i < anims->value.members.size(); ++i) {
                const Node::Member& a = anims->value.members[i];
                std::string afield = field + ".animations." + a.key;
                bool duplicate = false;
                for (size_t j = 0; j < i && !duplicate; ++j)
                    if (anims->value.members[j].key == a.key) {
                        Error(a.line, afield,
                              fmt::format("duplicate animation name (first defined at line {})",
                                          anims->value.members[j].line));
                        duplicate = true;
                    }
                if (a.key.empty()) Error(a.line, afield, "an animation name must not be empty");
                SkeletonClip clip;
                // A duplicate is still checked, so that mistakes inside it show up in the same
                // run, but only the first of a name is stored.
                Animation(a.key, afield, a.value, clip);
                if (!duplicate) out.animations.push_back(std::move(clip));
            }
        }

        // Optional sections: without them the lists in `out` stay empty.
        if (const Node::Member* m = Find(n, "mixes")) Mixes(field + ".mixes", m->value, out);
        if (const Node::Member* m = Find(n, "skins")) Skins(field + ".skins", m->value, out);
        if (const Node::Member* m = Find(n, "points")) Points(field + ".points", m->value, out);
    }

    void Animation(const std::string& name, const std::string& field, const Node& n, SkeletonClip& out) {
        out.name = name;
        if (!Object(n, field, {"duration", "events"})) return;
        double duration = 0;
        // Remembered because `duration` stays 0 when the field is missing or wrong, and each event
        // later than 0 would then be reported as out of range on top of the real error.
        bool hasDuration = Number(n, field, "duration", true, duration, bounds::kSeconds);
        out.duration = static_cast<float>(duration);
        const Node::Member* events = Find(n, "events");
        if (!events) return;
        if (events->value.kind != Node::Kind::Array) {
            Error(events->value.line, field + ".events",
                  "expected a list of events, got " + Describe(events->value));
            return;
        }
        for (size_t i = 0; i < events->value.items.size(); ++i) {
            const Node& e = events->value.items[i];
            std::string efield = fmt::format("{}.events[{}]", field, i);
            // Something that is not an object has no fields to check; go on with the next event.
            if (!Object(e, efield, {"name", "time", "int", "float", "string"})) continue;
            SkeletonEvent ev;
            const Node::Member* nameM = Find(e, "name");
            if (!nameM)
                Error(e.line, efield + ".name", "required field is missing");
            else if (nameM->value.kind != Node::Kind::String || nameM->value.text.empty())
                Error(nameM->value.line, efield + ".name",
                      "expected an event name, got " + Describe(nameM->value));
            else
                ev.name = nameM->value.text;
            double time = 0;
            // No bound is passed, as the range depends on the clip. With a duration of 1.5, times
            // 0 and 1.5 are both accepted and 2 is reported. The comparison is made in double;
            // rounding both to float afterwards cannot put the event past the end.
            if (Number(e, efield, "time", true, time)) {
                if (hasDuration && (time < 0 || time > duration))
                    Error(Find(e, "time")->value.line, efield + ".time",
                          fmt::format("{} is outside the animation's [0, {}]", time, duration));
                ev.time = static_cast<float>(time);
            }
            if (const Node::Member* m = Find(e, "int")) {
                const Node& v = m->value;
                // The kind decides, not the value: 2.0 arrives as Float and is refused.
                // integerFits has to be tested too, because a literal too large for int64 is
                // stored as 0 and would pass the range test. 3000000000 fits int64 but fails
                // against a 32-bit int.
                if (v.kind != Node::Kind::Integer || !v.integerFits ||
                    v.integer < std::numeric_limits<int>::min() ||
                    v.integer > std::numeric_limits<int>::max())
                    Error(v.line, efield + ".int", "expected a whole number, got " + Describe(v));
                else
                    ev.intValue = static_cast<int>(v.integer);
            }
            double f = 0;
            if (Number(e, efield, "float", false, f)) ev.floatValue = static_cast<float>(f);
            if (const Node::Member* m = Find(e, "string")) {
                if (m->value.kind != Node::Kind::String)
                    Error(m->value.line, efield + ".string", "expected a text, got " + Describe(m->value));
                else
                    ev.stringValue = m->value.text;
            }
            // Stored even if a field was wrong; the error already recorded makes Parse throw the
            // whole result away.
            out.events.push_back(std::move(ev));
        }
    }

    void Mixes(const std::string& field, const Node& n, SkeletonData& out) {
        if (n.kind != Node::Kind::Array) {
            Error(n.line, field, "expected a list of mixes, got " + Describe(n));
            return;
        }
        for (size_t i = 0; i < n.items.size(); ++i) {
            const Node& m = n.items[i];
            std::string mfield = fmt::format("{}[{}]", field, i);
            if (!Object(m, mfield, {"from", "to", "duration"})) continue;
            SkeletonMix mix;
            // Both ends are checked in one pass, and `continue` moves on to the other key, so a
            // mix lacking `from` and `to` gets two messages.
            for (const char* key : {"from", "to"}) {
                const Node::Member* k = Find(m, key);
                if (!k) {
                    Error(m.line, mfield + "." + key, "required field is missing");
                    continue;
                }
                if (k->value.kind != Node::Kind::String) {
                    Error(k->value.line, mfield + "." + key,
                          "expected an animation name, got " + Describe(k->value));
                    continue;
                }
                (std::string_view(key) == "from" ? mix.from : mix.to) = k->value.text;
                // Noted with its line and field path, so that an unknown name can be reported at
                // the place where it was written.
                mixLinks_.push_back({k->value.line, mfield + "." + key, k->value.text});
            }
            double d = 0;
            if (Number(m, mfield, "duration", true, d, bounds::kSeconds))
                mix.duration = static_cast<float>(d);
            out.mixes.push_back(std::move(mix));
        }
    }

    void Skins(const std::string& field, const Node& n, SkeletonData& out) {
        if (n.kind != Node::Kind::Array) {
            Error(n.line, field, "expected a list of skin names, got " + Describe(n));
            return;
        }
        for (size_t i = 0; i < n.items.size(); ++i) {
            const Node& s = n.items[i];
            std::string sfield = fmt::format("{}[{}]", field, i);
            // An empty name is refused because SetSkin takes the empty string to mean the default
            // look.
            if (s.kind != Node::Kind::String || s.text.empty()) {
                Error(s.line, sfield, "expected a skin name, got " + Describe(s));
            } else if (out.HasSkin(s.text)) {
                Error(s.line, sfield, fmt::format("duplicate skin name \"{}\"", s.text));
            } else {
                out.skins.push_back(s.text);
            }
        }
    }

    void Points(const std::string& field, const Node& n, SkeletonData& out) {
        // Points are keyed by free names, so only the object itself is checked here, not its keys.
        if (!IsObject(n, field)) return;
        for (size_t i = 0; i < n.members.size(); ++i) {
            const Node::Member& p = n.members[i];
            std::string pfield = field + "." + p.key;
            bool duplicate = false;
            for (size_t j = 0; j < i; ++j)
                if (n.members[j].key == p.key) duplicate = true;
            // Unlike a repeated animation, a repeated point is skipped without a look at its
            // value.
            if (duplicate) {
                Error(p.line, pfield, "duplicate point name");
                continue;
            }
            const Node& v = p.value;
            // The size is tested before items[0] and items[1] are read; a list that is too short
            // would otherwise be read past its end.
            if (v.kind != Node::Kind::Array || v.items.size() != 2 || !v.items[0].isNumber() ||
                !v.items[1].isNumber()) {
                Error(v.line, pfield, "expected an offset [x, y], got " + Describe(v));
                continue;
            }
            // Both coordinates are checked before the point is dropped, so [x, y] with two bad
            // values gives two messages.
            bool inField = true;
            for (size_t k = 0; k < 2; ++k)
                if (!bounds::kWorldPosition.Contains(v.items[k].number)) {
                    Error(v.items[k].line, fmt::format("{}[{}]", pfield, k),
                          bounds::kWorldPosition.Problem(v.items[k].number));
                    inField = false;
                }
            if (!inField) continue;
            out.points.push_back(
                {p.key, {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number)}});
        }
    }

    // Second pass: the names a skeleton refers to must be its own animations.
    void CheckLinks(const SkeletonData& s) {
        // Searches the clips actually stored in `s`, so it must run after Skeleton() has filled
        // them.
        for (const Link& l : mixLinks_)
            if (!s.FindAnimation(l.name))
                Error(l.line, l.field,
                      fmt::format("no animation named \"{}\" in skeleton \"{}\"", l.name, s.name));
        // The checker is used for each skeleton in turn; links left here would be looked up among
        // the next one's animations.
        mixLinks_.clear();
    }

private:
    struct Link {
        int line;
        std::string field;
        std::string name;
    };
    std::string_view file_;
    std::vector<std::string>& errors_;
    std::vector<Link> mixLinks_;
};

}  // namespace

// Leaves `out` either with each skeleton of the text or empty, and the returned list is empty
// exactly on success. It touches no library entry itself, LoadText does that.
std::vector<std::string> SkeletonLibrary::Parse(std::string_view text, std::string_view fileName,
                                                std::vector<SkeletonData>& out) {
    std::vector<std::string> errors;
    out.clear();
    // Shared by the iterator, which moves it, and the builder, which reads it inside each event.
    // It has to live until sax_parse returns.
    const char* cursor = text.data();
    TreeBuilder builder(text, &cursor);
    CountingIterator first(text.data(), &cursor), last(text.data() + text.size(), nullptr);
    nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, true);
    // This flag covers both the parser's own errors and the depth limit, so the result of
    // sax_parse is not needed.
    if (builder.failed) {
        errors.push_back(fmt::format("{}:{}: syntax: {}", fileName, builder.errorLine, builder.error));
        return errors;
    }

    Checker check(fileName, errors);
    const Node& root = builder.root;
    if (!check.Object(root, "", {"skeletons"})) return errors;
    const Node::Member* skeletons = Checker::Find(root, "skeletons");
    if (!skeletons) {
        check.Error(root.line, "skeletons", "required field is missing");
        return errors;
    }
    if (skeletons->value.kind != Node::Kind::Object) {
        check.Error(skeletons->value.line, "skeletons",
                    "expected an object of skeletons by name, got " + Describe(skeletons->value));
        return errors;
    }
    const auto& members = skeletons->value.members;
    for (size_t i = 0; i < members.size(); ++i) {
        const Node::Member& m = members[i];
        bool duplicate = false;
        for (size_t j = 0; j < i && !duplicate; ++j)
            if (members[j].key == m.key) {
                check.Error(
                    m.line, m.key,
                    fmt::format("duplicate skeleton name (first defined at line {})", members[j].line));
                duplicate = true;
            }
        // Made afresh for each member, so nothing carries over from one skeleton to the next.
        SkeletonData data;
        check.Skeleton(m.key, m.line, m.value, data);
        check.CheckLinks(data);
        if (!duplicate) out.push_back(std::move(data));
    }
    // One bad skeleton discards all of them, including those that were fine, so no caller sees
    // part of a file.
    if (!errors.empty()) {
        out.clear();
        return errors;
    }
    for (SkeletonData& s : out)
        s.SortEvents();
    return errors;
}

std::vector<std::string> SkeletonLibrary::LoadText(std::string_view text, std::string_view fileName) {
    std::vector<SkeletonData> parsed;
    std::vector<std::string> errors = Parse(text, fileName, parsed);
    // Return before the first Add: a failed reload leaves the skeletons loaded earlier in use.
    if (!errors.empty()) return errors;
    for (SkeletonData& s : parsed)
        Add(std::move(s));
    return errors;
}

std::vector<std::string> SkeletonLibrary::LoadFile(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        // Only a reason starting with "is a folder" is passed on; others become "cannot be read".
        // The 0 stands where the line would be, as no line was read.
        std::string why = ReadFailure(path);
        return {
            fmt::format("{}:0: file: {}", path, why.rfind("is a folder", 0) == 0 ? why : "cannot be read")};
    }
    return LoadText(text, path);
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Add(SkeletonData data) {
    // Parsed data is already in order and the stable sort leaves it so; the call covers data that
    // did not come from Parse.
    data.SortEvents();
    auto shared = std::make_shared<const SkeletonData>(std::move(data));
    // `data` has been moved from, so the name is read through `shared`. A name already present
    // gets the new data, while those who hold the old pointer keep the old skeleton alive until
    // they let go of it.
    skeletons_[shared->name] = shared;
    return shared;
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Find(std::string_view name) const {
    auto it = skeletons_.find(name);
    // An unknown name gives null without a log entry; SkeletonAnimation, for one, reports it with
    // the object's name.
    return it == skeletons_.end() ? nullptr : it->second;
}

std::vector<std::string> SkeletonLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(skeletons_.size());
    for (const auto& [name, data] : skeletons_)
        out.push_back(name);
    return out;
}

}  // namespace rg
