#pragma once
#include <functional>
#include <string>

namespace rg {

class GameObject;
class World;

// A named recipe for a GameObject tree (a prefab). `build` makes the tree inside the world's
// construction scope, so no hook runs until the whole tree exists; Instantiate then activates it.
struct Template {
    std::string name;
    std::function<GameObject*(World&)> build;
};

}  // namespace rg
