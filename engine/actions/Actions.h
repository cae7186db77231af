// Every action kind in one include, for code that builds actions of many kinds.
#pragma once

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionProgress.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionTargets.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Action.h"
