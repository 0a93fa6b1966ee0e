// The keyframe executor: speed conversion, message text, the four keyframe cases, the
// shared change flag and the wait estimate.
#include "motion/action.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unit checks of Action, the keyframe executor that every motion shares. Static helpers turn
// degrees per cycle into rounded radians per second and write the 22-item joint message.
// RelativeTranslateAngleToMsg and the ActionState overloads turn a target pose into speeds: they
// subtract the sensed angle and the change still commanded in mTempAngleChange, then divide by the
// keyframe length. For a keyframe longer than one cycle, ActionState computes the message on the
// first call, stores it in mLastJointMessage, clears the static change flag and resends the
// message on later calls. On the last call it sets the flag again, zeroes the counter and returns
// the next phase. The all-stop and pause forms, the change-table reset and the JudgeNonWaitCircle
// wait estimate are checked on the same state.
constexpr std::array<const char*, 22> kEffectorNames{
    "he1",  "he2",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1",
    "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

// The message as a string stream writes it, from speeds (rad/s) in effector order.
std::string StreamMessage(const std::array<double, 22>& speeds) {
  std::ostringstream out;
  // Default ostream formatting: six significant digits, with no trailing zeros.
  for (std::size_t i = 0; i < speeds.size(); ++i) out << '(' << kEffectorNames[i] << ' ' << speeds[i] << ')';
  return out.str();
}

// The value text of one item of a message.
std::string Item(const std::string& message, const std::string& effector) {
  const std::string open = "(" + effector + " ";
  const auto start = message.find(open);
  // Marker text, so an absent item fails comparisons visibly.
  if (start == std::string::npos) return "<missing>";
  const auto valueStart = start + open.size();
  return message.substr(valueStart, message.find(')', valueStart) - valueStart);
}

std::array<double, 22> Pose(double fill) {
  std::array<double, 22> pose;
  pose.fill(fill);
  return pose;
}

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The change and pause flags are static, shared by every Action, so each test starts and ends
    // with both set.
    Action::SetChange(true);
    Action::SetChangePause(true);
  }
  void TearDown() override {
    Action::SetChange(true);
    Action::SetChangePause(true);
  }
  // Sets the sensed angle the executor reads for a joint.
  void Sense(Player::JointID joint, float angle) { action.mPlayer.mHingeJointMap[joint].mAngle = angle; }

  Action action;
  std::stringstream reply;
};

TEST(TranslateAngleToArc, ConvertsDegreesPerCycleToRadiansPerSecondWithThreeDecimals) {
  struct Case {
    double degreesPerCycle;
    double expected;
  } cases[] = {
      {1.0, 0.873},
      {-0.5, -0.436},
      {2.0, 1.745},
      {6.53, 5.698},    // 5.699 with a more precise pi than 3.1415926
      {3.051, 2.662},   // 2.663 when computed in single precision
      {10000.0, 8726.646},
      {0.0005, 0.0},    // below half a thousandth of a radian per second
  };
  // 1 degree per cycle is π/180 × 50 ≈ 0.8727 rad/s, rounded to three decimals; 10000 gives
  // 8726.646.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Action::TranslateAngleToArc(c.degreesPerCycle), c.expected) << c.degreesPerCycle;
  }
  // -0.0005 rounds to a negative zero, which still compares equal to 0.
  EXPECT_TRUE(std::signbit(Action::TranslateAngleToArc(-0.0005)));
  EXPECT_EQ(Action::TranslateAngleToArc(-0.0005), 0.0);
}

TEST(TranslateAngleToMsg, AllStopIsTwentyTwoZerosInEffectorOrder) {
  EXPECT_EQ(Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0),
            "(he1 0)(he2 0)(lae1 0)(rae1 0)(lae2 0)(rae2 0)(lae3 0)(rae3 0)(lae4 0)(rae4 0)"
            "(lle1 0)(rle1 0)(lle2 0)(rle2 0)(lle3 0)(rle3 0)(lle4 0)(rle4 0)(lle5 0)(rle5 0)"
            "(lle6 0)(rle6 0)");
}

