// Every test runs in a runtime of its own: the engine's services, the game's single objects and its
// registered process-wide variables start as the program started, whatever ran before and in
// whatever order, and the runtime's end releases what the test left (its scenes, nodes and deferred
// releases). A test that adds process-wide state registers it with engine::RuntimeState or keeps
// it in a Runtime::single object, beside the state itself.
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshRuntimePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { _runtime = std::make_unique<engine::Runtime>(); }
    void OnTestEnd(const testing::TestInfo&) override { _runtime.reset(); }

    std::unique_ptr<engine::Runtime> _runtime;
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntimePerTest);
    return true;
}();

} // namespace
