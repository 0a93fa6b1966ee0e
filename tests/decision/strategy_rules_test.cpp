// The full build's decision rules: the fall test, the ordered rule list, the preparation
// step with the guide points and the set-play rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "tests/decision/strategy_rule_scenes.h"

namespace {

class StrategyRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTacticsForTesting(); }
};

TEST_F(StrategyRulesTest, FallTestReadsTheVerticalPartsOfTheTorsoAxes) {
  struct Case {
    float forwardUp;  // R[2][0]
    float leftUp;     // R[2][1]
    int state;
  };
  const Case cases[] = {
      {-0.81f, 0, 27},
      {0.81f, 0, 28},
      {0, 0.951f, 29},
      {0, -0.951f, 30},
      {-0.79f, 0.94f, 0},
      {0, 0, 0},
      // Each entry is widened to double first: 0.8 in single precision lies beyond 0.8,
      // 0.95 in single precision short of 0.95.
      {0.8f, 0, 28},
      {-0.8f, 0, 27},
      {0, 0.95f, 0},
      {0, -0.95f, 0},
      // Lying face down counts before tipping over sideways.
      {-0.9f, 0.99f, 27},
      {0.9f, -0.99f, 28},
  };
  for (const Case& c : cases) {
    Situation situation;
    Strategy s = situation.Tilt(c.forwardUp, c.leftUp).Make();
    EXPECT_EQ(s.JudgeStumble(), c.state) << c.forwardUp << ", " << c.leftUp;
  }
  // A members-only decision object has no orientation yet and counts as upright.
  Strategy bare;
  EXPECT_EQ(bare.JudgeStumble(), 0);
}

