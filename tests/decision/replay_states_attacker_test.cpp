// The attacker build over recorded games: it never kicks off with a fly-ball kick.
#include "replay_states.h"

namespace {

TEST(ReplayStatesAttackerTest, AttackerBuildNeverReachesTheFlyBallKicks) {
  replay::ExpectOnlyAllowedStates(replay::Without(replay::kAllStates, {49, 50}));
}

}  // namespace