TEST(TranslateAngleToMsg, WritesValuesInTheStreamsDefaultForm) {
  // Degrees per cycle chosen for: three decimals, an integral speed without a point, a
  // negative zero, six significant digits, and exponent notation.
  const std::string message = Action::TranslateAngleToMsg(
      1, -0.5, 1.1459156, -0.0005, 10000, 2e6, 0.02, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5);
  // 1.1459156 × 0.8727 ≈ 1.000 prints as 1. In six digits, 8726.646 prints as 8726.65, and 2e6
  // gives 1745329.25, written 1.74533e+06.
  EXPECT_EQ(Item(message, "he1"), "0.873");
  EXPECT_EQ(Item(message, "he2"), "-0.436");
  EXPECT_EQ(Item(message, "lae1"), "1");
  EXPECT_EQ(Item(message, "rae1"), "-0");
  EXPECT_EQ(Item(message, "lae2"), "8726.65");
  EXPECT_EQ(Item(message, "rae2"), "1.74533e+06");
  EXPECT_EQ(Item(message, "lae3"), "0.017");
  EXPECT_EQ(Item(message, "rae3"), "-0.873");
  EXPECT_EQ(Item(message, "rle6"), "0.436");
  std::array<double, 22> speeds{};
  const double changes[22] = {1, -0.5, 1.1459156, -0.0005, 10000, 2e6, 0.02, -1, 0, 0, 0,
                              0, 0,    0,         0,       0,     0,   0,    0,  0, 0, 0.5};
  for (int i = 0; i < 22; ++i) speeds[i] = Action::TranslateAngleToArc(changes[i]);
  // The whole message equals the default stream form of each rounded speed.
  EXPECT_EQ(message, StreamMessage(speeds));
}

