// The screen as the sea's rules measure it: the design area of
// gex::Form::_baseSize (960 x 540 points from the launch on, origin at the
// bottom left), read here for every rule that needs the screen's edges or
// its middle.
#pragma once

#include "engine/base/Types.h"
#include "gex/Geometry.h"

/// The whole design area, from the origin.
engine::Rect designRect();
/// Its middle (480, 270): where the vortex turns and the side cannons aim.
engine::Vec2 designCentre();
/// The design area as a quad, corners in order around it. One quad, kept and
/// refreshed at each call, so the rules that test against the screen for
/// every birth or catch allocate nothing.
const gex::Quad& designQuad();
/// The corners of `r` in order around it.
gex::Quad rectQuad(const engine::Rect& r);
