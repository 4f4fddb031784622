#pragma once
#include <string>

namespace rg {

// A sound by key with its length in seconds (the front end decides how it sounds).
struct AudioClip {
    std::string key;
    float length = 0;
};

}  // namespace rg
