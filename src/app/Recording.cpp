/*
 * Writes a recorded session as a text file of one item per line, reads it back with checks, and
 * computes the hashes that show whether data and game state agree. Write and Parse are two halves
 * of one format, so a change to a line in one needs the same change in the other. An event line
 * stands before the step of its frame and a digest line after it. Parse relies on that order: it
 * counts the steps read so far and holds the frames of events, digests and the end line against
 * that count.
 */
#include "app/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/world/GameObject.h"
#include "platform/world/Transform.h"
#include "platform/world/World.h"

#ifndef RG_VERSION
#error "RG_VERSION comes from the build: the project's version"
#endif

namespace rg {

namespace fs = std::filesystem;

namespace {

// Changing either constant changes every checksum and digest, so recordings made earlier would no
// longer match.
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

struct Fnv {
    uint64_t h = kFnvOffset;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * kFnvPrime;
    }
    template <class T>
    void Value(T v) {
        // Takes the bytes as they lie in memory, so the width of the type counts and 0.0f differs
        // from -0.0f. A type with padding would bring in bytes that have no fixed value.
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
        // hashes differently from "a" then "bc".
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};

std::string Quoted(const std::string& s) {
    // JSON escapes line breaks and quotes, so the text stays on one line and Parse can find its
    // end. Invalid UTF-8 is replaced, where the default handler would throw.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* PointerTypeCode(PointerEvent::Type type) {
    switch (type) {
        case PointerEvent::Type::Down:
            return "D";
        case PointerEvent::Type::Drag:
            return "G";
        case PointerEvent::Type::Up:
            break;
    }
    return "U";
}

// Floats written so that they read back to the same bits.
std::string Exact(float v) {
    // Nine significant digits are enough to tell any two floats apart: 0.1f becomes 0.100000001.
    return fmt::format("{:.9g}", v);
}

}  // namespace

const char* GameVersion() {
    return RG_VERSION;
}

std::string DataChecksum(const std::string& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dir));
    // Directory iteration has no fixed order, and the hash depends on order, so the files are
    // sorted first.
    std::sort(files.begin(), files.end());
    Fnv f;
    for (const fs::path& file : files) {
        // The relative path with forward slashes is hashed beside the contents: renaming a file
        // changes the checksum, moving the whole directory does not.
        f.Text(file.generic_string());
        std::ifstream in(fs::path(dir) / file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        f.Text(bytes.str());
    }
    return fmt::format("{:016x}", f.h);
}

// Folds the state into one number, in a fixed order of fields and in the order the world visits
// its objects. Adding, removing or reordering a field makes the digests of existing recordings
// differ.
uint64_t StateDigest(World& world) {
    Fnv f;
    f.Value(world.time().time());
    f.Value(world.time().timeScale());
    Random generator = world.random();  // a copy: looking must not draw
    // The next draw stands for the generator's state: a run that has drawn one number more or less
    // will almost surely differ here.
    f.Value(generator.NextU32());
    f.Value(world.objectCount());
    world.ForEachObject([&f](const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        f.Text(o.name());
        const Vec3 p = o.transform().position();
        f.Value(p.x);
        f.Value(p.y);
        f.Value(o.transform().localEulerAngles().z);  // where the gun and the enemies face
    });
    // Without a manager its fields are left out of the hash rather than counted as zeros.
    if (const GameManager* gm = GameManager::Instance()) {
        f.Value(gm->currentCoin);
        f.Value(gm->currentEgg);
        f.Value(gm->currentTrainLevel);
    }
    if (const LevelManager* level = LevelManager::Instance()) {
        f.Value(level->currentLevel);
        f.Value(level->checkpointIndex);
        f.Value(level->waveIndex);
        f.Value(level->turnIndex);
    }
    return f.h;
}

