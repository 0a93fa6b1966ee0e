// The stand-ups and stumble reactions driven cycle by cycle as the decision driver runs them.
#include <gtest/gtest.h>

#include <climits>

#include "motion/keyframes_standup.h"
#include "tests/motion/motion_driver.h"

namespace {

// With the left shoulder sensed at -20 degrees, both stand holds command the shoulder
// towards -120 at a fixed rate; sensing it elsewhere in the call that reaches the nominal
// end sets the extension the wait estimate finds.
constexpr float kLyingShoulder = -20.0f;

// Drives the two shoulder-watching stand-ups, the plain stand-ups and the stumble reactions
// through the motion driver, one call per cycle. The fixture senses the left shoulder at -20 by
// default. RunWithShoulderAt changes that reading only on the call where the hold keyframe reaches
// its nominal counter; that is where ActionStandFaceSky or ActionStandFaceFloor work out from the
// shoulder how many more cycles to wait. The end cycle kept in mStandFaceSkyEndCycles or
// mStandFaceFloorEndCycles decides between two endings. The hold either ends at its nominal length
// through the executor, or waits in silence and ends without a keyframe end. The tests check call
// counts, messages and the change flag on each side of that boundary.
class StandUpTest : public ::testing::Test, protected MotionDriver {
 protected:
  // Every test starts with the shoulder sensed in its lying position.
  void SetUp() override { Sense(kLyingShoulder); }

  // Runs a stand-up with the shoulder sensed at `atNominal` only in the hold's call whose
  // counter is the nominal length; every other call senses the lying shoulder.
  std::vector<MotionCall> RunWithShoulderAt(MotionFn motion, PhaseField phase, int holdPhase,
                                            int nominal, float atNominal) {
    // The callback gets each call's phase and counter and sets the sensed shoulder for that call.
    return RunToEnd(motion, phase, 1000, [&](int phaseNow, int counterNow) {
      Sense(phaseNow == holdPhase && counterNow == nominal ? atNominal : kLyingShoulder);
    });
  }
};

// True only for a message of exactly 22 items that all parse as zero; an empty message has no
// items and fails.
bool AllValuesZero(const std::string& message) {
  int items = 0;
  for (std::size_t at = message.find(' '); at != std::string::npos;
       at = message.find(' ', at + 1)) {
    // Each value follows a space, and stod stops reading at the closing parenthesis.
    if (std::stod(message.substr(at + 1)) != 0.0) return false;
    ++items;
  }
  return items == 22;
}

// The face-up hold commands the shoulder at (-120 - -20) / 50 = -2 degrees per cycle, so a
// shoulder sensed at -120 + 2 (k + 2) gives the extension k.
float FaceSkyShoulderFor(int extension) { return -120.0f + 2.0f * (extension + 2); }
// The face-down hold: (-120 - -20) / 20 = -5 degrees per cycle.
float FaceFloorShoulderFor(int extension) { return -120.0f + 5.0f * (extension + 2); }

TEST_F(StandUpTest, FaceSkyWithoutExtensionEndsThroughTheExecutorAndStopsEveryJoint) {
  const auto calls = RunWithShoulderAt(&Action::ActionStandFaceSky, &Action::mStandFaceSkyPhase,
                                       5, StandUpFaceSkyCircle, FaceSkyShoulderFor(-2));
  // 120 calls for keyframes 0 to 5 (20, 10, 10, 14, 16 and the 50-cycle hold), plus two all-stop
  // calls of keyframe 6.
  ASSERT_EQ(calls.size(), 122u);
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_FALSE(calls[i].done) << i;
  EXPECT_TRUE(calls.back().done);
  EXPECT_EQ(PhasesVisited(calls), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
  // Index 119 is the hold's call with counter 50, its last.
  const MotionCall& holdEnd = calls[calls.size() - 3];
  EXPECT_EQ(holdEnd.phaseBefore, 5);
  EXPECT_EQ(holdEnd.counterIn, 50);
  EXPECT_EQ(holdEnd.phaseAfter, 6);
  for (std::size_t i = calls.size() - 2; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].phaseBefore, 6);
    EXPECT_TRUE(AllValuesZero(calls[i].text)) << calls[i].text;
  }
  // Once the run is over, the end cycle is back at its nominal 50.
  EXPECT_EQ(action.mStandFaceSkyEndCycles, StandUpFaceSkyCircle);
  EXPECT_EQ(action.mStandFaceSkyPhase, 0);
}