// The orientation integrated from the gyro can be lost (a beam while lying, the server
// moving a lying robot); the accelerometer then tells how the body lies. Each case runs
// cycles of analysis with the given belief and readings (torso frame, m/s²; none for a
// message without a reading), then asks the fall test.
TEST_F(StrategyRulesTest, FallTestOverrulesALostOrientationWithTheAccelerometer) {
  const OperateMatrix om;
  const Matrix3 upright = om.GetRotateZ(30.0f);
  const Matrix3 faceDown = om.GetRotateY(90.0f);
  const Matrix3 faceUp = om.GetRotateY(-90.0f);
  // R[2] = (-0.85, 0, 0.53): face down by the belief, yet within the margin of a body that
  // is tilted (-0.6, 0, 0.8) forward.
  const Matrix3 almostDown = om.GetRotateY(58.2f);
  const std::optional<FlagLocation> none;
  const FlagLocation standing{0.0f, 0.0f, 9.81f};
  const FlagLocation lyingDown{-9.81f, 0.0f, 0.0f};
  const FlagLocation lyingUp{9.81f, 0.0f, 0.0f};
  const FlagLocation onRightSide{0.0f, 9.81f, 0.0f};
  const FlagLocation leaning{-0.6f * 9.81f, 0.0f, 0.8f * 9.81f};
  const FlagLocation weightless{0.1f, -0.2f, 0.5f};
  // Face up with the head 14 degrees lower than the hips.
  const FlagLocation headLow{9.81f * 0.9703f, 0.0f, -9.81f * 0.2419f};
  // Beliefs the gyro was left with after the server had lifted a lying robot and put it
  // down: 30 to 45 degrees off, yet within 0.5 of the body's vertical in every component.
  const auto believing = [](float forwardUp, float leftUp, float up) {
    Matrix3 r{{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {forwardUp, leftUp, up}}};
    return r;
  };
  struct Stretch {
    std::optional<FlagLocation> reading;
    int cycles;
  };
  struct Case {
    const char* what;
    Matrix3 belief;
    std::vector<Stretch> stretches;
    int state;
  };
  const std::vector<Case> cases = {
      {"upright, standing", upright, {{standing, 60}}, 0},
      {"believed upright, face down for 0.8 s", upright, {{lyingDown, 40}}, 27},
      {"believed upright, face up for 0.8 s", upright, {{lyingUp, 40}}, 28},
      {"believed upright, on the right side for 0.8 s", upright, {{onRightSide, 40}}, 29},
      {"believed upright, face down for 0.4 s", upright, {{lyingDown, 20}}, 0},
      {"believed face down, standing for 0.8 s", faceDown, {{standing, 40}}, 0},
      {"believed face down, lying so", faceDown, {{lyingDown, 60}}, 27},
      {"believed face up, lying face down", faceUp, {{standing, 5}, {lyingDown, 40}}, 27},
      {"short shakes", upright,
       {{standing, 5}, {lyingDown, 18}, {standing, 6}, {lyingDown, 18}, {standing, 6}}, 0},
      {"a message without a reading starts the count anew", upright,
       {{lyingDown, 20}, {none, 1}, {lyingDown, 20}}, 0},
      {"and lasting past it overrules again", upright,
       {{lyingDown, 20}, {none, 1}, {lyingDown, 40}}, 27},
      {"no readings at all", upright, {{none, 60}}, 0},
      {"no direction in free fall", upright, {{weightless, 60}}, 0},
      {"within the margin the belief stands", almostDown, {{leaning, 60}}, 27},
      {"back on the feet after the override", upright, {{lyingDown, 40}, {standing, 40}}, 0},
  };
  for (const Case& c : cases) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(c.belief));
    WorldModel world;
    for (const Stretch& stretch : c.stretches) {
      for (int i = 0; i < stretch.cycles; ++i) {
        if (stretch.reading) {
          player.mAccelerometer = *stretch.reading;
          player.mAccelerometerFresh = true;
        }
        player.DataAnalyse(world);
      }
    }
    EXPECT_EQ(Strategy(player, world).JudgeStumble(), c.state) << c.what;
  }

  // A belief only 30 to 45 degrees off is overruled in the same cycle as one further off,
  // not merely at last. The first reading fills the low-pass to a fifth of itself, too weak
  // to tell a direction; from the second on it points along the reading, so the 25th
  // contradiction in a row comes with the 26th reading. The verdict holds from then on.
  struct Tilted {
    const char* what;
    Matrix3 belief;
    FlagLocation reading;
    int state;
  };
  const Tilted tilted[] = {
      {"believed 38 degrees off, flat face up", believing(0.79f, 0.45f, 0.42f), lyingUp, 28},
      {"believed 45 degrees off, flat face up", believing(0.71f, 0.50f, 0.50f), lyingUp, 28},
      {"believed 32 degrees off, face up with the head low", believing(0.70f, 0.10f, -0.71f),
       headLow, 28},
  };
  constexpr int kCycles = 50;
  constexpr int kFirstJudged = 26;
  for (const Tilted& t : tilted) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(t.belief));
    WorldModel world;
    int firstJudged = -1;
    int judged = 0;  // cycles with the expected verdict
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
      player.mAccelerometer = t.reading;
      player.mAccelerometerFresh = true;
      player.DataAnalyse(world);
      const int verdict = Strategy(player, world).JudgeStumble();
      if (verdict != 0 && firstJudged < 0) firstJudged = cycle;
      judged += verdict == t.state ? 1 : 0;
    }
    EXPECT_EQ(firstJudged, kFirstJudged) << t.what;
    EXPECT_EQ(judged, kCycles - kFirstJudged + 1) << t.what;
  }
}

// A standing or walking body's low-passed reading leans up to about 15 degrees from the
// vertical it believes in; that must never overrule the belief, while a lean of 30 degrees
// and more, held, does.
TEST_F(StrategyRulesTest, AccelerometerOverrulesOnlyALeanOfThirtyDegreesOrMore) {
  const OperateMatrix om;
  const Matrix3 upright = om.GetRotateZ(30.0f);
  struct Case {
    const char* what;
    float degrees;
    float towardsX;  // the direction of the lean in the torso's ground plane
    float towardsY;
    bool overruled;
  };
  const Case cases[] = {
      {"15 degrees forward", 15.0f, -1.0f, 0.0f, false},
      {"15 degrees back", 15.0f, 1.0f, 0.0f, false},
      {"15 degrees to the left", 15.0f, 0.0f, 1.0f, false},
      {"15 degrees to the right", 15.0f, 0.0f, -1.0f, false},
      {"15 degrees aslant", 15.0f, 0.7071f, -0.7071f, false},
      {"29 degrees forward", 29.0f, -1.0f, 0.0f, false},
      {"31 degrees forward", 31.0f, -1.0f, 0.0f, true},
      {"31 degrees aslant", 31.0f, 0.7071f, 0.7071f, true},
  };
  for (const Case& c : cases) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(upright));
    WorldModel world;
    const float lean = c.degrees * 3.14159265f / 180.0f;
    const FlagLocation reading{9.81f * std::sin(lean) * c.towardsX,
                               9.81f * std::sin(lean) * c.towardsY, 9.81f * std::cos(lean)};
    int overruledCycles = 0;
    for (int cycle = 0; cycle < 500; ++cycle) {
      player.mAccelerometer = reading;
      player.mAccelerometerFresh = true;
      player.DataAnalyse(world);
      const FlagLocation vertical = player.TorsoVertical();
      overruledCycles += vertical.mX != upright[2][0] || vertical.mY != upright[2][1] ||
                                 vertical.mZ != upright[2][2]
                             ? 1
                             : 0;
    }
    if (c.overruled) {
      // Overruled from the 25th contradicting cycle on, with the sensed direction.
      const FlagLocation vertical = player.TorsoVertical();
      EXPECT_GE(overruledCycles, 450) << c.what;
      EXPECT_NEAR(vertical.mX, reading.mX / 9.81f, 1e-4) << c.what;
      EXPECT_NEAR(vertical.mY, reading.mY / 9.81f, 1e-4) << c.what;
      EXPECT_NEAR(vertical.mZ, reading.mZ / 9.81f, 1e-4) << c.what;
    } else {
      EXPECT_EQ(overruledCycles, 0) << c.what;
    }
  }
}