TEST(TranslateAngleToMsg, PoseSignedVariantNegatesShoulderPitchHipPitchKneeAndAnklePitch) {
  // The executor's flag must survive: this variant changes no state.
  Action::SetChange(false);
  const std::string message = Action::TranslateAngleToMsg_A(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  for (std::size_t i = 0; i < kEffectorNames.size(); ++i) {
    // Indices 2 and 3 are lae1 and rae1; indices 14 to 19 are lle3 to rle5.
    const bool negated = i == 2 || i == 3 || (i >= 14 && i <= 19);
    EXPECT_EQ(Item(message, kEffectorNames[i]), negated ? "-0.873" : "0.873") << kEffectorNames[i];
  }
  EXPECT_FALSE(Action::GetChange());
  Action::SetChange(true);
}

TEST_F(ActionTest, EachPoseArgumentDrivesItsJointWithItsSign) {
  struct Case {
    const char* effector;
    Player::JointID joint;
    double sign;
  } poseOrder[22] = {
      {"he2", Player::hj2, 1},    {"he1", Player::hj1, 1},    {"lae1", Player::laj1, -1},
      {"rae1", Player::raj1, -1}, {"lae2", Player::laj2, 1},  {"rae2", Player::raj2, 1},
      {"lae3", Player::laj3, 1},  {"rae3", Player::raj3, 1},  {"lae4", Player::laj4, 1},
      {"rae4", Player::raj4, 1},  {"lle1", Player::llj1, 1},  {"rle1", Player::rlj1, 1},
      {"lle2", Player::llj2, 1},  {"rle2", Player::rlj2, 1},  {"lle3", Player::llj3, -1},
      {"rle3", Player::rlj3, -1}, {"lle4", Player::llj4, -1}, {"rle4", Player::rlj4, -1},
      {"lle5", Player::llj5, -1}, {"rle5", Player::rlj5, -1}, {"lle6", Player::llj6, 1},
      {"rle6", Player::rlj6, 1},
  };
  // Pose argument order differs from message order: he2 comes before he1. lae1, rae1 and lle3 to
  // rle5 are negated, and the change table records the sensed-side sign.
  for (int k = 0; k < 22; ++k) {
    // Clearing the table each time stops the previous joint's change from being subtracted.
    action.SetTempAngleChangleInit();
    std::array<double, 22> pose = Pose(0.0);
    // 10 degrees over 10 cycles is 1 degree per cycle, sent as ±0.873.
    pose[k] = 10.0;
    const std::string message = action.RelativeTranslateAngleToMsg(
        pose[0], pose[1], pose[2], pose[3], pose[4], pose[5], pose[6], pose[7], pose[8], pose[9],
        pose[10], pose[11], pose[12], pose[13], pose[14], pose[15], pose[16], pose[17], pose[18],
        pose[19], pose[20], pose[21], 10.0);
    const Case& c = poseOrder[k];
    for (const char* name : kEffectorNames) {
      const std::string expected = name == std::string(c.effector) ? (c.sign > 0 ? "0.873" : "-0.873") : "0";
      EXPECT_EQ(Item(message, name), expected) << "pose argument " << k + 1 << ", item " << name;
    }
    EXPECT_FLOAT_EQ(action.mTempAngleChange[c.joint], static_cast<float>(c.sign)) << c.effector;
  }
}

TEST_F(ActionTest, SpeedCarriesTheSensedJointToItsTargetOverTheDuration) {
  Sense(Player::laj1, -30.0f);
  std::array<double, 22> pose = Pose(0.0);
  pose[2] = 90.0;  // asks for a sensed left shoulder pitch of -90
  // The target is sensed -90, reached from -30 over 10 cycles: -6 degrees per cycle, -5.236 rad/s.
  action.ActionState(0, 1, reply, pose, action.mCounter, 10.0);
  EXPECT_FLOAT_EQ(action.mTempAngleChange[Player::laj1], -6.0f);
  EXPECT_EQ(Item(reply.str(), "lae1"), "-5.236");
  // The first call of a ten-cycle keyframe clears the shared flag and stores its message for the
  // later calls.
  EXPECT_FALSE(Action::GetChange());
  EXPECT_EQ(action.mLastJointMessage, reply.str());
}

TEST_F(ActionTest, CommandedSpeedIsSubtractedFromTheNextKeyframesDifference) {
  Sense(Player::hj1, 10.0f);
  action.mTempAngleChange[Player::hj1] = 2.0f;
  std::array<double, 22> pose = Pose(0.0);
  pose[1] = 30.0;  // he1: (30 - 10) - 2 = 18 degrees over 4 cycles
  const std::string message = action.RelativeTranslateAngleToMsg(
      pose[0], pose[1], pose[2], pose[3], pose[4], pose[5], pose[6], pose[7], pose[8], pose[9],
      pose[10], pose[11], pose[12], pose[13], pose[14], pose[15], pose[16], pose[17], pose[18],
      pose[19], pose[20], pose[21], 4.0);
  // 18 / 4 = 4.5 degrees per cycle, and 4.5 × 0.8727 = 3.927.
  EXPECT_FLOAT_EQ(action.mTempAngleChange[Player::hj1], 4.5f);
  EXPECT_EQ(Item(message, "he1"), "3.927");
}

TEST_F(ActionTest, TargetOfExactlyZeroHoldsTheJoint) {
  Sense(Player::hj1, 10.0f);
  action.mTempAngleChange[Player::hj1] = 2.0f;
  std::array<double, 22> pose = Pose(0.0001);
  pose[1] = 0.0;
  action.ActionState(0, 1, reply, pose, action.mCounter, 4.0);
  const std::string held = Item(reply.str(), "he1");
  // For a hold, the target is the sensed angle plus the commanded change, so the difference and
  // the new change are zero, possibly a negative zero.
  EXPECT_TRUE(held == "0" || held == "-0") << held;
  EXPECT_NEAR(action.mTempAngleChange[Player::hj1], 0.0f, 1e-6f);

  // A value near zero is a real target: 10 degrees back, less the 2 still commanded.
  Sense(Player::hj1, 10.0f);
  action.mTempAngleChange[Player::hj1] = 2.0f;
  // Without setting the flag again, the first call's stored message would be resent.
  Action::SetChange(true);
  std::stringstream moving;
  pose[1] = 0.0001;
  action.ActionState(0, 1, moving, pose, action.mCounter, 4.0);
  // (0.0001 - 10 - 2) / 4 = -2.999975 degrees per cycle, which is -2.618 rad/s.
  EXPECT_FLOAT_EQ(action.mTempAngleChange[Player::hj1], static_cast<float>(-11.9999 / 4.0));
  EXPECT_EQ(Item(moving.str(), "he1"), "-2.618");
}

TEST_F(ActionTest, HoldTargetIsSummedInSinglePrecision) {
  Sense(Player::hj2, 0.1f);
  action.mTempAngleChange[Player::hj2] = 0.2f;
  action.ActionState(0, 1, reply, Pose(0.0), action.mCounter, 1.0);
  // 0.1f + 0.2f rounds in float, so the hold leaves a last-bit difference; summed in
  // double it would be exactly 0.
  const double target = static_cast<double>(0.1f + 0.2f);
  // Rebuilds the hold target as a float sum, then subtracts sensed and change in double to form
  // the expectation.
  const float expected = static_cast<float>(((target - 0.1f) - 0.2f) / 1.0);
  ASSERT_NE(expected, 0.0f);
  EXPECT_EQ(action.mTempAngleChange[Player::hj2], expected);
}

TEST_F(ActionTest, ChangesSaturateAtTheFloatRangeSoNoMessageTurnsInfinite) {
  // Sensed angles swinging between the ends of the float range, as saturated readings can,
  // with one-cycle keyframes that subtract the last change each time: moving targets and
  // held joints (exact 0) alike.
  std::array<double, 22> pose = Pose(0.0001);
  pose[1] = 0.0;
  for (int call = 0; call < 6; ++call) {
    // Alternating signs make each difference about twice FLT_MAX.
    const float sensed = call % 2 == 0 ? FLT_MAX : -FLT_MAX;
    for (int j = 0; j < 22; ++j) Sense(static_cast<Player::JointID>(j), sensed);
    std::stringstream out;
    // A duration of 1 makes every call a whole keyframe, so each call computes afresh and
    // subtracts the previous change.
    action.ActionState(0, 0, out, pose, action.mCounter, 1.0);
    for (const char* effector : kEffectorNames) {
      const std::string value = Item(out.str(), effector);
      EXPECT_TRUE(std::isfinite(std::stod(value))) << call << " " << effector << " " << value;
    }
    // The change table stays finite too.
    for (const float entry : action.mTempAngleChange) EXPECT_TRUE(std::isfinite(entry)) << call;
  }
  // Saturated, not dropped: the joint is still told to move as fast as a float can say.
  EXPECT_EQ(std::fabs(action.mTempAngleChange[Player::hj2]), FLT_MAX);
}

TEST_F(ActionTest, ZeroPoseAfterResetWritesZerosAndKeepsTheTableZero) {
  for (int j = 0; j < 22; ++j) Sense(static_cast<Player::JointID>(j), 5.0f * static_cast<float>(j) - 40.0f);
  action.mTempAngleChange.fill(3.0f);
  // After the reset, holds (exact 0) give zero differences for every joint, whatever is sensed.
  action.SetTempAngleChangleInit();
  action.ActionState(0, 1, reply, Pose(0.0), action.mCounter, 8.0);
  EXPECT_EQ(reply.str(), Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0));
  for (float entry : action.mTempAngleChange) EXPECT_EQ(entry, 0.0f);
}

