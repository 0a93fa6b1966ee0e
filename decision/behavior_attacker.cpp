// The attacker build beams every player to the same place just behind the centre spot.
#include "decision/behavior.h"

std::string Behavior::BeamCommand(const std::string&) { return "(beam -0.18 0.0 0)"; }
