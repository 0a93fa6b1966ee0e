// The keeper build over recorded games: it never turns on the spot, circles the ball or
// kicks.
#include "replay_states.h"

namespace {

TEST(ReplayStatesKeeperTest, KeeperBuildReachesOnlyItsStates) {
  replay::ExpectOnlyAllowedStates(replay::Without(replay::kAllStates, {34, 35, 41, 49, 50}));
}

}  // namespace