TEST_F(ActionTest, ResetClearsOnlyTheChangeTable) {
  // Leaves the change flag false and a message stored.
  action.ActionState(0, 1, reply, Pose(20.0), action.mCounter, 5.0);
  ASSERT_FALSE(action.mLastJointMessage.empty());
  action.SetTempAngleChangleInit();
  for (float entry : action.mTempAngleChange) EXPECT_EQ(entry, 0.0f);
  EXPECT_FALSE(Action::GetChange());
  EXPECT_EQ(action.mLastJointMessage, reply.str());
}

// A keyframe entered with a given counter, the caller adding 1 after each call: how many
// calls until it returns the next phase, all of them sending the same message.
TEST_F(ActionTest, KeyframeSendsOneMessageUntilItsLastCall) {
  struct Case {
    double duration;
    int startCounter;
    int calls;
    const char* speed;  // 30 degrees over the duration, as sent
  } cases[] = {
      {5.0, 1, 5, "5.236"}, {5.0, 0, 6, "5.236"}, {3.0, 1, 3, "8.727"},
      {2.5, 1, 2, "10.472"}, {2.0, 7, 1, ""},     {1.5, 0, 2, "17.453"},
  };
  // Speed uses the whole duration, however many calls remain. Counter 0 with length 5 takes six
  // calls at 30 / 5 = 6 degrees per cycle, 5.236 rad/s. Length 2.5 from counter 1 takes two calls
  // at 12 per cycle. Counter 7, already past length 2, ends at once.
  for (const Case& c : cases) {
    Action::SetChange(true);
    action.SetTempAngleChangleInit();
    Sense(Player::laj2, 0.0f);
    int counter = c.startCounter;
    std::vector<std::string> messages;
    int calls = 0;
    int phase = 3;
    while (phase == 3 && calls < 20) {
      std::stringstream out;
      phase = action.ActionState(3, 4, out, Pose(30.0), counter, c.duration);
      messages.push_back(out.str());
      ++calls;
      // Lagging joints do not change the messages of a running keyframe.
      Sense(Player::laj2, static_cast<float>(calls));
      // The counter advances only while the keyframe runs; on its last call the executor sets it
      // to 0.
      if (phase == 3) ++counter;
    }
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", counter " << c.startCounter);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(phase, 4);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(Action::GetChange());
    // A finished multi-cycle keyframe leaves no stored message.
    EXPECT_TRUE(action.mLastJointMessage.empty());
    if (c.calls > 1) {
      EXPECT_EQ(Item(messages.front(), "lae2"), c.speed) << messages.front();
      for (const std::string& m : messages) EXPECT_EQ(m, messages.front());
    } else {
      // Ended at once: only the (empty) stored message was resent.
      EXPECT_EQ(messages.front(), "");
    }
  }
}

