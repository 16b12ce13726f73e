#pragma once

// Every action and easing in one include.
#include "Action.h"
#include "ActionEase.h"
#include "ActionInstant.h"
#include "ActionInterval.h"
#include "CardinalSplineActions.h"
#include "CompositeActions.h"
#include "Easing.h"
#include "FadeActions.h"
#include "MoveActions.h"
#include "RotateActions.h"
#include "ScaleActions.h"
