// The attacker build's decision rules: no keeper, kick-off, goal-guard or set-play rules,
// and guide points straight from the formation.
#include <gtest/gtest.h>

#include "tests/decision/strategy_rule_scenes.h"

namespace {

class StrategyRulesAttackerTest : public ::testing::Test {
 protected:
  // Clears the tactic globals so no phase or step from an earlier test leaks in; ExpectRules
  // clears them again before each row.
  void SetUp() override { ResetTacticsForTesting(); }
};

TEST_F(StrategyRulesAttackerTest, RuleOrder) {
  // Against the full build, number 1 gets no guard rule (its rows give 9, not 47), the own
  // kick-off rows give 9 instead of 49 and 33, and the guide point row walks -6.2308 m rather than
  // -7.0284 m.
  ExpectRules({
      {"fallen with the ball out of view", scenes::FallenWithBallLost, 27, 0},
      {"tipping to the right", scenes::TippingRight, 30, 0},
      {"ball out of view", scenes::BallLost, 36, 0},
      {"alone: nearest to the ball", scenes::Alone, 9, 0.38f},
      {"number 1 alone is like anyone else", scenes::Number1Alone, 9, 0.38f},
      {"number 1 with one teammate heard", scenes::Number1OneHeard, 9, 0.38f},
      {"number 1 with two heard, second nearest", scenes::Number1TwoHeard, 9, 0.5f},
      {"number 1 up the field, second nearest", scenes::Number1UpTheField, 9, 0.5f},
      {"own kick-off, nearest", scenes::OwnKickOff, 9, 0.38f},
      {"own kick-off, ball at the feet: dribble, no fly-ball kick", scenes::OwnKickOffAtFeet, 9,
       0.09f},
      {"own kick-off, not nearest: no stop", scenes::OwnKickOffTeammateAtBall, 9, 0.5f},
      {"nearest to the own goal: no guard", scenes::TeammateAtBall, 9, 0.5f},
      {"second nearest", scenes::SecondNearest, 33, 0},
      {"ball under pressure", scenes::BallUnderPressure, 8, 2.8f},
      {"ball under pressure 3 m from the goal", scenes::PressureAtThreeMetresFromGoal, 47,
       -20.2162f},
      {"guide point from the formation", scenes::GuidePoint, 47, -6.2308f},
      {"no guide point left", scenes::NoGuidePointLeft, 9, 0.38f},
  });
}

TEST_F(StrategyRulesAttackerTest, FormationStaysAsSetUp) {
  const auto formation = BASIC::playerGroup;
  Situation situation;
  // Two teammates nearer the ball and one nearer the own goal is the scene that hands out a guide
  // point, yet the decision must leave the copied formation untouched.
  situation.BallAt(3, -4).Hear("1", -14, 0).Teammate("7", 3.1f, -4).Hear("8", 3.2f, -4);
  situation.Make().JudgeState_B();
  ExpectFormation(formation);
}

TEST_F(StrategyRulesAttackerTest, ToeLineUpIsTighterAndSteersForTheGoal) {
  struct Case {
    FlagLocation ball;  // the toes at (0, 0.05) and (0, -0.05), the bearing 0
    int state;
    StepCommand step;
  };
  // Only the first ball, 0.051 m from the left toe, is in reach, giving state 49 and leaving the
  // preset step as it was; the others return 9 with a short step whose third part keeps the preset
  // 9.
  const Case cases[] = {
      {{0.05f, 0.06f, 0}, 49, {7, 8, 9}},
      {{0.1f, 0.06f, 0}, 9, {0.04f, 0.01f, 9}},
      // 0.07 in single precision lies beyond the 0.07 m reach, compared in double.
      {{0.07f, -0.06f, 0}, 9, {0.01f, -0.01f, 9}},
      {{0.06f, -0.08f, 0}, 9, {0, -0.03f, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ball.mX << ", " << c.ball.mY);
    chooseTargetAngle = 0;
    SetStep({7, 8, 9});
    Strategy s = Situation().Make();
    s.mPlayer.mBallToPart.mBallAngle = 0;
    s.mWorldModel.mBall.mGlobal = c.ball;
    s.mPlayer.mLFootLocation = FlagLocation{0, 0.05f, 0};
    s.mPlayer.mRFootLocation = FlagLocation{0, -0.05f, 0};
    EXPECT_EQ(s.BigKickBallStrategy(), c.state);
    // Every case leaves the target angle at 2, from the 0 set above.
    EXPECT_EQ(chooseTargetAngle, 2);
    ExpectStep(c.step);
  }
}

}  // namespace
