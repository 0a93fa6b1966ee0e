// Walk commands: the step command each operation leaves and the state it returns, the
// approach to a torso-frame target, and the per-cycle walk turn.
#include <gtest/gtest.h>

#include <functional>

#include "tests/decision/strategy_situation.h"

namespace {

// Written into the command before each call, so a value the call must leave alone shows.
constexpr StepCommand kUntouched{7.0f, 8.0f, 9.0f};

// Each test starts from ResetTacticsForTesting, and each case uses the default Situation: the
// torso at (-5, 0) facing +x with the ball at (-4, 0).
class StrategyWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTacticsForTesting(); }

  // One call under test: its label for the failure trace, the call itself, the ball distance to
  // force on the player, and the state and step command it must leave.
  struct Case {
    const char* call;
    std::function<int(Strategy&)> run;
    float ballDistance;  // metres; only the WalkThenRotate family reads it
    int state;
    StepCommand after;
  };

  // The ball distance overwrites what Make derived, and kUntouched goes into the command right
  // before the call. An expected 7, 8 or 9 therefore means that component was left alone.
  void Check(const Case& c) {
    SCOPED_TRACE(c.call);
    Strategy s = Situation().Make();
    s.mPlayer.mBallToPart.mBallDistance = c.ballDistance;
    SetStep(kUntouched);
    EXPECT_EQ(c.run(s), c.state);
    ExpectStep(c.after);
  }
};