// Expects events and digests in frame order, since e and d only move forward through them. The
// steps drive the loop, so an event noted after the last step is not written; Parse would refuse
// it, as no step follows to play it.
bool Recording::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << "railguard-replay " << kFormat << "\n";
    // Version and checksum are written without quotes and read back as one word, so neither may
    // contain a space.
    out << "game " << gameVersion << "\n";
    out << "seed " << seed << "\n";
    out << "device " << Quoted(device) << "\n";
    out << "ads " << (playerClosesAds ? "player" : "alone") << "\n";
    out << "data " << dataChecksum << "\n";
    out << "screen " << Exact(screen.x) << " " << Exact(screen.y) << "\n";
    out << "clock " << wallMicros << " " << utcOffsetSeconds << "\n";
    for (const auto& [key, value] : save) {
        if (const int* i = std::get_if<int>(&value))
            out << "save i " << Quoted(key) << " " << *i << "\n";
        else
            out << "save s " << Quoted(key) << " " << Quoted(std::get<std::string>(value)) << "\n";
    }
    out << "start " << firstFrame << "\n";
    size_t e = 0, d = 0;
    for (size_t i = 0; i < steps.size();) {
        // The frame of step i; its events must come out before the dt line that covers it.
        const int64_t frame = firstFrame + static_cast<int64_t>(i);
        for (; e < events.size() && events[e].frame == frame; ++e) {
            const Event& ev = events[e];
            switch (ev.kind) {
                case Event::Kind::Pointer:
                    out << "p " << frame << " " << PointerTypeCode(ev.pointer.type) << " "
                        << ev.pointer.pointerId << " " << Exact(ev.pointer.position.x) << " "
                        << Exact(ev.pointer.position.y) << "\n";
                    break;
                case Event::Kind::Key:
                    out << "k " << frame << " " << Quoted(ev.key.key) << " " << (ev.key.down ? 1 : 0) << "\n";
                    break;
                case Event::Kind::AdClosed:
                    out << "c " << frame << "\n";
                    break;
                case Event::Kind::AppPause:
                    out << "a " << frame << " " << (ev.paused ? 1 : 0) << "\n";
                    break;
                case Event::Kind::Resize:
                    out << "r " << frame << " " << Exact(ev.size.x) << " " << Exact(ev.size.y) << "\n";
                    break;
            }
        }
        // A run of equal steps up to the next frame with an event or a digest.
        size_t run = 1;
        // Says whether a run must stop before frame f: either f has an event, which belongs before
        // its step, or the frame before f has a digest, which belongs right after its step.
        auto marked = [&](int64_t f) {
            return (e < events.size() && events[e].frame == f) ||
                   (d < digests.size() && digests[d].first == f - 1);
        };
        while (i + run < steps.size() && steps[i + run] == steps[i] &&
               !marked(frame + static_cast<int64_t>(run)))
            ++run;
        // With a first frame of 10, five equal steps and an event at frame 12, this gives a run of
        // 2, the event, then a run of 3, and the end line says 15.
        out << "dt " << Exact(steps[i]) << " " << run << "\n";
        i += run;
        const int64_t last = firstFrame + static_cast<int64_t>(i) - 1;
        for (; d < digests.size() && digests[d].first <= last; ++d)
            out << "h " << digests[d].first << " " << fmt::format("{:016x}", digests[d].second) << "\n";
    }
    out << "end " << firstFrame + static_cast<int64_t>(steps.size()) << "\n";
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Recording::Read(const std::string& path, Recording& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(in, path, out, error);
}

