// The keeper build's decision rules: the goal's guard walks to the keeper's spot, everyone
// else stands.
#include <gtest/gtest.h>

#include "tests/decision/strategy_rule_scenes.h"

namespace {

class StrategyRulesKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTacticsForTesting(); }
};

TEST_F(StrategyRulesKeeperTest, RuleOrder) {
  // Each row where this player guards the goal returns 47 with a -9.91 m step, and the others
  // return 8 with no step; only the fall and ball-lost rows match the other builds.
  ExpectRules({
      {"fallen with the ball out of view", scenes::FallenWithBallLost, 27, 0},
      {"tipping to the right", scenes::TippingRight, 30, 0},
      {"ball out of view", scenes::BallLost, 36, 0},
      {"nearest to the ball", scenes::Alone, 47, -9.91f},
      {"number 1", scenes::Number1TwoHeard, 47, -9.91f},
      {"nearest to the own goal", scenes::TeammateAtBall, 47, -9.91f},
      {"number 1 up the field", scenes::Number1UpTheField, 47, -9.91f},
      {"own kick-off, ball at the feet", scenes::OwnKickOffAtFeet, 47, -9.91f},
      {"own kick-off, not nearest", scenes::OwnKickOffTeammateAtBall, 47, -9.91f},
      {"second nearest", scenes::SecondNearest, 8, 0},
      {"ball under pressure", scenes::BallUnderPressure, 8, 0},
      {"guide point", scenes::GuidePoint, 8, 0},
  });
}

TEST_F(StrategyRulesKeeperTest, KeeperAtItsSpotFacesTheBallOrCatches) {
  Situation situation;
  // At -14.7, the -5 start backed 9.7 m, the player already stands at the keeper's spot, so the
  // guard only turns: rotateAngle takes the ball's bearing.
  situation.StandAt(-14.7f, 0, 0).BallAt(-10, 2);
  Strategy s = situation.Make();
  EXPECT_EQ(s.JudgeState_B(), 8);
  EXPECT_NEAR(Walk::rotateAngle, s.mPlayer.mBallToPart.mBallAngle, 1e-4);

  // A fresh object from the same scene, with only the ball's stop point moved behind the spot,
  // turns the answer into 43.
  Strategy shot = situation.Make();
  shot.mWorldModel.mBall.mStopLocation.mX = -15.5f;
  EXPECT_EQ(shot.JudgeState_B(), 43);
}

TEST_F(StrategyRulesKeeperTest, OthersStandInEveryDecision) {
  Situation situation = scenes::SecondNearest();
  const auto formation = BASIC::playerGroup;
  // Three decisions in a row must all stand and leave the copied formation as it was.
  for (int decision = 0; decision < 3; ++decision) {
    EXPECT_EQ(situation.Make().JudgeState_B(), 8);
  }
  ExpectFormation(formation);
}

TEST_F(StrategyRulesKeeperTest, ToeLineUpAsInTheFullBuild) {
  chooseTargetAngle = 4;
  SetStep({7, 8, 9});
  Strategy s = Situation().Make();
  s.mPlayer.mBallToPart.mBallAngle = 0;
  s.mPlayer.mLFootLocation = FlagLocation{0, 0.05f, 0};
  s.mPlayer.mRFootLocation = FlagLocation{0, -0.05f, 0};
  s.mWorldModel.mBall.mGlobal = FlagLocation{0.5f, 0.08f, 0};
  EXPECT_EQ(s.BigKickBallStrategy(), 9);
  EXPECT_EQ(chooseTargetAngle, 0);
  ExpectStep({0.37f, 0.03f, 9});
  // These are the same toes, bearing and ball as the attacker build's second case, which gives 9
  // there, yet here the ball at (0.1, 0.06) counts as in reach and gives 49.
  s.mWorldModel.mBall.mGlobal = FlagLocation{0.1f, 0.06f, 0};
  EXPECT_EQ(s.BigKickBallStrategy(), 49);
}

}  // namespace