TEST_F(StandUpTest, FaceSkyExtensionWaitsSilentlyThenResendsTheStandMessage) {
  const int k = 3;
  const auto calls = RunWithShoulderAt(&Action::ActionStandFaceSky, &Action::mStandFaceSkyPhase,
                                       5, StandUpFaceSkyCircle, FaceSkyShoulderFor(k));
  // Three silent calls are added at counters 51 to 53. A shoulder sensed at -110 leaves (-120 -
  // -110) / -2 = 5 cycles, and 5 minus 2 is 3.
  ASSERT_EQ(calls.size(), 122u + k);
  const std::size_t nominal = 20 + 10 + 10 + 14 + 16 + 49;  // index of the counter-50 call
  ASSERT_EQ(calls[nominal].counterIn, 50);
  ASSERT_EQ(calls[nominal].phaseBefore, 5);
  const std::string standMessage = calls[nominal].text;
  EXPECT_FALSE(standMessage.empty());
  // The hold computes one message on its first call (index 70) and keeps sending it.
  EXPECT_EQ(calls[nominal - 49].text, standMessage) << "the hold's first message";
  for (int extra = 1; extra <= k; ++extra) {
    const MotionCall& wait = calls[nominal + extra];
    EXPECT_EQ(wait.counterIn, 50 + extra);
    EXPECT_EQ(wait.text, "");
    EXPECT_FALSE(wait.done);
    EXPECT_EQ(wait.phaseAfter, extra == k ? 6 : 5);
  }
  // Leaving the hold by waiting does not pass through a keyframe end. The change flag therefore
  // stays false, and keyframe 6 resends the stored stand message instead of zeros.
  EXPECT_FALSE(calls[nominal + k].changeAfter) << "the switch is no keyframe end";
  for (std::size_t i = nominal + k + 1; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].phaseBefore, 6);
    EXPECT_EQ(calls[i].text, standMessage);
  }
  EXPECT_TRUE(calls.back().done);
  EXPECT_EQ(action.mStandFaceSkyEndCycles, StandUpFaceSkyCircle);
}

struct SkyCase {
  int extension;
  std::size_t calls;
  bool endsThroughTheExecutor;  // else the hold waits and keyframe 6 resends the stand message
};

// Either side of the boundary between ending the hold at the nominal length and waiting.
TEST_F(StandUpTest, FaceSkyLengthAndLastMessagesFollowTheExtension) {
  // Extensions -2 and 0 both end at the nominal length; 1 and 3 add that many waiting calls.
  for (const SkyCase c : {SkyCase{-2, 122, true}, SkyCase{0, 122, true},
                          SkyCase{1, 123, false}, SkyCase{3, 125, false}}) {
    SCOPED_TRACE(c.extension);
    // Each case gets a fresh action, counter and shared change flag, since a waiting case ends
    // with the flag false.
    action = Action();
    counter = 1;
    Action::SetChange(true);
    const auto calls = RunWithShoulderAt(&Action::ActionStandFaceSky,
                                         &Action::mStandFaceSkyPhase, 5, StandUpFaceSkyCircle,
                                         FaceSkyShoulderFor(c.extension));
    ASSERT_EQ(calls.size(), c.calls);
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) ASSERT_FALSE(calls[i].done) << i;
    EXPECT_TRUE(calls.back().done);
    EXPECT_EQ(action.mStandFaceSkyEndCycles, StandUpFaceSkyCircle);
    const std::size_t nominal = 20 + 10 + 10 + 14 + 16 + 49;
    ASSERT_EQ(calls[nominal].counterIn, 50);
    const std::string standMessage = calls[nominal].text;
    EXPECT_FALSE(standMessage.empty());
    EXPECT_EQ(calls[nominal].phaseAfter, c.endsThroughTheExecutor ? 6 : 5);
    // When the hold ends at nominal this range is empty: nominal + 1 equals calls.size() - 2 for
    // 122 calls.
    for (std::size_t i = nominal + 1; i + 2 < calls.size(); ++i) {
      EXPECT_EQ(calls[i].text, "") << "waiting call " << i;
    }
    for (std::size_t i = calls.size() - 2; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].phaseBefore, 6);
      if (c.endsThroughTheExecutor) {
        EXPECT_TRUE(AllValuesZero(calls[i].text)) << calls[i].text;
      } else {
        EXPECT_EQ(calls[i].text, standMessage);
      }
    }
  }
}

