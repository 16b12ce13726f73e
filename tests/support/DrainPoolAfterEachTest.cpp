// In the program the frame loop drains the deferred-release pool every frame; a test that
// creates objects without running frames would otherwise leave them to the end of the process.
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::instance().drain(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return true;
}();

} // namespace
