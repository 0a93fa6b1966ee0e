// The head scan, keeper catch, turns, steps, side steps and keyframe walk driven cycle by
// cycle as the decision driver runs them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/motion/motion_driver.h"

namespace {

// Every motion of the family as one callable, so the steps' float argument fits the tables.
using Motion = std::function<bool(Action&, std::stringstream&, int&)>;
using StepFn = bool (Action::*)(std::stringstream&, int&, float);

Motion Plain(MotionFn fn) {
  return [fn](Action& a, std::stringstream& reply, int& counter) {
    return (a.*fn)(reply, counter);
  };
}

Motion Shifted(StepFn fn, float x) {
  return [fn, x](Action& a, std::stringstream& reply, int& counter) {
    return (a.*fn)(reply, counter, x);
  };
}

class LibraryTest : public ::testing::Test, protected MotionDriver {
 protected:
  // The ball at the given body bearing, last seen on the side of sightAngle.
  void BallAt(float bearing, float sightAngle) {
    action.mPlayer.mBallToPart.mBallAngle = bearing;
    action.mPlayer.mBallSeeAngle = sightAngle;
  }
};

struct RunCase {
  const char* name;
  Motion motion;
  PhaseField phase;
  std::size_t calls;  // the sum of the motion's keyframe lengths
  std::vector<int> phases;
};

const std::vector<int> kThree{0, 1, 2, 0};
const std::vector<int> kFour{0, 1, 2, 3, 0};
const std::vector<int> kFive{0, 1, 2, 3, 4, 0};
const std::vector<int> kSeven{0, 1, 2, 3, 4, 5, 6, 0};

const RunCase kRuns[] = {
    {"HeadRotate", Plain(&Action::ActionHeadRotate), &Action::mHeadRotatePhase, 84, kFive},
    {"KeeperCatch", Plain(&Action::ActionKeeperCatch), &Action::mKeeperCatchPhase, 316,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    {"TurnLeft", Plain(&Action::ActionTurnLeft), &Action::mTurnLeftPhase, 47, kFour},
    {"TurnRight", Plain(&Action::ActionTurnRight), &Action::mTurnRightPhase, 47, kFour},
    {"TurnLeft_30", Plain(&Action::ActionTurnLeft_30), &Action::mTurnLeft30Phase, 82, kSeven},
    {"TurnRight_30", Plain(&Action::ActionTurnRight_30), &Action::mTurnRight30Phase, 82, kSeven},
    {"Step", Shifted(&Action::ActionStep, 0), &Action::mStepPhase, 12, kFour},
    {"StepFast", Shifted(&Action::ActionStepFast, 3), &Action::mStepFastPhase, 12, kFour},
    {"BackStep", Shifted(&Action::ActionBackStep, -2), &Action::mBackStepPhase, 12, kFour},
    {"BeamRight", Plain(&Action::ActionBeamRight), &Action::mBeamRightPhase, 15, kThree},
    {"BeamLeft", Plain(&Action::ActionBeamLeft), &Action::mBeamLeftPhase, 15, kThree},
    {"BeamRightRotate", Plain(&Action::ActionBeamRightRotate), &Action::mBeamRightRotatePhase, 15,
     kThree},
    {"BeamLeftRotate", Plain(&Action::ActionBeamLeftRotate), &Action::mBeamLeftRotatePhase, 15,
     kThree},
    {"BeamRightCircle", Plain(&Action::ActionBeamRightCircle), &Action::mBeamRightCirclePhase, 12,
     kThree},
    {"BeamLeftCircle", Plain(&Action::ActionBeamLeftCircle), &Action::mBeamLeftCirclePhase, 12,
     kThree},
    {"Walk", Plain(&Action::ActionWalk), &Action::mWalkPhase, 90, kSeven},
};

TEST_F(LibraryTest, EveryMotionIsTrueOnlyInTheCallThatEndsItsLastKeyframeAndThenStartsOver) {
  BallAt(50, 5);
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      ExpectPlainRun(c);
      EXPECT_EQ(counter, 1);  // reset by the last keyframe end, then raised by the caller
    }
  }
}