TEST_F(ActionTest, OneCycleKeyframeComputesAFreshMessageEveryCall) {
  int counter = 5;
  std::vector<std::string> messages;
  // Each call is a whole one-cycle keyframe. With the table cleared, 30 minus the sensed angle
  // gives 30, 20 and 10 degrees: 26.18, 17.453 and 8.727 rad/s.
  for (float sensed : {0.0f, 10.0f, 20.0f}) {
    Sense(Player::hj1, sensed);
    action.SetTempAngleChangleInit();
    std::stringstream out;
    EXPECT_EQ(action.ActionState(2, 0, out, Pose(30.0), counter, 1.0), 0);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(Action::GetChange());
    // Unlike a longer keyframe, a one-cycle keyframe leaves its message stored.
    EXPECT_EQ(action.mLastJointMessage, out.str());
    messages.push_back(out.str());
    ++counter;
  }
  EXPECT_EQ(Item(messages[0], "he1"), "26.18");
  EXPECT_EQ(Item(messages[1], "he1"), "17.453");
  EXPECT_EQ(Item(messages[2], "he1"), "8.727");
}

TEST_F(ActionTest, ZeroOrNegativeDurationEndsAtOnceWithoutDividing) {
  for (double duration : {0.0, -3.0}) {
    Action::SetChange(true);
    int counter = 0;
    std::stringstream out;
    // The next phase comes back on the first call with nothing written, since no message is stored
    // yet.
    EXPECT_EQ(action.ActionState(1, 2, out, Pose(30.0), counter, duration), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(counter, 0);
  }
  // With a stored message from an earlier keyframe, that message is resent.
  int counter = 1;
  // The first call of a five-cycle keyframe stores its message and clears the flag.
  action.ActionState(0, 1, reply, Pose(30.0), counter, 5.0);
  const std::string stored = reply.str();
  std::stringstream out;
  counter = 0;
  EXPECT_EQ(action.ActionState(1, 2, out, Pose(-30.0), counter, 0.0), 2);
  EXPECT_EQ(out.str(), stored);
  EXPECT_TRUE(action.mLastJointMessage.empty());
  // A negative counter must not reach a division by zero either.
  counter = -4;
  std::stringstream late;
  EXPECT_EQ(action.ActionState(1, 2, late, Pose(30.0), counter, 0.0), 2);
  // An infinite speed would appear as inf in the written text.
  EXPECT_EQ(late.str().find("inf"), std::string::npos);
}

TEST_F(ActionTest, AbandonedKeyframesMessageIsResentUntilAKeyframeEnds) {
  int counter = 1;
  action.ActionState(0, 1, reply, Pose(30.0), counter, 5.0);  // abandoned after one call
  const std::string abandoned = reply.str();
  ASSERT_FALSE(Action::GetChange());

  counter = 1;  // another motion's 3-cycle keyframe
  for (int call = 1; call <= 3; ++call) {
    std::stringstream out;
    const int phase = action.ActionState(4, 5, out, Pose(-45.0), counter, 3.0);
    // With the flag still false, each call of the new keyframe resends the abandoned message,
    // whatever its own pose.
    EXPECT_EQ(out.str(), abandoned) << "call " << call;
    EXPECT_EQ(phase, call < 3 ? 4 : 5);
    if (phase == 4) ++counter;
  }
  // The new keyframe's end sets the flag, so the next keyframe computes its own message.
  EXPECT_TRUE(Action::GetChange());
  counter = 1;
  std::stringstream fresh;
  action.ActionState(5, 6, fresh, Pose(-45.0), counter, 3.0);
  // Computed now, less the 6 degrees per cycle that the abandoned keyframe still commands:
  // (-45 - 0 - 6) / 3 = -17.
  EXPECT_EQ(Item(fresh.str(), "he1"), "-14.835");
}

TEST_F(ActionTest, TwentyTwoArgumentFormMatchesThePoseArray) {
  Sense(Player::llj3, 12.5f);
  Action other;
  // Both objects sense the same angles, so only the overload differs.
  other.mPlayer = action.mPlayer;
  std::array<double, 22> pose;
  for (int i = 0; i < 22; ++i) pose[i] = 3.0 * i - 20.0;
  int counterA = 1;
  int counterB = 1;
  std::stringstream a;
  std::stringstream b;
  action.ActionState(0, 1, a, pose, counterA, 6.0);
  // The first call cleared the shared flag; without this, the second object would resend the first
  // message.
  Action::SetChange(true);
  other.ActionState(0, 1, b, pose[0], pose[1], pose[2], pose[3], pose[4], pose[5], pose[6], pose[7],
                    pose[8], pose[9], pose[10], pose[11], pose[12], pose[13], pose[14], pose[15],
                    pose[16], pose[17], pose[18], pose[19], pose[20], pose[21], counterB, 6.0);
  EXPECT_EQ(a.str(), b.str());
  EXPECT_EQ(action.mTempAngleChange, other.mTempAngleChange);
}

TEST_F(ActionTest, AllStopKeyframeSendsZerosOrTheStoredMessage) {
  const std::string allStop = Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0);
  int counter = 1;
  // With the flag set, a call before the last sends all-stop and keeps the phase.
  EXPECT_EQ(action.ActionState(0, 1, reply, counter, 3.0), 0);
  EXPECT_EQ(reply.str(), allStop);
  EXPECT_TRUE(Action::GetChange());

  std::stringstream pending;
  action.ActionState(0, 1, pending, Pose(10.0), counter, 4.0);  // leaves change false
  std::stringstream resent;
  // The flag is false, so the pending keyframe's stored message goes out instead of zeros.
  EXPECT_EQ(action.ActionState(2, 3, resent, counter, 3.0), 2);
  EXPECT_EQ(resent.str(), pending.str());

  counter = 3;
  std::stringstream last;
  // At counter 3 of 3 the keyframe ends with all-stop, counter 0, the flag set and nothing stored.
  EXPECT_EQ(action.ActionState(2, 3, last, counter, 3.0), 3);
  EXPECT_EQ(last.str(), allStop);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(Action::GetChange());
  EXPECT_TRUE(action.mLastJointMessage.empty());
}