TEST_F(StandUpTest, FaceSkyHoldWithNoShoulderSpeedEndsAtTheNominalLength) {
  // A zero commanded change makes the estimate the smallest int.
  const auto calls = RunToEnd(&Action::ActionStandFaceSky, &Action::mStandFaceSkyPhase, 1000,
                              [&](int phaseNow, int counterNow) {
                                if (phaseNow == 5 && counterNow == 50) {
                                  // Zeroing the commanded shoulder change on the nominal call
                                  // makes the estimate INT_MIN, which ends the hold at once.
                                  action.mTempAngleChange[Player::laj1] = 0;
                                }
                              });
  EXPECT_EQ(calls.size(), 122u);
  EXPECT_EQ(action.mStandFaceSkyEndCycles, StandUpFaceSkyCircle);
}

TEST_F(StandUpTest, FaceSkyResumedHoldKeepsAVeryLongWaitAtTheIntLimit) {
  // As left by an earlier run whose shoulder barely moved: a huge end cycle.
  action.mStandFaceSkyPhase = 5;
  action.mStandFaceSkyEndCycles = INT_MAX - 10;
  action.mTempAngleChange[Player::laj1] = -1e-7f;
  counter = 50;
  const MotionCall call = Step(&Action::ActionStandFaceSky, &Action::mStandFaceSkyPhase);
  // The stored end stops at INT_MAX, and the hold keeps waiting.
  EXPECT_EQ(action.mStandFaceSkyEndCycles, INT_MAX);
  EXPECT_EQ(call.phaseAfter, 5);
  EXPECT_FALSE(call.done);
}

struct FloorCase {
  int extension;
  std::size_t calls;
};

TEST_F(StandUpTest, FaceFloorRunsItsKeyframesAndWaitsForTheShoulder) {
  // Extension 4 needs the shoulder at -90: (-120 - -90) / -5 = 6 cycles, minus 2 is 4, so four
  // waiting calls follow the nominal one.
  for (const FloorCase c : {FloorCase{-2, 74}, FloorCase{0, 74}, FloorCase{4, 78}}) {
    SCOPED_TRACE(c.extension);
    action = Action();
    counter = 1;
    Action::SetChange(true);
    const auto calls =
        RunWithShoulderAt(&Action::ActionStandFaceFloor, &Action::mStandFaceFloorPhase, 6,
                          StandUpFaceFloorCircle, FaceFloorShoulderFor(c.extension));
    ASSERT_EQ(calls.size(), c.calls);
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) ASSERT_FALSE(calls[i].done) << i;
    EXPECT_EQ(PhasesVisited(calls), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(action.mStandFaceFloorEndCycles, StandUpFaceFloorCircle);
    // Index 73 is counter 20 of keyframe 6, after keyframes 0 to 5 take 20, 2, 2, 7, 1 and 22
    // calls.
    const std::size_t nominal = 20 + 2 + 2 + 7 + 1 + 22 + 19;
    ASSERT_EQ(calls[nominal].counterIn, 20);
    // Ending at nominal makes that call the run's last and goes through the executor, which sets
    // the change flag; a waiting end leaves the flag unset.
    if (c.extension <= 0) {
      EXPECT_EQ(calls.size() - 1, nominal);
      EXPECT_FALSE(calls.back().text.empty()) << "ended through the executor";
      EXPECT_TRUE(calls.back().changeAfter);
    } else {
      for (std::size_t i = nominal + 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].counterIn, 20 + static_cast<int>(i - nominal));
        EXPECT_EQ(calls[i].text, "");
      }
      EXPECT_FALSE(calls.back().changeAfter) << "ended without a keyframe end";
    }
  }
}

