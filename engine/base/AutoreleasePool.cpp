/*
 * Lists objects that are owed a release; one added twice is released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    _objects.push_back(object);
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> objects;
    // Emptied before the loop, because a release that leads to add would otherwise grow the vector
    // being walked.
    objects.swap(_objects);
    for (Ref* object : objects)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
