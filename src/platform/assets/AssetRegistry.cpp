/*
 * Stores templates and texts in maps by name and hands out pointers into them, null for an unknown
 * name. Keyed assets go through a queue instead: LoadAsync records a request, and Update finishes
 * it once its frame has come. The caller polls the shared AssetLoad, which outlives its place in
 * the queue.
 */
#include "platform/assets/AssetRegistry.h"

#include <algorithm>

namespace rg {

namespace {
void Put(std::map<std::string, std::unique_ptr<Template>>& map, Template tmpl) {
    // The name is copied first because the move below empties tmpl. Adding a name again destroys
    // the earlier Template, so pointers already handed out for it become invalid.
    std::string name = tmpl.name;
    map[name] = std::make_unique<Template>(std::move(tmpl));
}
const Template* Get(const std::map<std::string, std::unique_ptr<Template>>& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}
}  // namespace

void AssetRegistry::AddTemplate(Template tmpl) {
    Put(templates_, std::move(tmpl));
}
const Template* AssetRegistry::FindTemplate(const std::string& name) const {
    return Get(templates_, name);
}
void AssetRegistry::AddResource(Template tmpl) {
    Put(resources_, std::move(tmpl));
}
void AssetRegistry::AddTextResource(const std::string& name, std::string text) {
    texts_[name] = std::move(text);
}
const Template* AssetRegistry::LoadResource(const std::string& name) const {
    return Get(resources_, name);
}
const std::string* AssetRegistry::LoadTextResource(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : &it->second;
}
void AssetRegistry::AddKeyed(const std::string& key, Template tmpl) {
    // An unnamed template takes its key as its name; one with a name keeps it but is still found
    // only by key.
    tmpl.name = tmpl.name.empty() ? key : tmpl.name;
    keyed_[key] = std::make_unique<Template>(std::move(tmpl));
}

std::shared_ptr<AssetLoad> AssetRegistry::LoadAsync(const std::string& key) {
    auto load = std::make_shared<AssetLoad>();
    load->key = key;
    // Counted from the last frame passed to Update: a request made at frame 100 with latency 3
    // completes in Update(103).
    load->readyFrame = frame_ + latencyFrames_;
    pending_.push_back(load);
    return load;
}

void AssetRegistry::Update(int64_t frame) {
    frame_ = frame;
    for (auto& load : pending_) {
        if (load->readyFrame > frame) continue;
        // The key is looked up now, not at the request, so an asset added in between is still
        // found. An unknown key also ends as done, with a null result, so callers must check
        // result as well as isDone.
        load->result = Get(keyed_, load->key);
        if (!load->result) load->error = "no asset has the key \"" + load->key + "\"";
        load->progress = 1;
        load->isDone = true;
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](auto& l) { return l->isDone; }),
                   pending_.end());
}

}  // namespace rg
