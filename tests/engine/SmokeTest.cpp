/*
 * Steps one runtime through a single 0.016 frame, expecting nothing more.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.h"
TEST(Smoke, Runs) { engine::Runtime rt; rt.Frame(0.016f); }
