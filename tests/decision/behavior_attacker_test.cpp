// The attacker build's beam: every player to the same place just behind the centre spot.
#include <gtest/gtest.h>

#include <string>

#include "decision/behavior.h"
#include "tests/decision/decision_state.h"

namespace {

using AttackerBehavior = DriverTest;

TEST_F(AttackerBehavior, EveryNumberBeamsBehindTheCentreSpotInEveryMode) {
  struct Case {
    const char* unum;
    const char* side;
    const char* mode;
  };
  // The cases mix both sides, several play modes, and numbers that are out of range or not numbers
  // at all; none of these may change the beam.
  const Case cases[] = {
      {"9", "left", "BeforeKickOff"}, {"9", "right", "Goal_Left"}, {"1", "left", "BeforeKickOff"},
      {"11", "right", "Goal_Right"},  {"12", "left", "BeforeKickOff"}, {"abc", "left", "PlayOn"},
      {"", "right", "BeforeKickOff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unum) + " " + c.side + " " + c.mode);
    Fresh();
    BASIC::Unum = c.unum;
    BASIC::TeamSide = c.side;
    world.mPlayMode = c.mode;
    // The same beam must come both from the direct query and from a driver cycle entered in state
    // 0 at counter 1, the beam's first cycle.
    EXPECT_EQ(Behavior::BeamCommand(c.mode), "(beam -0.18 0.0 0)");
    Enter(0, 1);
    EXPECT_EQ(Cycle(), "(beam -0.18 0.0 0)");
  }
}

}  // namespace
