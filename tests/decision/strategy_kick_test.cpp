// Kicking and dribbling: the kick tactic's phases over successive decisions with both
// dribble schedules, the carry rule, the heading and marking tests, and the kick foot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/decision/strategy_situation.h"

namespace {

constexpr float kDegree = 3.1415926f / 180.0f;

class StrategyKickTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTacticsForTesting(); }

  static void ExpectPhase(bool dribbling, bool settingUp) {
    EXPECT_EQ(Strategy::findBall, dribbling);
    EXPECT_EQ(findKick, settingUp);
  }
};

TEST_F(StrategyKickTest, ApproachWalksToJustShortOfTheBall) {
  struct Case {
    float distance;  // metres
    float bearing;   // degrees
    StepCommand step;
  };
  const float c30 = std::cos(30 * kDegree);
  const Case cases[] = {
      {1.0f, 0.0f, {0.38f, 0.0f, 0.0f}},
      {0.6f, 0.0f, {0.38f, 0.0f, 0.0f}},
      {0.58f, 0.0f, {0.37f, 0.0f, 0.0f}},
      {1.0f, 30.0f, {c30 - 0.15f, 0.5f, 30.0f}},
      {1.5f, 5.0f, {0.38f, 1.5f * std::sin(5 * kDegree), 5.0f}},
      {3.0f, 0.0f, {2.79f, 0.0f, 0.0f}},
      {3.0f, 20.0f, {2.79f, 3 * std::sin(20 * kDegree), 20.0f}},
      {0.4f, 20.0f, {0.4f * std::cos(20 * kDegree) - 0.18f, 0.4f * std::sin(20 * kDegree), 20.0f}},
      // Near enough but not straight ahead, or straight ahead but not near enough.
      {0.2f, 16.0f, {0.2f * std::cos(16 * kDegree) - 0.18f, 0.2f * std::sin(16 * kDegree), 16.0f}},
      {0.25f, 0.0f, {0.07f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.bearing);
    ResetTacticsForTesting();
    chooseTargetAngle = 4;
    Situation situation;
    Strategy s = situation.BallAhead(c.distance, c.bearing).Make();
    EXPECT_EQ(s.KickStrategy_A(), 9);
    ExpectStep(c.step);
    ExpectPhase(false, false);
    EXPECT_EQ(chooseTargetAngle, 0);
  }
}

TEST_F(StrategyKickTest, ReachingTheBallStartsTheSetUpInTheSameDecision) {
  // The ball 0.2 m ahead at bearing 10, the heading 20 degrees off the direction from the
  // ball to the goal, and the goal close by with the posts off to the right.
  Situation situation;
  Strategy s = situation.BallAhead(0.2f, 10).Make();
  s.mWorldModel.mBallToOppositeGoal = WorldModel::BallToGoal{1.5f, -20.0f, -5.0f, -35.0f};
  ASSERT_FALSE(s.JudgeBallToGoal(20));

  EXPECT_EQ(s.KickStrategy_A(), 35);
  ExpectStep({-0.01f, 0.0f, 20.0f});
  ExpectPhase(false, true);
  EXPECT_EQ(chooseTargetAngle, 0);
  EXPECT_FLOAT_EQ(kickToBallLocation.mX, s.mWorldModel.mBall.mGlobal.mX);
  EXPECT_FLOAT_EQ(kickToBallLocation.mY, s.mWorldModel.mBall.mGlobal.mY);
}

TEST_F(StrategyKickTest, SetUpCirclesUntilTheHeadingSuitsTheGoal) {
  struct Case {
    const char* what;
    float distance;      // metres, body-frame ball distance
    float goalAngle;     // degrees, direction from the ball to the goal centre
    float goalDistance;  // metres
    int state;
    StepCommand step;
    bool dribbling;
  };
  const Case cases[] = {
      // A good heading closes in with no turn; 0.25 m starts the dribble.
      {"good heading, ball 0.3 m", 0.3f, 0, 10, 9, {0.09f, 8, 0}, false},
      {"good heading, ball 0.25 m", 0.25f, 0, 10, 9, {0.09f, 8, 7}, true},
      // Near the goal the heading must point between the posts (here -5 to 5 degrees).
      {"10 degrees off", 0.3f, -10, 1.5f, 9, {0.09f, 8, 10}, false},
      {"11 degrees off", 0.3f, -11, 1.5f, 35, {0.09f, 8, 11}, false},
      {"11 degrees the other way", 0.3f, 11, 1.5f, 35, {0.09f, 8, -11}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTacticsForTesting();
    findKick = true;
    SetStep({7, 8, 7});
    Situation situation;
    Strategy s = situation.BallAhead(0.3f, 0).Make();
    kickToBallLocation = s.mWorldModel.mBall.mGlobal;
    s.mPlayer.mBallToPart.mBallDistance = c.distance;
    s.mWorldModel.mBallToOppositeGoal =
        WorldModel::BallToGoal{c.goalDistance, c.goalAngle, c.goalAngle + 5, c.goalAngle - 5};
    EXPECT_EQ(s.KickStrategy_A(), c.state);
    ExpectPhase(c.dribbling, true);
    if (c.dribbling) {
      EXPECT_EQ(chooseTargetAngle, 2);
      EXPECT_NEAR(Walk::X_Distance, 0.09f, 1e-6);
    } else {
      EXPECT_EQ(chooseTargetAngle, 0);
      ExpectStep(c.step);
    }
  }
}

TEST_F(StrategyKickTest, SetUpStartsOverWhenTheBallGetsAway) {
  struct Case {
    const char* what;
    float moved;  // metres the ball moved from its mark, along x
    float side;   // metres, body-frame y of the ball
    bool keeps;
  };
  const Case cases[] = {
      {"still marked", 0.29f, 0.0f, true},
      // The distance to the mark is compared in double: 0.3 in single precision is more.
      {"moved 0.3 m", 0.3f, 0.0f, false},
      {"0.12 m to the side, compared in double", 0.0f, 0.12f, true},
      {"0.121 m to the side", 0.0f, 0.121f, false},
      {"0.13 m to the other side", 0.0f, -0.13f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTacticsForTesting();
    findKick = true;
    Situation situation;
    Strategy s = situation.BallAhead(1.0f, 0).Make();
    kickToBallLocation = FlagLocation{};
    s.mWorldModel.mBall.mGlobal = FlagLocation{c.moved, 0, 0};
    s.mWorldModel.mBall.mBodyRelative.mY = c.side;
    const int state = s.KickStrategy_A();
    if (c.keeps) {
      EXPECT_EQ(state, 9);
      ExpectPhase(false, true);
    } else {
      // The carry rule leaves its walk to the ball behind.
      EXPECT_EQ(state, 8);
      ExpectPhase(false, false);
      ExpectStep({0.8f, 0.0f, 0.0f});
    }
  }
}

// One decision of a kick sequence: where the ball lies and how many steps the gait has
// begun, and what the tactic answers and leaves behind.
struct KickDecision {
  float ballX;  // metres on the field; the player stands at (-5, 0) facing +x
  int stepCount;
  int state;
  bool dribbling;
  bool settingUp;
  float forward;  // metres
  int turnMode;
};

void RunKickSequence(const std::function<int(Strategy&)>& tactic,
                     std::initializer_list<KickDecision> decisions) {
  int index = 0;
  for (const KickDecision& d : decisions) {
    SCOPED_TRACE(testing::Message() << "decision " << ++index);
    Walk::stepCount = d.stepCount;
    Situation situation;
    Strategy s = situation.BallAt(d.ballX, 0).Make();
    EXPECT_EQ(tactic(s), d.state);
    EXPECT_EQ(Strategy::findBall, d.dribbling);
    EXPECT_EQ(findKick, d.settingUp);
    EXPECT_NEAR(Walk::X_Distance, d.forward, 1e-6);
    EXPECT_EQ(chooseTargetAngle, d.turnMode);
  }
}

TEST_F(StrategyKickTest, PhasesAcrossDecisionsWithScheduleA) {
  RunKickSequence([](Strategy& s) { return s.KickStrategy_A(); },
                  {
                      {-4.0f, 7, 9, false, false, 0.38f, 0},  // approach
                      {-4.8f, 7, 9, true, true, 0.09f, 2},    // reached: set-up, dribble
                      {-4.85f, 9, 9, true, true, 0.12f, 2},
                      {-4.85f, 11, 9, true, true, 0.12f, 2},
                      {-4.7f, 12, 8, false, false, 0.1f, 0},   // the ball rolled off
                      {-4.7f, 12, 9, false, false, 0.12f, 0},  // approach again
                  });
  EXPECT_EQ(moveToGoalStep, 7);
  EXPECT_FLOAT_EQ(kickToBallLocation.mX, -4.7f);
  EXPECT_FLOAT_EQ(kickToBallLocation.mY, 0.0f);
}

TEST_F(StrategyKickTest, PhasesAcrossDecisionsWithScheduleB) {
  RunKickSequence([](Strategy& s) { return s.KickStrategy(); },
                  {
                      {-4.0f, 3, 9, false, false, 0.38f, 0},
                      {-4.8f, 3, 9, true, true, 0.08f, 2},
                      {-4.85f, 5, 9, true, true, 0.12f, 2},
                      {-4.85f, 7, 9, true, true, 0.16f, 2},
                      {-4.7f, 8, 8, false, false, 0.1f, 0},
                  });
  EXPECT_EQ(moveToGoalStep, 3);
  EXPECT_FLOAT_EQ(kickToBallLocation.mX, -4.7f);
}

TEST_F(StrategyKickTest, DribbleStepsFollowTheSchedules) {
  struct Case {
    int steps;           // since the dribble began
    float goalDistance;  // metres, ball to the opponent goal centre
    float goalAngle;     // degrees, ball to the opponent goal centre
    float scheduleA;     // metres
    float scheduleB;     // metres
  };
  const Case cases[] = {
      {0, 20, 0, 0.09f, 0.08f},    {1, 20, 0, 0.09f, 0.08f}, {2, 20, 0, 0.12f, 0.12f},
      {3, 4, 0, 0.12f, 0.12f},     {4, 20, 0, 0.12f, 0.16f}, {4, 5, 0, 0.12f, 0.24f},
      {9, 5.01f, 0, 0.12f, 0.16f}, {4, 4, 60, 0.12f, 0.24f}, {4, 4, 60.5f, 0.12f, 0.16f},
      {4, 4, -61, 0.12f, 0.16f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.steps << " steps, " << c.goalDistance << " m, " << c.goalAngle << " degrees");
    for (const bool scheduleA : {true, false}) {
      Strategy::findBall = true;
      findKick = true;
      moveToGoalStep = 20;
      Walk::stepCount = 20 + c.steps;
      Situation situation;
      Strategy s = situation.BallAhead(0.2f, 0).Make();
      s.mWorldModel.mBallToOppositeGoal.mDistance = c.goalDistance;
      s.mWorldModel.mBallToOppositeGoal.mAngle = c.goalAngle;
      EXPECT_EQ(scheduleA ? s.KickStrategy_A() : s.KickStrategy(), 9);
      EXPECT_NEAR(Walk::X_Distance, scheduleA ? c.scheduleA : c.scheduleB, 1e-6);
      EXPECT_EQ(chooseTargetAngle, 2);
    }
  }
}

TEST_F(StrategyKickTest, CarryRuleWalksToTheBallOrPushesIt) {
  struct Case {
    float distance;
    float bearing;
    int steps;  // since the dribble began
    StepCommand step;
    int turnMode;
  };
  const Case cases[] = {
      {1.0f, 20.0f, 0, {0.8f, 0, 20}, 4},
      {0.26f, -5.0f, 0, {0.06f, 0, -5}, 4},
      {0.25f, 30.0f, 1, {0.09f, 8, 9}, 2},
      {0.1f, 30.0f, 2, {0.12f, 8, 9}, 2},
  };
  for (const Case& c : cases) {
    for (const bool longForm : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.distance << " m, " << (longForm ? "long" : "walk"));
      chooseTargetAngle = 4;
      moveToGoalStep = 10;
      Walk::stepCount = 10 + c.steps;
      SetStep({7, 8, 9});
      Strategy s = Situation().Make();
      s.mPlayer.mBallToPart.mBallDistance = c.distance;
      s.mPlayer.mBallToPart.mBallAngle = c.bearing;
      EXPECT_EQ(longForm ? s.CarryBallLongStrategy() : s.CarryBallWhenWalkStrategy(), 9);
      ExpectStep(c.step);
      EXPECT_EQ(chooseTargetAngle, c.turnMode);
    }
  }
}

TEST_F(StrategyKickTest, HeadingTestByBallPosition) {
  struct Case {
    const char* what;
    float ownGoal;  // metres, ball to the own goal centre
    float goal;     // metres, ball to the opponent goal centre
    float torsoY;   // metres
    float face;     // degrees
    bool good;
  };
  // The posts are seen from the ball at -10 (right) and 10 (left) degrees.
  const Case cases[] = {
      {"clearing from the own goal", 2.0f, 28, 0, 80, true},
      {"clearing at 85 degrees", 2.0f, 28, 0, 85, false},
      {"own goal 3 m away", 3.0f, 28, 0, 80, false},
      {"open field", 10, 20, 7.9f, 59, true},
      {"open field at 60 degrees", 10, 20, 7.9f, 60, false},
      {"near the side line", 10, 20, 8.0f, 29, true},
      {"near the side line, outside the widened posts", 10, 20, -8.0f, 30, false},
      {"4 m from the goal", 10, 4, 0, -29, true},
      {"4 m from the goal, outside", 10, 4, 0, -30, false},
      {"2 m from the goal, between the posts", 10, 2, 0, 9, true},
      {"2 m from the goal, at a post", 10, 2, 0, 10, false},
      {"2 m from the goal, at the other post", 10, 2, 0, -10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Strategy s = Situation().Make();
    s.mWorldModel.mBallToOwnGoal.mDistance = c.ownGoal;
    s.mWorldModel.mBallToOppositeGoal = WorldModel::BallToGoal{c.goal, 0, 10, -10};
    s.mPlayer.mTorseLocation.mY = c.torsoY;
    s.mPlayer.mFaceAngle = c.face;
    // The argument is not consulted.
    EXPECT_EQ(s.JudgeBallToGoal(0), c.good);
    EXPECT_EQ(s.JudgeBallToGoal(170), c.good);
  }
}

TEST_F(StrategyKickTest, SetUpCommandCirclesForATurnOfElevenDegrees) {
  struct Case {
    float turn;
    float forward;
    int state;
  };
  const Case cases[] = {{11, 0.1f, 35}, {-11, 0.1f, 35}, {10.99f, -0.2f, 9}, {0, 0.05f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    SetStep({7, 8, 9});
    Strategy s = Situation().Make();
    EXPECT_EQ(s.JudgeTorse_GoalToBall_Goal(c.turn, c.forward), c.state);
    ExpectStep({c.forward, 8, c.turn});
  }
}

TEST_F(StrategyKickTest, NearBallMeansWithinAQuarterMetreAndFiftyDegrees) {
  struct Case {
    float distance;
    float bearing;
    bool near;
  };
  const Case cases[] = {{0.25f, 50, true},
                        {0.1f, -50, true},
                        {0.2500001f, 0, false},
                        {0.1f, 50.0001f, false},
                        {0.0f, 0, true}};
  for (const Case& c : cases) {
    Strategy s = Situation().Make();
    s.mPlayer.mBallToPart.mBallDistance = c.distance;
    s.mPlayer.mBallToPart.mBallAngle = c.bearing;
    EXPECT_EQ(s.NearBall(), c.near) << c.distance << " m at " << c.bearing;
  }
}

// The toes at (0, 0.05) and (0, -0.05) unless a case moves them.
struct ToeCase {
  const char* what;
  float bearing;  // degrees, body-frame ball bearing
  FlagLocation ball;
  FlagLocation leftToe;
  FlagLocation rightToe;
};

Strategy WithToes(const ToeCase& c) {
  Strategy s = Situation().Make();
  s.mPlayer.mBallToPart.mBallAngle = c.bearing;
  s.mWorldModel.mBall.mGlobal = c.ball;
  s.mPlayer.mLFootLocation = c.leftToe;
  s.mPlayer.mRFootLocation = c.rightToe;
  return s;
}

TEST_F(StrategyKickTest, FlyBallKickTakesTheFootTheBallIsMoreSquarelyBefore) {
  struct Case {
    ToeCase toes;
    int state;
  };
  const Case cases[] = {
      {{"between the toes", 0, {0.1f, 0}, {0, 0.05f}, {0, -0.05f}}, 50},
      {{"towards the left toe", 0, {0.1f, 0.02f}, {0, 0.05f}, {0, -0.05f}}, 49},
      {{"towards the right toe", 0, {0.1f, -0.02f}, {0, 0.05f}, {0, -0.05f}}, 50},
      // Across a bearing of 90 degrees the lateral offsets run along x.
      {{"bearing 0, toes staggered", 0, {0.01f, 0}, {0.03f, 0.05f}, {-0.03f, -0.05f}}, 50},
      {{"bearing 90, toes staggered", 90, {0.01f, 0}, {0.03f, 0.05f}, {-0.03f, -0.05f}}, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toes.what);
    chooseTargetAngle = 0;
    Strategy s = WithToes(c.toes);
    EXPECT_EQ(s.BigKickNoThink(), c.state);
    EXPECT_EQ(chooseTargetAngle, 2);
  }
}

TEST_F(StrategyKickTest, ToeLineUpKicksOrStepsUpBehindTheBall) {
  struct Case {
    ToeCase toes;
    int state;
    StepCommand step;
  };
  const Case cases[] = {
      {{"left toe right behind", 0, {0.1f, 0.06f}, {0, 0.05f}, {0, -0.05f}}, 49, {7, 8, 9}},
      {{"right toe right behind", 0, {0.1f, -0.06f}, {0, 0.05f}, {0, -0.05f}}, 50, {7, 8, 9}},
      {{"far ahead", 0, {0.5f, 0.08f}, {0, 0.05f}, {0, -0.05f}}, 9, {0.37f, 0.03f, 9}},
      {{"close but to the side", 0, {0.12f, 0.09f}, {0, 0.05f}, {0, -0.05f}}, 9, {0, 0.04f, 9}},
      {{"right of both toes", 0, {0.1f, -0.08f}, {0, 0.05f}, {0, -0.05f}}, 9, {0, -0.03f, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toes.what);
    chooseTargetAngle = 4;
    SetStep({7, 8, 9});
    Strategy s = WithToes(c.toes);
    EXPECT_EQ(s.BigKickBallStrategy(), c.state);
    ExpectStep(c.step);
    EXPECT_EQ(chooseTargetAngle, 0);
  }
}

TEST_F(StrategyKickTest, OperationsNoDecisionUses) {
  // Kick-or-carry: the fly-ball kick only with the ball within 0.15 m.
  Situation near;
  Strategy atFeet = near.BallAhead(0.1f, 0).Make();
  EXPECT_EQ(atFeet.KickAddStrategy(), 50);
  EXPECT_EQ(chooseTargetAngle, 2);
  Strategy away = Situation().Make();
  EXPECT_EQ(away.KickAddStrategy(), 9);
  EXPECT_NEAR(Walk::X_Distance, 0.38f, 1e-6);
  ExpectPhase(false, false);

  // Walk to the ball, keeping its sideways offset.
  Situation oblique;
  Strategy toBall = oblique.BallAhead(1.0f, 30).Make();
  EXPECT_EQ(toBall.WalktoBallStrategy(), 9);
  ExpectStep({0.8f, 0.5f, 30});

  // The one-argument set-up: turning keyframes by the turn, then by the ball's side.
  struct Case {
    float turn;
    float bearing;
    int state;
  };
  const Case cases[] = {{11, 0, 23},       {-11, 0, 24}, {10, 10.5f, 19},
                        {-10, -10.5f, 20}, {0, 10, 9},   {0, -10, 9}};
  for (const Case& c : cases) {
    SetStep({7, 8, 9});
    Strategy s = Situation().Make();
    s.mPlayer.mBallToPart.mBallAngle = c.bearing;
    EXPECT_EQ(s.JudgeTorse_GoalToBall_Goal(c.turn), c.state) << c.turn << ", " << c.bearing;
    ExpectStep({7, 8, 9});
  }
}

}  // namespace
