/*
 * Smoke check that a world builds, steps once and keeps an object's name.
 */
#include <gtest/gtest.h>

#include "platform/world/World.h"

using namespace rg;

TEST(WorldSmoke, Builds) {
    World world;
    GameObject* o = world.CreateObject("a");
    world.Step(1.0f / 60);
    EXPECT_EQ(o->name(), "a");
}