TEST_F(ActionTest, PauseKeyframeMovesThenSendsAllStopForThePauseCount) {
  const std::string allStop = Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0);
  const double p = 20.0;
  int counter = 1;
  std::vector<std::pair<int, std::string>> calls;
  for (int call = 0; call < 10; ++call) {
    std::stringstream out;
    // The trailing 3 is the number of all-stop calls after the two-cycle move.
    const int phase = action.ActionState(0, 1, out, p, p, p, p, p, p, p, p, p, p, p, p, p, p, p,
                                         p, p, p, p, p, p, p, counter, 2.0, 3);
    calls.emplace_back(phase, out.str());
    if (phase == 1) break;
    ++counter;
  }
  // Two moving calls (counter 1 and 2), then three all-stop cycles.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].second, calls[1].second);
  // 20 degrees over 2 cycles is 10 per cycle, 8.727 rad/s.
  EXPECT_EQ(Item(calls[0].second, "he1"), "8.727");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[i].first, 0);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(calls[i].second, allStop);
  EXPECT_EQ(calls[4].first, 1);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(Action::GetChange());
  EXPECT_TRUE(Action::GetChangePause());

  // A pause count of 0 still ends, on the first cycle after the keyframe.
  counter = 3;
  std::stringstream out;
  // Counter 3 is already past the two-cycle move, so with a pause of 0 the first all-stop call
  // returns the next phase.
  EXPECT_EQ(action.ActionState(0, 1, out, p, p, p, p, p, p, p, p, p, p, p, p, p, p, p, p, p, p, p,
                               p, p, p, counter, 2.0, 0),
            1);
  EXPECT_EQ(out.str(), allStop);
}