// Readings no body on the server reaches (garbage, or a sender that means harm) stay out
// of the low-pass: one of them while upright changes no verdict in any cycle after it, and
// a burst of them leaves the accelerometer able to overrule a lost orientation afterwards.
TEST_F(StrategyRulesTest, FallTestLeavesOutReadingsNoBodyReaches) {
  const float most = static_cast<float>(Player::kAccelerometerMost);
  const float huge = std::numeric_limits<float>::max();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const FlagLocation standing{0.0f, 0.0f, 9.81f};
  const FlagLocation lyingDown{-9.81f, 0.0f, 0.0f};
  struct Wild {
    const char* what;
    FlagLocation reading;
  };
  const Wild singles[] = {
      {"forward at the largest float", {-huge, 0.0f, 0.0f}},
      {"forward at 3e38", {-3e38f, 0.0f, 0.0f}},
      {"forward at 1e5", {-1e5f, 0.0f, 0.0f}},
      {"sideways at the largest float", {0.0f, huge, 0.0f}},
      {"just beyond the bound", {-most * 1.01f, 0.0f, 0.0f}},
      {"at the bound, let in, fades in time", {-most, 0.0f, 0.0f}},
      {"infinite", {0.0f, 0.0f, -inf}},
      {"not a number", {nan, 0.0f, 9.81f}},
  };
  const OperateMatrix om;
  const auto feed = [](Player& player, WorldModel& world, const FlagLocation& reading) {
    player.mAccelerometer = reading;
    player.mAccelerometerFresh = true;
    player.DataAnalyse(world);
  };
  for (const Wild& wild : singles) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(om.GetRotateZ(30.0f)));
    WorldModel world;
    for (int i = 0; i < 60; ++i) feed(player, world, standing);
    feed(player, world, wild.reading);
    int fallen = Strategy(player, world).JudgeStumble() != 0 ? 1 : 0;
    int firstVerdict = 0;
    for (int i = 0; i < 400; ++i) {
      feed(player, world, standing);
      const int verdict = Strategy(player, world).JudgeStumble();
      if (verdict != 0 && fallen++ == 0) firstVerdict = verdict;
    }
    EXPECT_EQ(fallen, 0) << wild.what << ": cycles with a verdict, the first " << firstVerdict;
  }

  // Believed upright while it lies face down: the accelerometer must still overrule.
  struct Burst {
    const char* what;
    std::vector<FlagLocation> readings;
  };
  const Burst bursts[] = {
      {"extremes of both signs", {{-3e38f, 0, 0}, {3e38f, 0, 0}, {-huge, 0, 0}, {huge, 0, 0}}},
      {"not finite", {{nan, nan, nan}, {inf, 0, 0}, {-inf, inf, 0}}},
      {"beyond the bound", {{0, -1e5f, 0}, {0, 1e5f, 0}, {-most * 2, 0, 0}}},
  };
  for (const Burst& burst : bursts) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(om.GetRotateZ(30.0f)));
    WorldModel world;
    for (int i = 0; i < 20; ++i) feed(player, world, standing);
    for (int repeat = 0; repeat < 5; ++repeat) {
      for (const FlagLocation& reading : burst.readings) feed(player, world, reading);
    }
    for (int i = 0; i < 40; ++i) feed(player, world, lyingDown);
    EXPECT_EQ(Strategy(player, world).JudgeStumble(), 27) << burst.what;
  }

  // Now and then a reading no body reaches, among those of a robot lying face down that
  // believes itself upright: the readings between them must still add up to a verdict.
  struct Sprinkled {
    const char* what;
    FlagLocation reading;
    int every;  // cycles
  };
  const Sprinkled sprinkled[] = {
      {"2000 m/s² every 10th cycle", {-2000.0f, 0.0f, 0.0f}, 10},
      {"the largest float every other cycle", {0.0f, huge, 0.0f}, 2},
      {"not a number every 5th cycle", {nan, 0.0f, 0.0f}, 5},
  };
  for (const Sprinkled& s : sprinkled) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(om.GetRotateZ(30.0f)));
    WorldModel world;
    for (int i = 0; i < 20; ++i) feed(player, world, standing);
    int judged = 0;
    int firstJudged = -1;
    int sound = 0;
    int soundBeforeVerdict = -1;
    for (int cycle = 1; cycle <= 500; ++cycle) {
      const bool wild = cycle % s.every == 0;
      sound += wild ? 0 : 1;
      feed(player, world, wild ? s.reading : lyingDown);
      if (Strategy(player, world).JudgeStumble() == 27) {
        ++judged;
        if (firstJudged < 0) {
          firstJudged = cycle;
          soundBeforeVerdict = wild ? -1 : sound;
        }
      }
    }
    if (firstJudged < 0) {
      ADD_FAILURE() << s.what << ": never judged face down";
      continue;
    }
    // Lying readings alone turn the verdict with the 27th: the low-pass leans 30 degrees
    // from the third on, and 25 of them must contradict in a row. The wild ones in between
    // must neither count nor pull the low-pass, so the verdict comes with the 27th sound
    // reading, not with a wild one.
    EXPECT_EQ(soundBeforeVerdict, 27) << s.what << ": first judged in cycle " << firstJudged;
    EXPECT_EQ(judged, 500 - firstJudged + 1) << s.what << ": judged upright again";
  }

  // A low-pass that is not finite, however it came to be, starts again.
  for (const float bad : {nan, inf, -inf}) {
    Player player(BASIC::Unum);
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(om.GetRotateZ(30.0f)));
    WorldModel world;
    player.mAccelerometerLowPass = FlagLocation{bad, 0.0f, 9.81f};
    for (int i = 0; i < 40; ++i) feed(player, world, lyingDown);
    EXPECT_EQ(Strategy(player, world).JudgeStumble(), 27) << bad;
  }
}