TEST_F(LibraryTest, AMotionLeftPartWayResumesAtItsStoredPhase) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    counter = 1;
    std::size_t before = 0;
    for (; action.*c.phase != 1 && before < c.calls; ++before) {
      ASSERT_FALSE(Step(c.motion, c.phase).done);
    }
    ASSERT_EQ(action.*c.phase, 1);
    // The caller runs another motion for a while, then comes back with a fresh counter.
    counter = 1;
    for (int i = 0; i < 3; ++i) Step(&Action::ActionStumble_Left, &Action::mStumbleLeftPhase);
    action.mStumbleLeftPhase = 0;
    counter = 1;
    const auto rest = RunToEnd(c.motion, c.phase);
    EXPECT_EQ(PhasesVisited(rest), std::vector<int>(c.phases.begin() + 1, c.phases.end()));
    EXPECT_EQ(before + rest.size(), c.calls);
    EXPECT_TRUE(rest.back().done);
  }
}

TEST_F(LibraryTest, APhaseWithNoKeyframeSendsNothingAndStaysPut) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    action.*c.phase = 99;
    counter = 7;
    const MotionCall call = Step(c.motion, c.phase);
    EXPECT_FALSE(call.done);
    EXPECT_EQ(call.text, "");
    EXPECT_EQ(call.phaseAfter, 99);
    EXPECT_EQ(counter, 8);
    action.*c.phase = 0;
  }
}

struct AimCase {
  const char* name;
  MotionFn motion;
  PhaseField phase;
  int lastPhase;
  double he1ForYaw40;  // the last keyframe's neck speed when the yaw is 40 at its start
};

// A yaw of 40 over 15 cycles is 2.327 rad/s, over 5 cycles 6.981; the motions that do not
// aim keep holding the neck.
const AimCase kAims[] = {
    {"TurnLeft", &Action::ActionTurnLeft, &Action::mTurnLeftPhase, 3, 2.327},
    {"TurnRight", &Action::ActionTurnRight, &Action::mTurnRightPhase, 3, 2.327},
    {"TurnLeft_30", &Action::ActionTurnLeft_30, &Action::mTurnLeft30Phase, 6, 2.327},
    {"TurnRight_30", &Action::ActionTurnRight_30, &Action::mTurnRight30Phase, 6, 2.327},
    {"BeamRightRotate", &Action::ActionBeamRightRotate, &Action::mBeamRightRotatePhase, 2, 6.981},
    {"BeamLeftRotate", &Action::ActionBeamLeftRotate, &Action::mBeamLeftRotatePhase, 2, 6.981},
    {"BeamRight", &Action::ActionBeamRight, &Action::mBeamRightPhase, 2, 0},
    {"BeamRightCircle", &Action::ActionBeamRightCircle, &Action::mBeamRightCirclePhase, 2, 0},
};

TEST_F(LibraryTest, OnlyTheYawAtTheStartOfTheLastKeyframeAimsTheNeck) {
  for (const AimCase& c : kAims) {
    SCOPED_TRACE(c.name);
    counter = 1;
    action.SetTempAngleChangleInit();
    // Bearing 50: yaw 60 when last seen on the right, 40 on the left; bearing -50 seen on
    // the right: yaw -40. The yaw moves under the motion in every call.
    const auto calls = RunToEnd(c.motion, c.phase, 1000, [&](int phase, int counterNow) {
      if (phase != c.lastPhase) {
        BallAt(50, -5);
      } else if (counterNow == 1) {
        BallAt(50, 5);
      } else {
        BallAt(-50, -5);
      }
    });
    ASSERT_TRUE(calls.back().done);
    std::string lastMessage;
    for (const MotionCall& call : calls) {
      if (call.phaseBefore != c.lastPhase) {
        EXPECT_EQ(ItemValue(call.text, "he1"), 0.0) << "phase " << call.phaseBefore;
        continue;
      }
      if (lastMessage.empty()) {
        lastMessage = call.text;
        EXPECT_EQ(ItemValue(call.text, "he1"), c.he1ForYaw40);
      }
      EXPECT_EQ(call.text, lastMessage) << "counter " << call.counterIn;
    }
    EXPECT_FALSE(lastMessage.empty());
  }
}

