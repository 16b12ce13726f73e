#include "engine/runtime/RuntimeState.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& restorers()
{
    // Made on first use: the variables register during static initialisation, in any order.
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void RuntimeState::add(std::function<void()> restore)
{
    restorers().push_back(std::move(restore));
}

void RuntimeState::restoreAll()
{
    for (const std::function<void()>& restore : restorers())
        restore();
}

} // namespace engine