TEST_F(StrategyRulesTest, RuleOrder) {
  ExpectRules({
      {"fallen with the ball out of view", scenes::FallenWithBallLost, 27, 0},
      {"tipping to the right", scenes::TippingRight, 30, 0},
      {"ball out of view", scenes::BallLost, 36, 0},
      {"alone: nearest to the ball", scenes::Alone, 9, 0.38f},
      {"number 1 alone guards the goal", scenes::Number1Alone, 47, -9.91f},
      {"number 1 with one teammate heard guards before it kicks", scenes::Number1OneHeard, 47,
       -9.91f},
      {"number 1 with two heard guards as the nearest to the goal", scenes::Number1TwoHeard, 47,
       -9.91f},
      {"number 1 up the field, second nearest", scenes::Number1UpTheField, 9, 0.5f},
      {"own kick-off, nearest", scenes::OwnKickOff, 9, 0.38f},
      {"own kick-off, ball at the feet", scenes::OwnKickOffAtFeet, 49, 0},
      {"own kick-off, not nearest", scenes::OwnKickOffTeammateAtBall, 33, 0},
      {"own kick-off on the right side", scenes::RightSideOwnKickOffTeammateAtBall, 33, 0},
      {"their kick-off", scenes::TheirKickOffTeammateAtBall, 47, -9.91f},
      {"kick-off text in other capitals", scenes::MiscapitalisedKickOffTeammateAtBall, 47, -9.91f},
      {"nearest to the own goal", scenes::TeammateAtBall, 47, -9.91f},
      {"second nearest", scenes::SecondNearest, 33, 0},
      {"ball under pressure", scenes::BallUnderPressure, 8, 2.8f},
      {"ball under pressure 3 m from the goal", scenes::PressureAtThreeMetresFromGoal, 47,
       -20.2162f},
      {"guide point", scenes::GuidePoint, 47, -7.0284f},
      {"no guide point left", scenes::NoGuidePointLeftFollowingTheBall, 9, 0.38f},
  });
}