struct ShiftCase {
  const char* name;
  StepFn motion;
  PhaseField phase;
  float x;
  double lle3;  // the last keyframe's left hip pitch speed, from rest
};

// The hip pitch target goes to the executor negated: -40 + 0 over 3 cycles from 0 is
// 40 / 3 degrees per cycle, 11.636 rad/s.
const ShiftCase kShifts[] = {
    {"Step", &Action::ActionStep, &Action::mStepPhase, 0, 11.636},
    {"Step", &Action::ActionStep, &Action::mStepPhase, 2.5f, 10.908},
    {"StepFast", &Action::ActionStepFast, &Action::mStepFastPhase, -10, 14.544},
    {"BackStep", &Action::ActionBackStep, &Action::mBackStepPhase, 0, 4.363},
    {"BackStep", &Action::ActionBackStep, &Action::mBackStepPhase, 5, 2.909},
};

TEST_F(LibraryTest, TheStepArgumentShiftsOnlyTheLastLeftHipPitch) {
  constexpr int kLastPhase = 3;
  for (const ShiftCase& c : kShifts) {
    SCOPED_TRACE(std::string(c.name) + " x=" + std::to_string(c.x));
    const auto play = [&](float x) {
      counter = 1;
      action.SetTempAngleChangleInit();
      return RunToEnd(Shifted(c.motion, x), c.phase, 1000, [&](int phase, int counterNow) {
        // Start the last keyframe from rest so its speed shows the target alone.
        if (phase == kLastPhase && counterNow == 1) action.SetTempAngleChangleInit();
      });
    };
    const auto plain = play(0);
    const auto shifted = play(c.x);
    ASSERT_EQ(plain.size(), 12u);
    ASSERT_EQ(shifted.size(), 12u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(shifted[i].text, plain[i].text) << i;
    const std::string& last = shifted[9].text;
    EXPECT_EQ(shifted[9].phaseBefore, kLastPhase);
    EXPECT_EQ(ItemValue(last, "lle3"), c.lle3);
    // The rest of the keyframe is the table's.
    EXPECT_EQ(ItemValue(last, "rle3"), ItemValue(plain[9].text, "rle3"));
    EXPECT_EQ(ItemValue(last, "lle4"), ItemValue(plain[9].text, "lle4"));
  }
}

const char* const kEffectorNames[] = {"he1",  "he2",  "lae1", "rae1", "lae2", "rae2",
                                      "lae3", "rae3", "lae4", "rae4", "lle1", "rle1",
                                      "lle2", "rle2", "lle3", "rle3", "lle4", "rle4",
                                      "lle5", "rle5", "lle6", "rle6"};

TEST_F(LibraryTest, TheKeeperCatchHoldsEveryJointButTheHeadPitchAndThenEveryJoint) {
  // Joints sensed away from every target, so a hold that moved would show.
  for (int joint = Player::hj1; joint <= Player::raj4; ++joint) {
    action.mPlayer.mHingeJointMap[static_cast<Player::JointID>(joint)].mAngle =
        3.7f * static_cast<float>(joint + 1) - 20.0f;
  }
  const auto calls = RunToEnd(&Action::ActionKeeperCatch, &Action::mKeeperCatchPhase);
  ASSERT_EQ(calls.size(), 316u);
  int raisingCalls = 0;
  int holdingCalls = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const MotionCall& call = calls[i];
    // Phase 7's last call resends its own message; phase 8 computes its own on its first.
    if (call.phaseBefore < 8) continue;
    SCOPED_TRACE("call " + std::to_string(i) + " phase " + std::to_string(call.phaseBefore));
    for (const char* name : kEffectorNames) {
      const double value = ItemValue(call.text, name);
      if (call.phaseBefore == 8 && std::string(name) == "he2") {
        EXPECT_GT(value, 0.0);
      } else {
        EXPECT_EQ(value, 0.0) << name;
      }
    }
    (call.phaseBefore == 8 ? raisingCalls : holdingCalls) += 1;
  }
  EXPECT_EQ(raisingCalls, 200);
  EXPECT_EQ(holdingCalls, 100);
}

}  // namespace
