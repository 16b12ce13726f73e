/*
 * Builds one up-and-down cycle whose two moves cancel out, so repeating it does not drift.
 */
#include "Classes/BobMotion.h"

#include "engine/action/Actions.h"

engine::ActionInterval* BobMotion::create()
{
    return engine::Sequence::create(engine::MoveBy::create(0.9f, {0, 10}), engine::MoveBy::create(0.9f, {0, -10}));
}