// Starts from an empty recording and fills it line by line, stopping at the first bad line with
// its number in the error. On false, out holds whatever was read before that, so callers must not
// use it.
bool Recording::Parse(std::istream& in, const std::string& path, Recording& out, std::string& error) {
    out = Recording{};
    std::string text;
    int lineNumber = 0;
    bool ended = false;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    // A JSON string at the front of `rest`; false when there is none.
    auto quoted = [](std::istringstream& rest, std::string& value) {
        rest >> std::ws;
        std::string tail;
        std::getline(rest, tail);
        const size_t end = [&] {
            // Starts past the opening quote and jumps over the character after each backslash, so
            // an escaped quote does not end the string.
            for (size_t i = 1; i < tail.size(); ++i) {
                if (tail[i] == '\\')
                    ++i;
                else if (tail[i] == '"')
                    return i;
            }
            return std::string::npos;
        }();
        if (tail.empty() || tail[0] != '"' || end == std::string::npos) return false;
        try {
            value = nlohmann::json::parse(tail.substr(0, end + 1)).get<std::string>();
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        // Reading the tail ran the stream to its end, so its flags are cleared before the
        // remaining text goes back in for the caller. In a key line, the 1 or 0 after the key name
        // is read this way.
        rest.clear();
        rest.str(tail.substr(end + 1));
        return true;
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        std::istringstream line(text);
        std::string word;
        line >> word;
        if (word.empty()) continue;
        if (lineNumber == 1) {
            int format = 0;
            if (word != "railguard-replay" || !(line >> format)) return fail("not a railguard recording");
            if (format != kFormat)
                return fail("a recording of format " + std::to_string(format) + "; this build reads format " +
                            std::to_string(kFormat));
            continue;
        }
        // The first frame not yet covered by the steps read so far: after a start of 10 and a run
        // of 2 it is 12.
        const int64_t end = out.firstFrame + static_cast<int64_t>(out.steps.size());
        bool ok = true;
        if (word == "game") {
            ok = static_cast<bool>(line >> out.gameVersion);
        } else if (word == "seed") {
            ok = static_cast<bool>(line >> out.seed);
        } else if (word == "device") {
            ok = quoted(line, out.device);
        } else if (word == "ads") {
            std::string who;
            ok = static_cast<bool>(line >> who) && (who == "player" || who == "alone");
            out.playerClosesAds = who == "player";
        } else if (word == "data") {
            ok = static_cast<bool>(line >> out.dataChecksum);
        } else if (word == "screen") {
            ok = static_cast<bool>(line >> out.screen.x >> out.screen.y) && out.screen.x >= 1 &&
                 out.screen.y >= 1 && out.screen.x <= kLargestScreen && out.screen.y <= kLargestScreen;
        } else if (word == "clock") {
            ok = static_cast<bool>(line >> out.wallMicros >> out.utcOffsetSeconds);
        } else if (word == "save") {
            std::string type, key, s;
            int i = 0;
            ok = static_cast<bool>(line >> type) && quoted(line, key);
            // The type letter decides how the value is read, and an unknown letter or an
            // unreadable value fails the line. A repeated key keeps its last value.
            if (ok && type == "i" && (line >> i))
                out.save[key] = i;
            else if (ok && type == "s" && quoted(line, s))
                out.save[key] = s;
            else
                ok = false;
        } else if (word == "start") {
            // Before the steps it counts from.
            ok = out.steps.empty() && out.events.empty() && static_cast<bool>(line >> out.firstFrame) &&
                 out.firstFrame >= 0 && out.firstFrame <= kMostFrames;
        } else if (word == "dt") {
            float dt = 0;
            int64_t count = 0;
            // The count is held against the room left under kMostFrames before the insert, so a
            // huge number in the file cannot make the list grow without limit. Comparing with the
            // difference also avoids overflow in a sum.
            ok = static_cast<bool>(line >> dt >> count) && dt >= 0 && dt <= 1 && count > 0 &&
                 count <= kMostFrames - static_cast<int64_t>(out.steps.size());
            if (ok) out.steps.insert(out.steps.end(), static_cast<size_t>(count), dt);
        } else if (word == "h") {
            int64_t frame = 0;
            std::string hex;
            uint64_t digest = 0;
            // A digest must belong to a frame already stepped and come later than the one before
            // it. The hex text has to be used up to its last character, so "12g" is refused.
            ok = static_cast<bool>(line >> frame >> hex) && frame >= out.firstFrame && frame < end &&
                 (out.digests.empty() || frame > out.digests.back().first) &&
                 std::from_chars(hex.data(), hex.data() + hex.size(), digest, 16).ptr ==
                     hex.data() + hex.size();
            if (ok) out.digests.emplace_back(frame, digest);
        } else if (word == "end") {
            int64_t frames = 0;
            // Every event comes before a step: one after the last would never be played.
            ok = static_cast<bool>(line >> frames) && frames == end &&
                 (out.events.empty() || out.events.back().frame < end);
            ended = ok;
        } else if (word == "p" || word == "k" || word == "c" || word == "a" || word == "r") {
            Event ev;
            // An event must be for a frame whose step has not been read yet, and may not go back
            // before the previous event. Equal frames are allowed, and such events keep their
            // order in the file.
            ok = static_cast<bool>(line >> ev.frame) && ev.frame >= end &&
                 (out.events.empty() || ev.frame >= out.events.back().frame);
            if (ok && word == "p") {
                std::string type;
                ev.kind = Event::Kind::Pointer;
                ok = static_cast<bool>(line >> type >> ev.pointer.pointerId >> ev.pointer.position.x >>
                                       ev.pointer.position.y) &&
                     (type == "D" || type == "G" || type == "U");
                // An unknown letter lands on Up here, but the line has already failed, so the
                // event is not kept.
                ev.pointer.type = type == "D"   ? PointerEvent::Type::Down
                                  : type == "G" ? PointerEvent::Type::Drag
                                                : PointerEvent::Type::Up;
            } else if (ok && word == "k") {
                int down = 0;
                ev.kind = Event::Kind::Key;
                ok = quoted(line, ev.key.key) && static_cast<bool>(line >> down);
                ev.key.down = down != 0;
            } else if (ok && word == "c") {
                ev.kind = Event::Kind::AdClosed;
            } else if (ok && word == "a") {
                int paused = 0;
                ev.kind = Event::Kind::AppPause;
                ok = static_cast<bool>(line >> paused);
                ev.paused = paused != 0;
            } else if (ok) {
                ev.kind = Event::Kind::Resize;
                ok = static_cast<bool>(line >> ev.size.x >> ev.size.y) && ev.size.x >= 1 && ev.size.y >= 1 &&
                     ev.size.x <= kLargestScreen && ev.size.y <= kLargestScreen;
            }
            if (ok) out.events.push_back(ev);
        } else {
            return fail("unknown line \"" + word + "\"");
        }
        if (!ok) return fail("a \"" + word + "\" line that cannot be read: " + text);
    }
    if (lineNumber == 0) return fail("empty");
    // A file cut off between two lines still has only readable lines, so the missing end line is
    // what gives it away.
    if (!ended) return fail("the recording ends early (no \"end\" line): it was cut short");
    // Without them a replay could not tell whether it plays on the build and the data it was made with.
    if (out.gameVersion.empty() || out.dataChecksum.empty())
        return fail("no \"game\" or no \"data\" line: the build and the data it was made with are unknown");
    return true;
}

}  // namespace rg
