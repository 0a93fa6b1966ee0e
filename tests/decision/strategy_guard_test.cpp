// Guarding a point, keeping a distance from the ball and breaking a contested ball.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/decision/strategy_situation.h"

namespace {

// Strategy reads and writes process-wide tactic values such as findMoveGuidePoint, randomAngle,
// chooseTargetAngle and Walk's step. Each test starts from their reset values, but within a test
// they carry over from one call to the next.
class StrategyGuardTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTacticsForTesting(); }

  // This player at the field origin facing +x, the ball 1 m ahead at bearing 15.
  static Situation AtOrigin() {
    Situation situation;
    situation.StandAt(0, 0, 0).BallAhead(1, 15);
    return situation;
  }
};

// SetStep runs once and findMoveGuidePoint is never cleared, so the rows run as one sequence and
// each depends on the one before. Arrival within 0.3 m only sets the turn to the ball's 15 degrees
// and keeps the earlier forward and side values. Once the player has left at 0.4, it walks on at
// 0.3. The forward distance is the point's distance minus 0.18 (0.45 gives 0.27). The last arrival
// keeps the 0.12 walked just before.
TEST_F(StrategyGuardTest, ArrivalHoldsUntilThePointIsMoreThanFourTenthsAway) {
  struct Decision {
    float pointAhead;  // metres
    int state;
    bool atPoint;
    StepCommand step;
  };
  const Decision decisions[] = {
      {0.2f, 8, true, {7, 8, 15}},      // arrived: face the ball
      {0.3f, 8, true, {7, 8, 15}},      // still counts as at the point
      {0.4f, 9, false, {0.22f, 0, 0}},  // compared in double: 0.4 in single precision is more
      {0.3f, 9, false, {0.12f, 0, 0}},  // walking on until within 0.25 m
      {0.2f, 8, true, {0.12f, 0, 15}}, {0.45f, 9, false, {0.27f, 0, 0}},
  };
  SetStep({7, 8, 9});
  for (const Decision& d : decisions) {
    SCOPED_TRACE(d.pointAhead);
    Strategy s = AtOrigin().Make();
    EXPECT_EQ(s.MoveBackProtectStrategy(d.pointAhead, 0), d.state);
    EXPECT_EQ(findMoveGuidePoint, d.atPoint);
    ExpectStep(d.step);
  }
}

