// The decision states: what one step of each state writes and where it leads, the stand
// hold's extension, the head search, the look-around that re-localises, and the driver's
// own poses.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "decision/behavior.h"
#include "motion/keyframes_kicks.h"
#include "motion/keyframes_library.h"
#include "motion/keyframes_standup.h"
#include "tests/decision/decision_state.h"
#include "tests/decision/replies.h"
#include "tools/replycheck.h"

namespace {

using BehaviorStates = DriverTest;

const OperateMatrix kMatrix;

// Orientations that the fall test reads: the forward axis pointing down or up, the left
// axis pointing up or down.
void FaceDown(DriverTest& t) { t.Orient(kMatrix.GetRotateY(90.0f)); }
void FaceUp(DriverTest& t) { t.Orient(kMatrix.GetRotateY(-90.0f)); }
void TipLeft(DriverTest& t) { t.Orient(kMatrix.GetRotateX(90.0f)); }
void TipRight(DriverTest& t) { t.Orient(kMatrix.GetRotateX(-90.0f)); }
// The ball back in view, last seen well to the side: the search may stop.
void SeeBallAside(DriverTest& t) {
  t.SeeBall();
  Player::sphereAngleBallToHead1 = 40.0f;
}
void GyroError(DriverTest&) { Player::s_ISErrorGYR = true; }

// A keyframe motion at the last call of its last keyframe.
template <std::size_t N>
void AtLastCall(DriverTest& t, const std::array<KeyFrame, N>& frames, int Action::*phase) {
  t.behavior.mAction.get()->*phase = frames.back().phase;
  t.behavior.mCount = static_cast<int>(frames.back().cycles);
}

TEST_F(BehaviorStates, OneStepOfEachState) {
  struct Case {
    const char* name;
    int state;
    int counter;
    void (*situation)(DriverTest&);  // after the state and counter are set
    int next;
    int counterAfter;
    Reply output;
  };
  // A motion's last call resends the message stored by the keyframe before; a fresh
  // executor has none, so those steps write nothing.
  const Case cases[] = {
      {"zero pose runs", 12, 1, nullptr, 12, 2, Reply::kJoints},
      {"zero pose ends in its 20th cycle", 12, 20, nullptr, 0, 1, Reply::kNothing},
      {"beam, first cycle", 0, 1, nullptr, 0, 2, Reply::kBeam},
      {"beam, second cycle", 0, 2, nullptr, 1, 1, Reply::kBeam},
      {"stand hold runs", 1, 1, nullptr, 1, 2, Reply::kJoints},
      {"stand transition runs", 6, 1, nullptr, 6, 2, Reply::kJoints},
      {"stand transition ends", 6, 20, nullptr, 8, 1, Reply::kNothing},
      {"stand transition ends with the heading lost", 6, 20, GyroError, 45, 1, Reply::kNothing},
      // A stand-up that failed: no look-around while lying, the stop decides at once.
      {"stand transition ends lying face down with the heading lost", 6, 20,
       [](DriverTest& t) {
         GyroError(t);
         FaceDown(t);
       },
       8, 1, Reply::kNothing},
      {"stand transition ends lying face up with the heading lost", 6, 20,
       [](DriverTest& t) {
         GyroError(t);
         FaceUp(t);
       },
       8, 1, Reply::kNothing},
      {"stop, first cycle", 8, 0, nullptr, 8, 1, Reply::kAllStop},
      {"stop, second cycle", 8, 1, nullptr, 8, 2, Reply::kAllStop},
      {"stop decides: ball out of view", 8, 2, nullptr, 36, 1, Reply::kAllStop},
      {"stop decides: lying face down", 8, 2, FaceDown, 27, 1, Reply::kAllStop},
      {"stop decides: lying face up", 8, 2, FaceUp, 28, 1, Reply::kAllStop},
      {"stop decides: tipping left", 8, 2, TipLeft, 29, 1, Reply::kAllStop},
      {"stop decides: tipping right", 8, 2, TipRight, 30, 1, Reply::kAllStop},
      {"walk within a gait unit", 9, 1, nullptr, 9, 1, Reply::kJoints},
      {"backward walk within a gait unit", 47, 1, nullptr, 47, 1, Reply::kJoints},
      {"stop walking runs", 33, 1, nullptr, 33, 1, Reply::kJoints},
      {"stop after a turn runs", 41, 1, nullptr, 41, 1, Reply::kJoints},
      {"turn runs", 34, 1, nullptr, 34, 1, Reply::kJoints},
      {"circle runs", 35, 1, nullptr, 35, 1, Reply::kJoints},
      {"search sweeps, ball out of view", 36, 1, nullptr, 36, 2, Reply::kJoints},
      {"search, even counter, ball out of view", 36, 2, nullptr, 36, 3, Reply::kJoints},
      {"search, ball seen on an odd counter", 36, 1, SeeBallAside, 36, 2, Reply::kJoints},
      {"search, ball seen on an even counter", 36, 2, SeeBallAside, 8, 1, Reply::kJoints},
      {"search, lying face down with the ball seen", 36, 2,
       [](DriverTest& t) {
         FaceDown(t);
         SeeBallAside(t);
       },
       27, 1, Reply::kJoints},
      {"search, lying face up", 36, 2, FaceUp, 28, 3, Reply::kJoints},
      {"search, tipping on an odd counter", 36, 3, TipLeft, 36, 4, Reply::kJoints},
      {"stand-up from face down runs", 27, 1, nullptr, 27, 2, Reply::kJoints},
      {"stand-up from face down ends", 27, 0,
       [](DriverTest& t) { AtLastCall(t, kStandFaceFloorFrames, &Action::mStandFaceFloorPhase); },
       6, 1, Reply::kNothing},
      {"stand-up from face up runs", 28, 1, nullptr, 28, 2, Reply::kJoints},
      {"stand-up from face up ends", 28, 0,
       [](DriverTest& t) { AtLastCall(t, kStandFaceSkyFrames, &Action::mStandFaceSkyPhase); }, 6,
       1, Reply::kNothing},
      {"stumble to the left runs", 29, 1, nullptr, 29, 2, Reply::kJoints},
      {"stumble to the left ends", 29, 0,
       [](DriverTest& t) { AtLastCall(t, kStumbleLeftFrames, &Action::mStumbleLeftPhase); }, 8, 1,
       Reply::kNothing},
      {"stumble to the right ends", 30, 0,
       [](DriverTest& t) { AtLastCall(t, kStumbleRightFrames, &Action::mStumbleRightPhase); }, 8,
       1, Reply::kNothing},
      // Still on its side after the reaction: the stand-up of the face it leans to, not the
      // reaction again.
      {"stumble to the left ends on the side, leaning face down", 29, 0,
       [](DriverTest& t) {
         AtLastCall(t, kStumbleLeftFrames, &Action::mStumbleLeftPhase);
         t.Orient(kMatrix.Muti(kMatrix.GetRotateY(10.0f), kMatrix.GetRotateX(90.0f)));
       },
       27, 1, Reply::kNothing},
      {"stumble to the left ends on the side, leaning face up", 29, 0,
       [](DriverTest& t) {
         AtLastCall(t, kStumbleLeftFrames, &Action::mStumbleLeftPhase);
         t.Orient(kMatrix.Muti(kMatrix.GetRotateY(-10.0f), kMatrix.GetRotateX(90.0f)));
       },
       28, 1, Reply::kNothing},
      {"stumble to the right ends on the side, leaning face down", 30, 0,
       [](DriverTest& t) {
         AtLastCall(t, kStumbleRightFrames, &Action::mStumbleRightPhase);
         t.Orient(kMatrix.Muti(kMatrix.GetRotateY(10.0f), kMatrix.GetRotateX(-90.0f)));
       },
       27, 1, Reply::kNothing},
      {"stumble to the right ends lying face up", 30, 0,
       [](DriverTest& t) {
         AtLastCall(t, kStumbleRightFrames, &Action::mStumbleRightPhase);
         FaceUp(t);
       },
       8, 1, Reply::kNothing},
      {"catch runs", 43, 1, nullptr, 43, 2, Reply::kJoints},
      {"catch ends", 43, 0,
       [](DriverTest& t) { AtLastCall(t, kKeeperCatchFrames, &Action::mKeeperCatchPhase); }, 44, 1,
       Reply::kNothing},
      {"catch recovery runs", 44, 1, nullptr, 44, 2, Reply::kJoints},
      {"catch recovery ends", 44, 10, nullptr, 8, 1, Reply::kNothing},
      {"stand before the look-around runs", 45, 1, nullptr, 45, 2, Reply::kJoints},
      {"stand before the look-around ends", 45, 10, nullptr, 46, 1, Reply::kNothing},
      {"look-around runs", 46, 1, nullptr, 46, 2, Reply::kJoints},
      {"look-around ends", 46, 0,
       [](DriverTest& t) { AtLastCall(t, kHeadRotateFrames, &Action::mHeadRotatePhase); }, 8, 1,
       Reply::kNothing},
      {"fly-ball kick with the left foot runs", 49, 1, nullptr, 49, 2, Reply::kJoints},
      {"fly-ball kick with the left foot ends", 49, 0,
       [](DriverTest& t) {
         AtLastCall(t, kKickLeftFlyBallFrames, &Action::mKickLeftFlyBallPhase);
       },
       8, 1, Reply::kNothing},
      {"fly-ball kick with the right foot ends", 50, 0,
       [](DriverTest& t) {
         AtLastCall(t, kKickRightFlyBallFrames, &Action::mKickRightFlyBallPhase);
       },
       8, 1, Reply::kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Enter(c.state, c.counter);
    if (c.situation != nullptr) {
      c.situation(*this);
    }
    const std::string reply = Cycle();
    EXPECT_EQ(Behavior::mState, c.next);
    EXPECT_EQ(behavior.mCount, c.counterAfter);
    EXPECT_STREQ(ToString(KindOf(reply)), ToString(c.output)) << reply;
  }
}

// Runs cycles until the state changes, at most limit of them; the replies on the way.
std::vector<std::string> RunUntilTheStateChanges(DriverTest& t, int limit = 1000) {
  const int state = Behavior::mState;
  std::vector<std::string> replies;
  while (Behavior::mState == state && static_cast<int>(replies.size()) < limit) {
    replies.push_back(t.Cycle());
  }
  return replies;
}

TEST_F(BehaviorStates, WalkingStatesDecideWhenTheirMotionEnds) {
  struct Case {
    const char* name;
    int state;
    void (*situation)(DriverTest&);
    int next;
  };
  const Case cases[] = {
      {"stop walking, ball out of view", 33, nullptr, 36},
      {"stop after a turn, lying face down", 41, FaceDown, 27},
      {"circle, ball out of view", 35, nullptr, 36},
      {"turn, ball out of view", 34, nullptr, 36},
      {"turn, tipping left", 34, TipLeft, 29},
      // A walk whose decision changes stops first, whatever the decision.
      {"walk, ball out of view", 9, nullptr, 33},
      {"walk, lying face up", 9, FaceUp, 33},
      {"backward walk, ball out of view", 47, nullptr, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Enter(c.state, 1);
    if (c.situation != nullptr) {
      c.situation(*this);
    }
    Walk::rotateAngle = 25.0f;
    Walk::initStepCount = -1;
    const std::vector<std::string> replies = RunUntilTheStateChanges(*this, 200);
    ASSERT_EQ(Behavior::mState, c.next);
    EXPECT_GT(replies.size(), 1u);
    for (const std::string& reply : replies) {
      EXPECT_EQ(KindOf(reply), Reply::kJoints) << reply;
    }
    EXPECT_EQ(behavior.mCount, 1);
    if (c.state == 9 || c.state == 47) {
      // The stop is asked for at the step reached, without a restart of the gait.
      EXPECT_EQ(Walk::initStepCount, Walk::stepCount);
      EXPECT_GE(Walk::stepCount, 2);
      EXPECT_FALSE(WalkAction::tempBool);
    }
    if (c.state == 34) {
      EXPECT_EQ(Walk::rotateAngle, 25.0f);  // only a walk decision clears the turn
    }
  }
}

TEST_F(BehaviorStates, StandHoldWaitsForTheSlowestJointThenDecides) {
  Enter(1, 1);
  player.mHingeJointMap[Player::laj1].mAngle = -80.0f;
  // The stand pose asks the left shoulder for a sensed -120 over 40 cycles: -1 per cycle.
  const std::string standing = Cycle();
  ASSERT_EQ(KindOf(standing), Reply::kJoints);
  Walk::stepCount = 7;
  Walk::Tsup = 0.3f;
  for (int counter = 2; counter < 40; ++counter) {
    ASSERT_EQ(Cycle(), standing) << counter;
  }
  // At the 40th cycle the shoulder is 7 cycles short: the hold grows by 5.
  player.mHingeJointMap[Player::laj1].mAngle = -113.0f;
  EXPECT_EQ(Cycle(), standing);
  EXPECT_EQ(waitCount, 45);
  EXPECT_EQ(Walk::stepCount, 0);  // the gait starts afresh
  EXPECT_FLOAT_EQ(Walk::Tsup, 0.2f);
  for (int counter = 41; counter < 45; ++counter) {
    EXPECT_EQ(Cycle(), "") << counter;
    EXPECT_EQ(Behavior::mState, 1);
  }
  EXPECT_EQ(Cycle(), "");
  EXPECT_EQ(Behavior::mState, 8);
  EXPECT_EQ(behavior.mCount, 1);
  EXPECT_EQ(waitCount, 40);
}

TEST_F(BehaviorStates, StandHoldEndsAtItsFortiethCycleWithoutAnExtension) {
  struct Case {
    const char* name;
    float shoulderAt40;  // degrees, sensed at the 40th cycle
    int heldBefore;      // waitCount when the hold begins
  };
  const Case cases[] = {
      {"shoulder arrived", -120.0f, 40},
      {"shoulder beyond the target", -130.0f, 40},
      // A hold cut short by a goal keeps its extension; a further one leaves the int range.
      {"extension beyond the int range", -80.0f, INT_MAX - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    waitCount = c.heldBefore;
    Enter(1, 1);
    player.mHingeJointMap[Player::laj1].mAngle = -80.0f;
    const std::string standing = Cycle();
    for (int counter = 2; counter < 40; ++counter) {
      Cycle();
    }
    player.mHingeJointMap[Player::laj1].mAngle = c.shoulderAt40;
    EXPECT_EQ(Cycle(), standing);
    EXPECT_EQ(Behavior::mState, 8);
    EXPECT_EQ(behavior.mCount, 1);
    EXPECT_EQ(waitCount, 40);
  }
}

TEST_F(BehaviorStates, StandTransitionAfterAStandUpIsShorter) {
  Enter(27, 0);
  AtLastCall(*this, kStandFaceFloorFrames, &Action::mStandFaceFloorPhase);
  Cycle();
  ASSERT_EQ(Behavior::mState, 6);
  EXPECT_EQ(behavior.mStandCycles, 10);
  const std::vector<std::string> replies = RunUntilTheStateChanges(*this);
  EXPECT_EQ(replies.size(), 10u);
  EXPECT_EQ(Behavior::mState, 8);
  EXPECT_EQ(behavior.mStandCycles, 20);
  // The next transition has its full length again.
  Enter(6, 1);
  EXPECT_EQ(RunUntilTheStateChanges(*this).size(), 20u);
}

// Still-head sightings of the opponent's corner flags from (5, 10), facing along -y: the
// flag straight ahead along the field is seen to the left.
void SightingsFacingRight(WorldModel& world) {
  world.mStillFlagMap["F1R"].mBodyRelative = FlagLocation{0.0f, 10.0f, -0.45f};
  world.mStillFlagMap["F2R"].mBodyRelative = FlagLocation{20.0f, 10.0f, -0.45f};
}

TEST_F(BehaviorStates, LookAroundReLocalisesAStableUprightPlayerAndClearsTheRequest) {
  struct Case {
    const char* name;
    bool stable;
    Matrix3 orientation;
    bool relocalised;
  };
  const Matrix3 turned = kMatrix.GetRotateZ(30.0f);
  // A player that falls while it stands still before the look-around reaches it lying;
  // feet at rest in the air read as stable.
  const Case cases[] = {
      {"stable", true, turned, true},
      {"unstable", false, turned, false},
      {"lying face down", true, kMatrix.Muti(turned, kMatrix.GetRotateY(90.0f)), false},
      {"lying face up", true, kMatrix.Muti(turned, kMatrix.GetRotateY(-90.0f)), false},
      {"lying on its right side", true, kMatrix.Muti(turned, kMatrix.GetRotateX(90.0f)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SightingsFacingRight(world);
    if (!c.stable) {
      player.mRFootFRP.mTime = 0.5f;  // the feet's readings from different messages
    }
    const Matrix3 before = c.orientation;
    Orient(before);
    Player::s_ISErrorGYR = true;
    Enter(45, 1);
    RunUntilTheStateChanges(*this);
    ASSERT_EQ(Behavior::mState, 46);
    RunUntilTheStateChanges(*this);
    EXPECT_EQ(Behavior::mState, 8);
    EXPECT_EQ(behavior.mCount, 1);
    EXPECT_EQ(Player::s_ISErrorGYR, !c.relocalised);
    const Matrix3& now = *player.mTorseRotateMatrix;
    const Matrix3 expected = c.relocalised ? kMatrix.GetRotateZ(-90.0f) : before;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(now[row][column], expected[row][column], 1e-6) << row << column;
      }
    }
  }
}

// The speed the executor sends for a joint sensed at 0 that is to reach target (degrees,
// sensed sign) in the given number of cycles, in radians per second with three decimals.
double SpeedFromRest(double target, double cycles) {
  return std::round(target / cycles / 0.02 * (3.1415926 / 180) * 1000) / 1000;
}

TEST_F(BehaviorStates, DriverPosesAsTheirFirstMessages) {
  // Pose order as the driver gives them: he2, he1, lae1, rae1, ... lle6, rle6.
  using Pose = std::array<double, 22>;
  const Pose stand{-30,    0.001,  120,   120,   20,    -20,    -80,    80,
                   -80,    80,     -0.001, -0.001, -0.001, 0.001, -24.5, -24.5,
                   77,     77,     -52.49, -52.49, -0.0001, -0.001};
  const Pose zero{-30.0001, 0.0001,  0.0001,  0.0001,  0.0001,  -0.0001, -0.0001, 0.0001,
                  -0.0001,  0.0001,  -0.0001, -0.0001, 0.0001,  0.0001,  -0.0001, -0.0001,
                  0.0001,   0.0001,  -0.0001, -0.0001, 0.0001,  0.001};
  const Pose catchRecovery{0.0001,  0.0001, 90,     90,      0.0001,  -0.0001, -90,    90,
                           -0.0001, 0.0001, 0.001,  0.001,   0.001,   0.001,   -0.0001, -0.0001,
                           0.0001,  0.0001, -0.0001, -0.0001, 0.0001, 0.001};
  Pose searching = stand;
  searching[1] = 20;  // the neck's first search step from straight ahead
  struct Case {
    int state;
    Pose pose;
    double cycles;
  };
  const Case cases[] = {
      {12, zero, 20}, {1, stand, 40}, {6, stand, 20}, {45, stand, 10}, {44, catchRecovery, 10},
      {36, searching, 4},
  };
  // The message lists the neck yaw first, and the joints whose sensed angle has the
  // opposite sign to the pose's: shoulder pitch, hip pitch, knee, ankle pitch.
  const std::array<int, 22> poseIndex{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  const std::array<bool, 22> opposite{false, false, true,  true,  false, false, false, false,
                                      false, false, false, false, false, false, true,  true,
                                      true,  true,  true,  true,  false, false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Fresh();
    Enter(c.state, 1);
    const auto speeds = JointSpeeds(Cycle());
    ASSERT_TRUE(speeds);
    for (std::size_t i = 0; i < 22; ++i) {
      const double target = c.pose[poseIndex[i]] * (opposite[i] ? -1 : 1);
      EXPECT_NEAR((*speeds)[i], SpeedFromRest(target, c.cycles), 1e-9) << kEffectorOrder[i];
    }
  }
}

// Every state the driver can be in.
constexpr int kEveryState[] = {0,  1,  6,  8,  9,  12, 27, 28, 29, 30, 33,
                               34, 35, 36, 41, 43, 44, 45, 46, 47, 49, 50};

TEST_F(BehaviorStates, EveryStateAnswersSaturatedReadingsWithFiniteSpeeds) {
  for (const int state : kEveryState) {
    SCOPED_TRACE(state);
    Fresh();
    Enter(state, 1);
    // Angles at the ends of the float range, as the parser leaves out-of-range readings.
    for (int cycle = 0; cycle < 8; ++cycle) {
      for (auto& [joint, sense] : player.mHingeJointMap) {
        sense.mAngle = cycle % 2 == 0 ? FLT_MAX : -FLT_MAX;
      }
      const std::string reply = Cycle();
      EXPECT_EQ(reply.find("inf"), std::string::npos) << cycle << ": " << reply;
      EXPECT_EQ(reply.find("nan"), std::string::npos) << cycle << ": " << reply;
    }
  }
}

// Whatever a tactic writes into the step command, every reply is one the server can read: a
// command that is not a number is no step, never a joint speed of nan.
TEST_F(BehaviorStates, NonFiniteStepCommandsNeverReachTheServer) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int state;
    float forward;  // metres
    float side;     // metres
    float turn;     // degrees
  };
  std::vector<Case> cases = {
      {9, nan, 0.0f, 0.0f},  {9, 0.1f, -nan, 0.0f}, {9, 0.1f, 0.0f, nan}, {9, -inf, inf, -inf},
      {47, nan, nan, nan},   {33, nan, 0.0f, nan},  {34, 0.0f, 0.0f, nan}, {35, nan, 0.0f, inf},
  };
  // And whatever state the driver is in when a tactic writes such a command.
  for (const int state : kEveryState) {
    cases.push_back({state, nan, nan, nan});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " (" << c.forward << ", " << c.side
                                    << ", " << c.turn << ")");
    Fresh();
    Enter(c.state, 1);
    SeeBall();
    for (int cycle = 0; cycle < 60; ++cycle) {
      Walk::X_Distance = c.forward;
      Walk::Y_Distance = c.side;
      Walk::rotateAngle = c.turn;
      const std::string reply = Cycle();
      ASSERT_EQ(testing_tools::CheckReply(reply), "") << cycle << ": " << reply;
    }
  }
}

// Number 5 with no teammate heard or seen and the ball in view 3 m away at the given
// bearing: the nearest player, whose kick tactic approaches the ball with a walk.
void BallToApproach(DriverTest& t, float bearing) {
  BASIC::Unum = "5";
  t.SeeBall();
  const float radians = bearing * 3.1415926f / 180.0f;
  const FlagLocation ball{3.0f * std::cos(radians), 3.0f * std::sin(radians), 0.0f};
  t.player.mTorseLocation = FlagLocation{-3.0f, 0.0f, 0.5f};
  t.player.mPreTorseLocation = t.player.mTorseLocation;
  t.player.mBallToPart.mBallDistance = 3.0f;
  t.player.mBallToPart.mBallAngle = bearing;
  t.world.mBall.mBodyRelative = ball;
  t.world.mBall.mGlobal = t.player.mTorseLocation + ball;
  t.world.mBallToOppositeGoal.mDistance = 15.0f;
  t.player.mWorldModel.mBall = t.world.mBall;
}

// These decisions come from the tactics: they hold once the tactic rules are in.
using BehaviorStatesNeedingTheTactics = DriverTest;

TEST_F(BehaviorStatesNeedingTheTactics, WalkWhoseDecisionStaysAWalkGoesOnWithoutAStop) {
  BallToApproach(*this, 0.0f);
  Enter(9, 1);
  int steps = 0;
  for (int cycle = 0; cycle < 100; ++cycle) {
    EXPECT_EQ(KindOf(Cycle()), Reply::kJoints);
    ASSERT_EQ(Behavior::mState, 9) << cycle;
    // No stop and no restart of the gait between the units.
    EXPECT_FALSE(WalkAction::tempBool);
    ASSERT_GE(Walk::stepCount, steps) << cycle;
    steps = Walk::stepCount;
  }
  EXPECT_GE(steps, 4);  // two gait units or more
}

// A ball whose distance is not a number (as a garbled sighting leaves it) gives the walk
// tactic a forward step without a number; the walk goes on with replies the server can read.
TEST_F(BehaviorStatesNeedingTheTactics, WalkTowardsABallAtNoNumberedDistanceSendsOnlyNumbers) {
  BallToApproach(*this, 0.0f);
  player.mBallToPart.mBallDistance = std::numeric_limits<float>::quiet_NaN();
  Enter(9, 1);
  int walking = 0;
  for (int cycle = 0; cycle < 60; ++cycle) {
    const std::string reply = Cycle();
    ASSERT_EQ(testing_tools::CheckReply(reply), "") << cycle << ": " << reply;
    walking += Behavior::mState == 9 ? 1 : 0;
  }
  EXPECT_GT(walking, 30);  // the case is about replies of a walk, not of whatever follows
}

TEST_F(BehaviorStatesNeedingTheTactics, TurnEndingInAWalkDecisionStopsFirst) {
  BallToApproach(*this, 5.0f);
  Enter(34, 1);
  RunUntilTheStateChanges(*this, 200);
  EXPECT_EQ(Behavior::mState, 41);
  EXPECT_EQ(Walk::rotateAngle, 0.0f);
}

}  // namespace
