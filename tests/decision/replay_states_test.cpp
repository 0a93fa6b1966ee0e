// The full build over recorded games: every state it reaches is one of the driver's.
#include "replay_states.h"

namespace {

TEST(ReplayStatesTest, FullBuildReachesOnlyItsStates) {
  replay::ExpectOnlyAllowedStates(replay::kAllStates);
}

}  // namespace