TEST_F(StandUpTest, FaceFloorResendsKeyframeThreesLastMessageOnce) {
  const auto calls = RunToEnd(&Action::ActionStandFaceFloor, &Action::mStandFaceFloorPhase);
  // Index 31 is the one-call keyframe 4, after keyframes 0 to 3 take 20, 2, 2 and 7 calls.
  const std::size_t resend = 20 + 2 + 2 + 7;
  ASSERT_GT(calls.size(), resend + 1);
  const MotionCall& lastOfThree = calls[resend - 1];
  const MotionCall& bridge = calls[resend];
  const MotionCall& firstOfFive = calls[resend + 1];
  EXPECT_EQ(lastOfThree.phaseBefore, 3);
  EXPECT_EQ(lastOfThree.phaseAfter, 4);
  EXPECT_FALSE(action.mSavedStreamText.empty());
  EXPECT_EQ(bridge.phaseBefore, 4);
  EXPECT_EQ(bridge.phaseAfter, 5);
  // Keyframe 4 sends back the text saved from keyframe 3's last call.
  EXPECT_EQ(bridge.text, lastOfThree.text);
  EXPECT_TRUE(bridge.changeAfter) << "no keyframe call in the bridge";
  EXPECT_EQ(firstOfFive.counterIn, 1);
  EXPECT_NE(firstOfFive.text, bridge.text) << "keyframe 5 computes its own message";
}

TEST_F(StandUpTest, FaceFloorSavesWhatTheReplyAlreadyHeld) {
  // Enters keyframe 3 with the reply already holding other text.
  action.mStandFaceFloorPhase = 3;
  std::stringstream reply;
  reply << "(say x)";
  action.ActionStandFaceFloor(reply, counter);
  EXPECT_EQ(action.mSavedStreamText, reply.str());
  // The saved text is the whole reply, so it begins with the earlier item, followed by the joint
  // message.
  EXPECT_EQ(action.mSavedStreamText.rfind("(say x)(he1 ", 0), 0u);
}

TEST_F(StandUpTest, PlainMotionsRunTheirKeyframesInOrderAndFinishOnce) {
  const PlainMotionCase cases[] = {
      {"Stumble_Left", &Action::ActionStumble_Left, &Action::mStumbleLeftPhase, 9, {0, 1, 0}},
      {"Stumble_Right", &Action::ActionStumble_Right, &Action::mStumbleRightPhase, 9, {0, 1, 0}},
      {"StandUpForward", &Action::ActionStandUpForward, &Action::mStandUpForwardPhase, 130,
       {0, 1, 2, 3, 4, 5, 0}},
      {"StandUpBack", &Action::ActionStandUpBack, &Action::mStandUpBackPhase, 182,
       {0, 1, 2, 3, 4, 0}},
  };
  // Each case gives the routine, its phase field, its total of calls and the phases visited,
  // ending in 0.
  for (const PlainMotionCase& c : cases) ExpectPlainRun(c);
}

TEST_F(StandUpTest, StumbleLeftRaisesTheArmsThenBraces) {
  // The shoulder is sensed at 0, so the speeds below start from rest.
  Sense(0.0f);
  const auto calls = RunToEnd(&Action::ActionStumble_Left, &Action::mStumbleLeftPhase);
  ASSERT_EQ(calls.size(), 9u);
  // 120 degrees of shoulder pitch (sent negated) in 5 cycles, 30 on the right.
  EXPECT_DOUBLE_EQ(ItemValue(calls[0].text, "lae1"), -20.944);
  // 30 degrees over 5 cycles is 6 per cycle; 6 × 0.8727 = 5.236, sent negated.
  EXPECT_DOUBLE_EQ(ItemValue(calls[0].text, "rae1"), -5.236);
  EXPECT_DOUBLE_EQ(ItemValue(calls[0].text, "lle3"), 0.0);
  // The first keyframe is five calls of one message.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(calls[i].text, calls[0].text) << i;
  // Call 5 starts the second keyframe. Its rle3 moves -50 / 4 = -12.5 degrees per cycle, which is
  // -10.908 rad/s, sent negated as 10.908.
  EXPECT_NE(calls[5].text, calls[0].text);
  for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(calls[i].text, calls[5].text) << i;
  // The right hip pitch goes to -50 (sent negated) over 4 cycles from rest.
  EXPECT_DOUBLE_EQ(ItemValue(calls[5].text, "rle3"), 10.908);
}

}  // namespace
