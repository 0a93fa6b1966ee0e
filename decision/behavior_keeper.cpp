// The keeper build beams like the full build: each player to its kick-off place.
#include "decision/behavior.h"

std::string Behavior::BeamCommand(const std::string& playMode) {
  return KickOffTableBeam(playMode);
}