TEST_F(ActionTest, JudgeNonWaitCircleCountsCyclesLeftMinusTwo) {
  struct Case {
    float sensed;
    float change;
    float target;
    int expected;
  } cases[] = {
      {-80.0f, -4.0f, -120.0f, 8},
      {-80.0f, 0.0f, -120.0f, INT_MIN},
      {-80.0f, -16.0f, -120.0f, 1},    // 2.5 rounds away from zero to 3
      {-80.0f, 16.0f, -120.0f, -5},    // -2.5 rounds to -3
      {-80.0f, -3.0f, -120.0f, 11},    // 13.33 rounds to 13
      {0.0f, 1.0f, 2147483648.0f, 2147483646},  // fits after subtracting 2
      {0.0f, 1.0f, -2147483648.0f, INT_MIN},    // does not fit after subtracting 2
      {-80.0f, 1e-30f, -120.0f, INT_MIN},       // far out of range
      {NAN, -4.0f, -120.0f, INT_MIN},
  };
  // The cases trace (target - sensed) / change, rounded half away from zero, minus 2: (-120 - -80)
  // / -4 = 10 gives 8. A zero change, a NaN reading or a result outside int gives INT_MIN.
  for (const Case& c : cases) {
    Sense(Player::laj1, c.sensed);
    action.mTempAngleChange[Player::laj1] = c.change;
    EXPECT_EQ(action.JudgeNonWaitCircle(Player::laj1, c.target), c.expected)
        << c.sensed << " " << c.change << " " << c.target;
  }
  // Joint ids outside 0 to 21 give INT_MIN too.
  EXPECT_EQ(action.JudgeNonWaitCircle(22, -120.0f), INT_MIN);
  EXPECT_EQ(action.JudgeNonWaitCircle(-1, -120.0f), INT_MIN);
}

TEST_F(ActionTest, ConstructionAndRefresh) {
  // Both end cycles start at their nominal lengths.
  EXPECT_EQ(action.mStandFaceSkyEndCycles, 50);
  EXPECT_EQ(action.mStandFaceFloorEndCycles, 20);
  EXPECT_EQ(StandUpFaceSkyCircle, 50);
  EXPECT_EQ(StandUpFaceFloorCircle, 20);
  EXPECT_EQ(action.mWalkStep, 0);
  EXPECT_EQ(action.mZokPLMKPhase, 0);
  EXPECT_TRUE(action.mLastJointMessage.empty());

  Player sensed;
  sensed.mHingeJointMap[Player::laj1].mAngle = -80.0f;
  // Constructed from a Player, the action uses its sensed angles: (-120 - -80) / -4 - 2 = 8.
  Action fromPlayer(sensed);
  fromPlayer.mTempAngleChange[Player::laj1] = -4.0f;
  EXPECT_EQ(fromPlayer.JudgeNonWaitCircle(Player::laj1, -120.0f), 8);

  WorldModel world;
  world.mPlayMode = "PlayOn";
  sensed.mHingeJointMap[Player::laj1].mAngle = -100.0f;
  // SetPlayerInfo replaces the sensed player and the world model: (-120 - -100) / -4 = 5, and 5
  // minus 2 is 3.
  action.SetPlayerInfo(sensed, world);
  action.mTempAngleChange[Player::laj1] = -4.0f;
  EXPECT_EQ(action.JudgeNonWaitCircle(Player::laj1, -120.0f), 3);
  EXPECT_EQ(action.mWorldModel.mPlayMode, "PlayOn");
}

}  // namespace