TEST_F(StrategyRulesTest, BallOutOfViewLeavesGuidePointsAndSetPlaysAlone) {
  const auto formation = BASIC::playerGroup;
  Situation situation;
  situation.PlayMode("KickIn_Right").BallAt(-4.85f, 0.02f).LoseBall();
  EXPECT_EQ(situation.Make().JudgeState_B(), 36);
  ExpectFormation(formation);
  EXPECT_FALSE(findKick);
  EXPECT_FALSE(Strategy::findBall);

  // With the ball in view the same decision moves the formation behind the ball.
  situation = Situation();
  situation.BallAt(-4.85f, 0.02f);
  situation.Make().JudgeState_B();
  EXPECT_NEAR(BASIC::playerGroup[11 - 9].mLocation.mX, -6.35f, 1e-5);
  EXPECT_NEAR(BASIC::playerGroup[11 - 9].mLocation.mY, -0.48f, 1e-5);
}

TEST_F(StrategyRulesTest, KickRunBySetPlayLeavesItsPhaseWhenALaterRuleDecides) {
  // Number 1 alone with the ball at its feet in a contested throw-in: the set-play rule
  // runs the kick tactic through to the dribble, then rule 4 sends the player to its goal.
  BASIC::Unum = "1";
  Situation situation;
  situation.PlayMode("KickIn_Right").BallAt(-4.85f, 0.02f);
  Walk::stepCount = 4;
  EXPECT_EQ(situation.Make().JudgeState_B(), 47);
  EXPECT_TRUE(Strategy::findBall);
  EXPECT_TRUE(findKick);
  EXPECT_EQ(moveToGoalStep, 4);
  EXPECT_EQ(chooseTargetAngle, 4);

  // In open play nothing runs the kick tactic before the goal guard.
  ResetTacticsForTesting();
  BASIC::Unum = "1";
  situation.PlayMode("PlayOn");
  EXPECT_EQ(situation.Make().JudgeState_B(), 47);
  EXPECT_FALSE(Strategy::findBall);
  EXPECT_FALSE(findKick);
}

TEST_F(StrategyRulesTest, SetPlayRows) {
  struct Case {
    const char* side;
    const char* mode;
    int nearest;  // state for the player nearest to the ball, the ball at its feet
    int other;    // state for any other player
  };
  // 9: the kick tactic, which runs on into the dribble; 49: the fly-ball kick.
  const Case cases[] = {
      {"left", "KickIn_Right", 9, 0},
      {"left", "KickIn_left", 49, 33},
      {"left", "corner_Kick_left", 49, 0},
      {"left", "corner_Kick_right", 9, 0},
      {"left", "goal_Kick_right", 9, 0},
      {"left", "goal_Kick_left", 49, 0},
      {"left", "offside_right", 9, 0},
      {"left", "offside_left", 49, 0},
      {"right", "KickIn_left", 9, 0},
      {"right", "KickIn_Right", 49, 33},
      {"right", "corner_Kick_right", 49, 0},
      {"right", "corner_Kick_left", 9, 0},
      {"right", "goal_Kick_left", 9, 0},
      {"right", "goal_Kick_right", 49, 0},
      {"right", "offside_left", 9, 0},
      {"right", "offside_right", 49, 0},
      // Texts that differ in capitals, and modes without a row, run nothing.
      {"left", "KickIn_Left", 0, 0},
      {"right", "KickIn_right", 0, 0},
      {"left", "Corner_Kick_Left", 0, 0},
      {"left", "PlayOn", 0, 0},
      {"right", "KickOff_Right", 0, 0},
      {"Left", "KickIn_left", 0, 0},
  };
  for (const Case& c : cases) {
    for (const bool nearest : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.side << " " << c.mode << (nearest ? ", nearest" : ""));
      ResetTacticsForTesting();
      BASIC::TeamSide = c.side;
      Situation situation;
      situation.PlayMode(c.mode).BallAt(-4.85f, 0.02f);
      if (!nearest) {
        situation.See("7", -4.85f, 0.02f);
      }
      Strategy s = situation.Make();
      const int expected = nearest ? c.nearest : c.other;
      EXPECT_EQ(s.Judge_WhatToDo_In_Different_ModelStrategy(), expected);
      EXPECT_EQ(Strategy::findBall, expected == 9);
    }
  }
}

}  // namespace
