#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AsyncOperation.h"
#include "platform/world/Template.h"

namespace rg {

// An asset requested by key; completes on a later frame.
struct AssetLoad : AsyncOperation {
    std::string key;
    const Template* result = nullptr;
    std::string error;  // set when no asset has the key
    int64_t readyFrame = 0;
};

// Templates and resources by name, text resources, and assets loaded asynchronously by key.
class AssetRegistry {
public:
    void AddTemplate(Template tmpl);
    const Template* FindTemplate(const std::string& name) const;

    // The resources by name: a template or a text, loaded at once.
    void AddResource(Template tmpl);
    void AddTextResource(const std::string& name, std::string text);
    const Template* LoadResource(const std::string& name) const;
    const std::string* LoadTextResource(const std::string& name) const;

    // Assets addressed by key, loaded asynchronously: the load completes `latencyFrames` frames later.
    void AddKeyed(const std::string& key, Template tmpl);
    std::shared_ptr<AssetLoad> LoadAsync(const std::string& key);
    void SetLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }

    void Update(int64_t frame);  // called by the world each frame

private:
    std::map<std::string, std::unique_ptr<Template>> templates_, resources_, keyed_;
    std::map<std::string, std::string> texts_;
    std::vector<std::shared_ptr<AssetLoad>> pending_;
    int latencyFrames_ = 1;
    int64_t frame_ = 0;
};

}  // namespace rg
