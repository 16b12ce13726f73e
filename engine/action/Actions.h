#pragma once

// Every action and easing in one include.
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/CardinalSplineActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Easing.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/timing/Action.h"
