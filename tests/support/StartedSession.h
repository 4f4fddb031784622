#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "platform/store/MemoryStore.h"

namespace rgtest {

// A whole game on the shipped data, started on a save holding these values (as the app starts it).
inline std::unique_ptr<rg::GameSession> StartOn(std::vector<std::pair<const char*, int>> saved) {
    rg::GameSession::Options o;
    o.dataDir = std::string(RG_SOURCE_DIR) + "/data";
    auto store = std::make_unique<rg::MemoryStore>();
    for (auto [key, value] : saved)
        store->SetInt(key, value);
    o.store = std::move(store);
    std::vector<std::string> errors;
    auto session = rg::GameSession::Create(std::move(o), errors);
    EXPECT_TRUE(session) << (errors.empty() ? "" : errors.front());
    if (session) session->Start();
    return session;
}

}  // namespace rgtest