// The keeper state 43 needs the ball to stop beyond x = -15; -15.0 itself gives 8. A teammate
// heard at (-14, 0) is nearer to the goal. It blocks the state on a fresh arrival, but not for a
// player already holding the point. Every row ends with findMoveGuidePoint set.
TEST_F(StrategyGuardTest, KeeperCatchesABallAboutToCrossTheGoalLine) {
  struct Case {
    const char* what;
    bool atPointBefore;
    float pointAhead;  // metres
    bool teammateNearerToGoal;
    float ballStopsAt;  // metres, field x
    int state;
  };
  const Case cases[] = {
      {"arrived, nearest to the goal", false, 0.1f, false, -15.2f, 43},
      {"arrived, a teammate nearer to the goal", false, 0.1f, true, -15.2f, 8},
      {"holding, a teammate nearer to the goal", true, 0.3f, true, -15.2f, 43},
      {"ball stops on the goal line", false, 0.1f, false, -15.0f, 8},
      {"holding, ball stops in the field", true, 0.3f, false, -14.9f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    findMoveGuidePoint = c.atPointBefore;
    Situation situation = AtOrigin();
    if (c.teammateNearerToGoal) {
      situation.Hear("2", -14, 0);
    }
    Strategy s = situation.Make();
    s.mWorldModel.mBall.mStopLocation.mX = c.ballStopsAt;
    EXPECT_EQ(s.MoveBackProtectStrategy(c.pointAhead, 0), c.state);
    EXPECT_TRUE(findMoveGuidePoint);
  }
}

// A point in front is walked to facing it, at its distance minus 0.21 (3 gives 2.79). A point
// behind gives state 47 and a backward walk of -(3 + 0.21), with the turn being the bearing less
// 180 on its side: 170 gives -10, -170 gives 10 and 100 gives -80. Facing +y, the point at (0, -3)
// lies straight behind, so the turn is 0.
TEST_F(StrategyGuardTest, WalkToThePointFacingItOrBackingIntoIt) {
  struct Case {
    const char* what;
    float heading;  // degrees
    FlagLocation point;
    int state;
    float turn;  // degrees, randomAngle and the commanded turn
    float forward;
  };
  // These place each point 3 m away at the bearing the row names.
  const float r = 3.0f;
  const float c170 = std::cos(170 * 3.1415926f / 180);
  const float s170 = std::sin(170 * 3.1415926f / 180);
  const float c100 = std::cos(100 * 3.1415926f / 180);
  const float s100 = std::sin(100 * 3.1415926f / 180);
  const Case cases[] = {
      {"ahead", 0, {3, 0, 0}, 9, 0, 2.79f},
      {"straight to the left", 0, {0, 3, 0}, 9, 90, 2.79f},
      {"behind at bearing 170", 0, {r * c170, r * s170, 0}, 47, -10, -3.21f},
      {"behind at bearing -170", 0, {r * c170, -r * s170, 0}, 47, 10, -3.21f},
      {"behind at bearing 100", 0, {r * c100, r * s100, 0}, 47, -80, -3.21f},
      {"behind when facing +y", 90, {0, -3, 0}, 47, 0, -3.21f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 33 is not a turn in any row, so the check shows randomAngle is overwritten.
    randomAngle = 33;
    Situation situation;
    Strategy s = situation.StandAt(0, 0, c.heading).Make();
    EXPECT_EQ(s.MoveBackProtectStrategy(c.point.mX, c.point.mY), c.state);
    EXPECT_NEAR(randomAngle, c.turn, 1e-3);
    EXPECT_NEAR(Walk::rotateAngle, c.turn, 1e-3);
    EXPECT_NEAR(Walk::X_Distance, c.forward, 1e-5);
    EXPECT_EQ(chooseTargetAngle, 4);
    EXPECT_FALSE(findMoveGuidePoint);
  }
}

// A teammate 0.5 m away at bearing -20 makes the player step 0.06 m to +y, and one at bearing 20
// makes it step to -y, with no forward step and no turn. At 0.8 m the teammate is ignored and the
// normal 2.79 m walk to the point at 3 m follows.
TEST_F(StrategyGuardTest, StepsAsideFromATeammateInTheWay) {
  struct Case {
    float distance;  // metres to the teammate
    float bearing;   // degrees
    int state;
    StepCommand step;
  };
  const Case cases[] = {
      {0.5f, -20, 9, {0, 0.06f, 0}},
      {0.5f, 20, 9, {0, -0.06f, 0}},
      {0.8f, 20, 9, {2.79f, 0, 0}},  // too far off to be in the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearing);
    randomAngle = 33;
    SetStep({7, 8, 9});
    const float a = c.bearing * 3.1415926f / 180;
    Situation situation = AtOrigin();
    Strategy s = situation.See("7", c.distance * std::cos(a), c.distance * std::sin(a)).Make();
    EXPECT_EQ(s.MoveBackProtectStrategy(3, 0), c.state);
    ExpectStep(c.step);
    EXPECT_EQ(chooseTargetAngle, 4);
    // randomAngle keeps its 33 only when the player steps aside; the walk in the other row writes
    // it.
    if (c.distance < 0.7f) {
      EXPECT_FLOAT_EQ(randomAngle, 33);
    }
  }
}

// The rows give ball distances of 3, 2 and 4 from the three teammates, and the smallest, 2, is
// returned. With no teammate heard the result is 0.
TEST_F(StrategyGuardTest, ReferenceDistanceIsTheNearestHeardTeammatesBallDistance) {
  WorldModel world;
  world.mBall.mGlobal = FlagLocation{2, 3, 0};
  EXPECT_EQ(NearestHeardBallDistance(world), 0.0f);

  world.mFriendGlobalMap["9"].mLocation = FlagLocation{2, 6, 0};
  world.mFriendGlobalMap["10"].mLocation = FlagLocation{4, 3, 0};
  world.mFriendGlobalMap["3"].mLocation = FlagLocation{-2, 3, 0};
  EXPECT_FLOAT_EQ(NearestHeardBallDistance(world), 2.0f);

  // The ball position is snapped first, as in the nearest-player queries.
  world.mFriendGlobalMap.clear();
  world.mBall.mGlobal = FlagLocation{0.005f, 3, 0};
  world.mFriendGlobalMap["4"].mLocation = FlagLocation{0, 3.5f, 0};
  // Unsnapped, the distance would be about 0.500025, outside the 1e-7 tolerance. Only a ball x
  // snapped to 0 gives 0.5.
  EXPECT_NEAR(NearestHeardBallDistance(world), 0.5f, 1e-7);
}

// State 33 leaves the step untouched. In these rows the player holds from 0.44 m nearer to 0.4 m
// farther than the nearest heard teammate, and walks at 0.5 m nearer. With nobody heard, 0.4 m
// holds and 1 m walks. At bearing 60 the player only turns (34). At bearing 30 it walks with its
// sideways offset, 2 sin 30 = 1.0.
TEST_F(StrategyGuardTest, DistanceKeepingStopsInsideTheBand) {
  struct Case {
    const char* what;
    float ballDistance;    // metres, straight ahead unless bearing is set
    float bearing;         // degrees
    float teammateToBall;  // metres; negative: nobody heard
    int state;
    StepCommand step;
  };
  const Case cases[] = {
      {"as far as the nearest", 1, 0, 1.0f, 33, {7, 8, 9}},
      {"0.44 nearer", 1, 0, 0.56f, 33, {7, 8, 9}},
      {"0.4 farther", 1, 0, 1.4f, 33, {7, 8, 9}},
      {"0.5 nearer", 1, 0, 0.5f, 9, {0.5f, 0, 0}},
      {"nobody heard, at the ball", 0.4f, 0, -1, 33, {7, 8, 9}},
      {"nobody heard, 1 m away", 1, 0, -1, 9, {0.5f, 0, 0}},
      {"2 m at bearing 60", 2, 60, 0.2f, 34, {7, 8, 60}},
      {"2 m at bearing 30", 2, 30, 0.2f, 9, {0.3f, 1.0f, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStep({7, 8, 9});
    Situation situation;
    situation.BallAhead(c.ballDistance, c.bearing);
    // The ball's field position comes from the player's pose. This probe reads it, so the teammate
    // is heard exactly teammateToBall from the ball.
    Strategy probe = situation.Make();
    if (c.teammateToBall >= 0) {
      const FlagLocation ball = probe.mWorldModel.mBall.mGlobal;
      situation.Hear("7", ball.mX + c.teammateToBall, ball.mY);
    }
    Strategy s = situation.Make();
    EXPECT_EQ(s.KeepDistanceStrategy(), c.state);
    ExpectStep(c.step);
  }
}

// BreakBallStrategy answers 8 in every row. The ball is marked only at 0.2 m and bearing 5;
// bearing 12 or a distance of 0.25 leaves the earlier mark. Near rows set turn mode 2 and a 0.09 m
// step, keeping y and the turn. The far ball gives mode 0 and a walk of 1.8 m at 40 degrees.
TEST_F(StrategyGuardTest, BreakBallMarksABallRightAheadAndStands) {
  struct Case {
    float distance;
    float bearing;
    bool marks;
    int turnMode;
    StepCommand step;
  };
  const Case cases[] = {
      {0.2f, 5, true, 2, {0.09f, 8, 9}},
      {0.2f, 12, false, 2, {0.09f, 8, 9}},
      {0.25f, 0, false, 2, {0.09f, 8, 9}},
      {2.0f, 40, false, 0, {1.8f, 0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.bearing);
    chooseTargetAngle = 4;
    kickToBallLocation = FlagLocation{7, 7, 7};
    SetStep({7, 8, 9});
    Situation situation;
    Strategy s = situation.BallAhead(c.distance, c.bearing).Make();
    EXPECT_EQ(s.BreakBallStrategy(), 8);
    EXPECT_EQ(chooseTargetAngle, c.turnMode);
    ExpectStep(c.step);
    const FlagLocation ball = s.mWorldModel.mBall.mGlobal;
    EXPECT_FLOAT_EQ(kickToBallLocation.mX, c.marks ? ball.mX : 7);
    EXPECT_FLOAT_EQ(kickToBallLocation.mY, c.marks ? ball.mY : 7);
    EXPECT_FLOAT_EQ(kickToBallLocation.mZ, 7);  // z is never written
  }
}

// In these rows the answer is true only when this player is the nearest and is tilted to -0.9.
// With a teammate seen at (-3.9, 0) it is false even when tilted.
TEST_F(StrategyGuardTest, NearestPlayerDownTest) {
  struct Case {
    bool nearest;
    float forwardUp;  // torso orientation R[2][0]
    bool down;
  };
  const Case cases[] = {{true, -0.9f, true}, {true, 0, false}, {false, -0.9f, false}};
  for (const Case& c : cases) {
    Situation situation;
    situation.Tilt(c.forwardUp, 0);
    if (!c.nearest) {
      situation.See("7", -3.9f, 0);
    }
    Strategy s = situation.Make();
    EXPECT_EQ(s.JudgeNearstBallAgentIsStumble(), c.down) << c.nearest << ", " << c.forwardUp;
  }
}

}  // namespace
