#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace rg {

// Every skeleton the game knows, by name. Filled from data/skeletons.json:
//
//   {
//     "skeletons": {
//       "SpiderCreep": {
//         "defaultMix": 0.1,                                   optional, seconds, >= 0
//         "mixes": [{"from": "Move", "to": "Attack", "duration": 0.2}],   optional
//         "skins": ["default", "red"],                         optional
//         "points": {"foot": [0.4, -0.3]},                     optional, local offsets
//         "animations": {
//           "Move": {"duration": 0.8, "events": [{"name": "SoundFoot1", "time": 0.2}]},
//           "Attack": {"duration": 0.6, "events": [{"name": "Attack", "time": 0.35, "int": 1}]}
//         }
//       }
//     }
//   }
//
// An event may carry "int", "float" and "string" payloads. Every key is checked; a file with any error
// is refused whole and each problem is reported as "file:line: field: what is wrong".
class SkeletonLibrary {
public:
    // Reads a skeleton file and adds (or replaces, by name) its skeletons. Returns the errors; when there
    // is any, nothing of the file is taken.
    std::vector<std::string> LoadFile(const std::string& path);
    std::vector<std::string> LoadText(std::string_view text, std::string_view fileName);
    // Checks a skeleton file without taking anything: the errors, and the skeletons when there are none.
    static std::vector<std::string> Parse(std::string_view text, std::string_view fileName,
                                          std::vector<SkeletonData>& out);

    // Adds or replaces a skeleton defined in code.
    std::shared_ptr<const SkeletonData> Add(SkeletonData data);
    std::shared_ptr<const SkeletonData> Find(std::string_view name) const;
    std::vector<std::string> names() const;
    size_t size() const { return skeletons_.size(); }
    void Clear() { skeletons_.clear(); }

private:
    // Shared so that a skeleton in use outlives a reload of the library.
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

}  // namespace rg
