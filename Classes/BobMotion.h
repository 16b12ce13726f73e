#pragma once

namespace engine {
class ActionInterval;
}

// The slow float of the title pieces (the loading screen's foods, the home screen's logo): 10 points
// up in 0.9 s and back down in 0.9 s; repeated forever by the screens.
class BobMotion {
public:
    static engine::ActionInterval* create();
};
