// Re-localisation from the corner flags of one end line: after a position jump the gyro
// heading is no longer trusted, so it is rebuilt from still-head sightings of two flags.
#pragma once

#include "model/player.h"
#include "model/worldmodel.h"

// Triangulates the field position from the still-head sightings of the two corner flags
// of one end line and, when the stance is stable and the chosen flag lies well below the
// camera, writes the heading derived from it into player's shared torso orientation as a
// pure yaw. The position itself is not kept.
void GetLocationWithoutGYR(WorldModel wm, Player& player);