// One argument writes only the turn. A forward step also clears the side step to 0, a side step
// sets it, and a fourth argument changes nothing in the command. Every form returns 9.
TEST_F(StrategyWalkTest, WalkToPointWritesOnlyWhatItNames) {
  const Case cases[] = {
      {"WalkToPoint(12)", [](Strategy& s) { return s.WalkToPoint(12); }, 1, 9, {7, 8, 12}},
      {"WalkToPoint(12, 0.4)",
       [](Strategy& s) { return s.WalkToPoint(12, 0.4f); },
       1,
       9,
       {0.4f, 0, 12}},
      {"WalkToPoint(12, 0.4, -0.1)",
       [](Strategy& s) { return s.WalkToPoint(12, 0.4f, -0.1f); },
       1,
       9,
       {0.4f, -0.1f, 12}},
      {"WalkToPoint(12, 0.4, -0.1, 30)",
       [](Strategy& s) { return s.WalkToPoint(12, 0.4f, -0.1f, 30); },
       1,
       9,
       {0.4f, -0.1f, 12}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// With three arguments, a turn beyond 45 degrees returns 34 and writes only the turn; 45 still
// walks, but -45.000004 turns. Otherwise it returns 9 and writes everything. A side step above
// 0.05 caps the forward step at ±0.3 (1 gives 0.3, -0.45 gives -0.3), while 0.04 keeps forward at
// 1. A fourth argument replaces the 45 limit (with 15, a turn of 20 turns and 14 walks). The one-
// and two-argument forms turn at 15 but walk at 14.
TEST_F(StrategyWalkTest, RotateThenWalkTurnsOnTheSpotBeyondItsScale) {
  const Case cases[] = {
      {"(50, 1, 0.2)",
       [](Strategy& s) { return s.RotateThenWalk(50, 1, 0.2f); },
       1,
       34,
       {7, 8, 50}},
      {"(10, 1, 0.2)",
       [](Strategy& s) { return s.RotateThenWalk(10, 1, 0.2f); },
       1,
       9,
       {0.3f, 0.2f, 10}},
      {"(10, 1, 0.04)",
       [](Strategy& s) { return s.RotateThenWalk(10, 1, 0.04f); },
       1,
       9,
       {1, 0.04f, 10}},
      {"(10, -0.45, 0.2)",
       [](Strategy& s) { return s.RotateThenWalk(10, -0.45f, 0.2f); },
       1,
       9,
       {-0.3f, 0.2f, 10}},
      // The side step is compared in double: 0.05 in single precision lies above 0.05.
      {"(10, 1, 0.05f)",
       [](Strategy& s) { return s.RotateThenWalk(10, 1, 0.05f); },
       1,
       9,
       {0.3f, 0.05f, 10}},
      {"(45, 1, 0)", [](Strategy& s) { return s.RotateThenWalk(45, 1, 0); }, 1, 9, {1, 0, 45}},
      {"(-45.000004, 1, 0)",
       [](Strategy& s) { return s.RotateThenWalk(-45.000004f, 1, 0); },
       1,
       34,
       {7, 8, -45.000004f}},
      {"(20, 1, 0.2, 15)",
       [](Strategy& s) { return s.RotateThenWalk(20, 1, 0.2f, 15); },
       1,
       34,
       {7, 8, 20}},
      {"(14, 1, 0.2, 15)",
       [](Strategy& s) { return s.RotateThenWalk(14, 1, 0.2f, 15); },
       1,
       9,
       {0.3f, 0.2f, 14}},
      {"(14)", [](Strategy& s) { return s.RotateThenWalk(14); }, 1, 9, {7, 8, 14}},
      {"(-15)", [](Strategy& s) { return s.RotateThenWalk(-15); }, 1, 34, {7, 8, -15}},
      // The two-argument form writes its step before it decides.
      {"(15, 0.5)", [](Strategy& s) { return s.RotateThenWalk(15, 0.5f); }, 1, 34, {0.5f, 0, 15}},
      {"(14, 0.5)", [](Strategy& s) { return s.RotateThenWalk(14, 0.5f); }, 1, 9, {0.5f, 0, 14}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

TEST_F(StrategyWalkTest, WalkThenRotateTurnsOnTheSpotOnlyWithTheBallAtTheFeet) {
  const Case cases[] = {
      {"(15) at the ball", [](Strategy& s) { return s.WalkThenRotate(15); }, 0.04f, 34, {7, 8, 15}},
      {"(15) 0.05 m off", [](Strategy& s) { return s.WalkThenRotate(15); }, 0.05f, 9, {7, 8, 15}},
      {"(14) at the ball", [](Strategy& s) { return s.WalkThenRotate(14); }, 0.04f, 9, {7, 8, 14}},
      {"(15, 0.5) at the ball",
       [](Strategy& s) { return s.WalkThenRotate(15, 0.5f); },
       0.04f,
       34,
       {0.5f, 0, 15}},
      {"(15, 0.5) away",
       [](Strategy& s) { return s.WalkThenRotate(15, 0.5f); },
       1,
       9,
       {0.5f, 0, 15}},
      {"(50, 1, 0.2) at the ball",
       [](Strategy& s) { return s.WalkThenRotate(50, 1, 0.2f); },
       0.04f,
       34,
       {7, 8, 50}},
      {"(50, 1, 0.2) away",
       [](Strategy& s) { return s.WalkThenRotate(50, 1, 0.2f); },
       1,
       9,
       {0.3f, 0.2f, 50}},
      {"(45, 1, 0.2) at the ball",
       [](Strategy& s) { return s.WalkThenRotate(45, 1, 0.2f); },
       0.04f,
       9,
       {0.3f, 0.2f, 45}},
      {"(20, 1, 0.2, 15) at the ball",
       [](Strategy& s) { return s.WalkThenRotate(20, 1, 0.2f, 15); },
       0.04f,
       34,
       {7, 8, 20}},
      {"(20, 1, 0.04, 15) away",
       [](Strategy& s) { return s.WalkThenRotate(20, 1, 0.04f, 15); },
       1,
       9,
       {1, 0.04f, 20}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// The state is 47 whenever the forward argument is negative, and 9 otherwise. The distance is
// taken from the forward and side arguments. In the straight approach the side step is 0 and
// forward is that distance, signed like the forward argument, less 0.21: 0.55 gives 0.34, 2 gives
// 1.79, 5 gives 4.79 and -3 gives -3.21.
TEST_F(StrategyWalkTest, WalkToPointCanBackStopsShortAndBacksToPointsBehind) {
  // Strictly inside 0.5 to 2 m, the straight approach is capped at ±0.38 (1 gives 0.38, -0.8 gives
  // -0.38). Closer than 0.5 m, or with a turn of 20 inside that band, forward is the forward
  // argument less 0.18 (1 gives 0.82, 0.3 gives 0.12, -0.3 gives -0.48), and the side argument
  // passes through.
  const Case cases[] = {
      // Facing the target, between 0.5 and 2 m: no side step, at most 0.38 forward.
      {"(0, 1, 0)", [](Strategy& s) { return s.WalkToPointCanBack(0, 1, 0); }, 1, 9, {0.38f, 0, 0}},
      {"(11, 1, 0.2)",
       [](Strategy& s) { return s.WalkToPointCanBack(11, 1, 0.2f); },
       1,
       9,
       {0.38f, 0, 11}},
      {"(0, -0.8, 0)",
       [](Strategy& s) { return s.WalkToPointCanBack(0, -0.8f, 0); },
       1,
       47,
       {-0.38f, 0, 0}},
      {"(0, 0.55, 0)",
       [](Strategy& s) { return s.WalkToPointCanBack(0, 0.55f, 0); },
       1,
       9,
       {0.34f, 0, 0}},
      // Close by, or still turning: the sideways offset becomes the side step.
      {"(0, 0.3, 0.1)",
       [](Strategy& s) { return s.WalkToPointCanBack(0, 0.3f, 0.1f); },
       1,
       9,
       {0.12f, 0.1f, 0}},
      {"(30, -0.3, 0.2)",
       [](Strategy& s) { return s.WalkToPointCanBack(30, -0.3f, 0.2f); },
       1,
       47,
       {-0.48f, 0.2f, 30}},
      {"(20, 1, 0)",
       [](Strategy& s) { return s.WalkToPointCanBack(20, 1, 0); },
       1,
       9,
       {0.82f, 0, 20}},
      {"(20, 1, -0.3)",
       [](Strategy& s) { return s.WalkToPointCanBack(20, 1, -0.3f); },
       1,
       9,
       {0.82f, -0.3f, 20}},
      // Exactly 0.5 m and exactly 2 m away belong to the straight approach.
      {"(20, 0.3, 0.4)",
       [](Strategy& s) { return s.WalkToPointCanBack(20, 0.3f, 0.4f); },
       1,
       9,
       {0.29f, 0, 20}},
      {"(20, 2, 0)",
       [](Strategy& s) { return s.WalkToPointCanBack(20, 2, 0); },
       1,
       9,
       {1.79f, 0, 20}},
      // Far off: the whole distance, unlimited.
      {"(5, -3, 0)",
       [](Strategy& s) { return s.WalkToPointCanBack(5, -3, 0); },
       1,
       47,
       {-3.21f, 0, 5}},
      {"(-40, 3, 4)",
       [](Strategy& s) { return s.WalkToPointCanBack(-40, 3, 4); },
       1,
       9,
       {4.79f, 0, -40}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// The standing heading is 30 and the ball bearing is -25, so a result of -25 shows the ball angle
// is taken relative to the torso rather than on the field.
TEST_F(StrategyWalkTest, TurnChooserFollowsTheWalkTurnMode) {
  Situation situation;
  situation.StandAt(-5, 0, 30).BallAhead(1, -25);
  Strategy s = situation.Make();
  // A distinctive value, so the mode-4 result can only have come from this global.
  randomAngle = 123.5f;

  chooseTargetAngle = 0;
  EXPECT_NEAR(s.JudgeWalkStepOffsetAngle(), -25.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.mWalkTurnAngle, s.mPlayer.mBallToPart.mBallAngle);
  EXPECT_FLOAT_EQ(Walk::rotateAngle, s.mPlayer.mBallToPart.mBallAngle);

  // randomAngle is taken as it stands, whatever wrote it last.
  chooseTargetAngle = 4;
  EXPECT_FLOAT_EQ(s.JudgeWalkStepOffsetAngle(), 123.5f);
  EXPECT_FLOAT_EQ(Walk::rotateAngle, 123.5f);
  EXPECT_FLOAT_EQ(s.mWalkTurnAngle, 123.5f);

  // Every other mode steers for the opponent goal; with nobody in the way the evasion
  // adds nothing and clears the side step.
  for (const int mode : {2, 1, 3}) {
    chooseTargetAngle = mode;
    // Set before each call so that reading 0 afterwards proves the call cleared it.
    Walk::Y_Distance = 0.2f;
    EXPECT_FLOAT_EQ(s.JudgeWalkStepOffsetAngle(), s.mPlayer.mGoalToPart.mGoalAngle) << mode;
    EXPECT_FLOAT_EQ(Walk::rotateAngle, s.mPlayer.mGoalToPart.mGoalAngle);
    EXPECT_EQ(Walk::Y_Distance, 0.0f);
  }
}

// An opponent 1 m ahead and 20 degrees to the right adds 10 degrees to the goal turn on each call
// on the same object, and sets a 0.05 side step.
TEST_F(StrategyWalkTest, GoalTurnAddsTheEvasionOfAnOpponentInTheWay) {
  Situation situation;
  Strategy clear = situation.Make();
  chooseTargetAngle = 2;
  clear.JudgeWalkStepOffsetAngle();  // no opponent: the evasion turn starts from 0

  // An opponent 1 m ahead, 20 degrees to the right.
  situation.Opponent("4", -5 + std::cos(-20 * 3.1415926f / 180), std::sin(-20 * 3.1415926f / 180));
  // Make is called again on the same situation, now carrying the opponent, so only this copy sees
  // it.
  Strategy blocked = situation.Make();
  const float goal = blocked.mPlayer.mGoalToPart.mGoalAngle;
  EXPECT_NEAR(blocked.JudgeWalkStepOffsetAngle(), goal + 10, 1e-4);
  EXPECT_FLOAT_EQ(Walk::Y_Distance, 0.05f);
  // The second call on the same object adds another 10, so the evasion builds up from call to
  // call.
  EXPECT_NEAR(blocked.JudgeWalkStepOffsetAngle(), goal + 20, 1e-4);
  EXPECT_NEAR(blocked.mWalkTurnAngle, goal + 20, 1e-4);
  // The 20 degrees built up on the blocked object do not reach the clear one.
  EXPECT_NEAR(clear.JudgeWalkStepOffsetAngle(), clear.mPlayer.mGoalToPart.mGoalAngle, 1e-4);
}

}  // namespace
