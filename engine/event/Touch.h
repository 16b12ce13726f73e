#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, kept by the event dispatcher from its beginning to its end.
// Locations are world points of the design resolution.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    // The location of the touch event before the latest one.
    const Vec2& getPreviousLocation() const { return _previous; }
    // Where the touch began.
    const Vec2& getStartLocation() const { return _start; }
    // The movement since the previous touch event.
    Vec2 getDelta() const { return _location - _previous; }
    // A listener asked before has claimed this touch (its began returned true), other than one only
    // watching: a listener low in the asking order can tell a touch nobody answered from one that
    // something above answered without swallowing it.
    bool isClaimed() const { return _claimed; }

private:
    friend class EventDispatcher;
    void moveTo(const Vec2& location)
    {
        _previous = _location;
        _location = location;
    }

    int _id;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
    bool _claimed = false;
};

} // namespace engine
