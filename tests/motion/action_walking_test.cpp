// The walking motions: one complete joint speed message per call, the step command after a
// stop, the head and arm targets while walking, turning and circling.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "decision/headvision.h"
#include "gait_reset.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"

namespace {

using MotionFn = bool (Action::*)(std::stringstream&, int&);

const std::vector<std::string> kEffectors = {
    "he1",  "he2",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1",
    "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

struct Item {
  std::string name;
  double value;
};

// The items of a reply, in order: each "(" name " " number ")", nothing between or around.
std::vector<Item> ParseItems(const std::string& text) {
  std::vector<Item> items;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t close = text.find(')', at);
    if (text[at] != '(' || blank == std::string::npos || close == std::string::npos ||
        blank > close) {
      ADD_FAILURE() << "not an item at " << at << ": " << text;
      break;
    }
    const std::string number = text.substr(blank + 1, close - blank - 1);
    std::size_t used = 0;
    const double value = std::stod(number, &used);
    EXPECT_EQ(used, number.size()) << number;
    items.push_back({text.substr(at + 1, blank - at - 1), value});
    at = close + 1;
  }
  return items;
}

class ActionWalkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGaitForTesting();
    Action::SetChange(true);
    body = Player("1");
    for (int joint = Player::hj1; joint <= Player::raj4; ++joint) {
      body.mHingeJointMap[static_cast<Player::JointID>(joint)].mAngle = 0.0f;
    }
    body.mHingeJointMap[Player::hj1].mAngle = 12.0f;
    body.mHingeJointMap[Player::laj1].mAngle = -70.0f;
    body.mHingeJointMap[Player::raj1].mAngle = -75.0f;
    // The ball off to the left, so the head has somewhere to turn.
    body.mBallToPart.mBallAngle = 70.0f;
    body.mBallSeeAngle = 20.0f;
    action.SetPlayerInfo(body, world);
  }
  void TearDown() override { ResetGaitForTesting(); }

  // One cycle as the decision runs it; the counter is raised after the call.
  std::string Call(MotionFn motion, bool& done) {
    before = action.mTempAngleChange;
    std::stringstream reply;
    done = (action.*motion)(reply, counter);
    EXPECT_EQ(counter, 0);
    ++counter;
    return reply.str();
  }

  // The target a joint was sent towards this cycle: sensed angle plus the per-cycle change
  // it was still commanded plus the new per-cycle change of a one-cycle keyframe.
  float Target(Player::JointID joint) const {
    return body.mHingeJointMap.at(joint).mAngle + before[joint] + action.mTempAngleChange[joint];
  }

  float HeadYaw() {
    float yaw = 0.0f;
    HeadVision().GetNeckToOrigin(body, world, yaw);
    return yaw;
  }

  Player body;
  WorldModel world;
  Action action;
  int counter = 5;
  std::array<float, 22> before{};
};

TEST_F(ActionWalkingTest, EveryCallSendsOneCompleteMessage) {
  struct Case {
    const char* name;
    MotionFn motion;
    int unitCalls;
  };
  const Case cases[] = {
      {"walk", &Action::ActionWalkStepAI, 16},
      {"stop", &Action::ActionWalkStepAIEnd, 16},
      {"rotate", &Action::ActionWalkRotate, 8},
      {"circle", &Action::ActionWalkBeamCircle, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGaitForTesting();
    Walk::rotateAngle = 10.0f;
    int doneAt = 0;
    for (int call = 1; call <= 3 * c.unitCalls && doneAt == 0; ++call) {
      bool done = false;
      const std::vector<Item> items = ParseItems(Call(c.motion, done));
      ASSERT_EQ(items.size(), kEffectors.size());
      for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].name, kEffectors[i]);
      EXPECT_EQ(action.mWalkStep, 0);
      if (done) doneAt = call;
    }
    EXPECT_EQ(doneAt, c.unitCalls);
  }
}

TEST_F(ActionWalkingTest, StopClearsTheStepCommand) {
  Walk::X_Distance = 0.3f;
  Walk::Y_Distance = -0.05f;
  Walk::rotateAngle = 12.0f;
  bool done = true;
  Call(&Action::ActionWalkStepAIEnd, done);
  EXPECT_FALSE(done);
  EXPECT_EQ(Walk::X_Distance, 0.0f);
  EXPECT_EQ(Walk::Y_Distance, 0.0f);
  EXPECT_EQ(Walk::rotateAngle, 0.0f);
  EXPECT_FLOAT_EQ(Walk::Slatter.mY, 0.11f);
}

// While walking and stopping the arm on the side of the lifted foot goes forward (sensed
// -90) and the other back (-60); the landing cycle keeps the assignment of the cycle before.
TEST_F(ActionWalkingTest, ArmsSwingAgainstTheLegsAndTheHeadFollowsTheBall) {
  Walk::rotateAngle = 2.0f;
  const float yaw = HeadYaw();
  ASSERT_NE(yaw, 0.0f);
  bool sawLeftUp = false;
  bool sawRightUp = false;
  for (MotionFn motion : {&Action::ActionWalkStepAI, &Action::ActionWalkStepAIEnd}) {
    for (int call = 0; call < 40; ++call) {
      SCOPED_TRACE(call);
      const bool leftBefore = Walk::Isleftfootup;
      bool done = false;
      Call(motion, done);
      const bool landing = Walk::oneStepCount == Walk::CyclesPerStep();
      if (landing) {
        EXPECT_EQ(Walk::Isleftfootup, leftBefore);
      }
      const bool leftUp = Walk::Isleftfootup;
      (leftUp ? sawLeftUp : sawRightUp) = true;
      EXPECT_NEAR(Target(Player::laj1), leftUp ? -90.0f : -60.0f, 1e-4);
      EXPECT_NEAR(Target(Player::raj1), leftUp ? -60.0f : -90.0f, 1e-4);
      const struct {
        Player::JointID joint;
        float target;
      } fixedArms[] = {{Player::laj2, 5.0f},   {Player::raj2, -5.0f}, {Player::laj3, -90.0f},
                       {Player::raj3, 90.0f},  {Player::laj4, -20.0f}, {Player::raj4, 20.0f}};
      for (const auto& arm : fixedArms) {
        EXPECT_NEAR(Target(arm.joint), arm.target, 1e-4) << arm.joint;
      }
      EXPECT_NEAR(Target(Player::hj1), yaw, 1e-4);
      EXPECT_NEAR(Target(Player::hj2), -30.0f, 1e-4);
      if (done) break;
      if (motion == &Action::ActionWalkStepAI && call == 20) {
        // The decision asks for a stop in the middle of the walk.
        WalkAction::tempBool = false;
        Walk::initStepCount = Walk::stepCount;
        break;
      }
      WalkAction::tempBool = false;
    }
  }
  EXPECT_TRUE(sawLeftUp);
  EXPECT_TRUE(sawRightUp);
}

// Turning holds the arms; circling holds the arms and the neck, whatever the ball does.
TEST_F(ActionWalkingTest, TurningAndCirclingHoldTheUpperBody) {
  struct Case {
    const char* name;
    MotionFn motion;
    bool neckHeld;
  };
  const Case cases[] = {{"rotate", &Action::ActionWalkRotate, false},
                        {"circle", &Action::ActionWalkBeamCircle, true}};
  const float yaw = HeadYaw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGaitForTesting();
    Walk::rotateAngle = -10.0f;
    bool done = false;
    for (int call = 0; call < 30 && !done; ++call) {
      const std::vector<Item> items = ParseItems(Call(c.motion, done));
      ASSERT_EQ(items.size(), 22u);
      for (int i = 2; i < 10; ++i) {
        EXPECT_EQ(items[i].value, 0.0) << items[i].name;
      }
      for (int joint = Player::laj1; joint <= Player::raj4; ++joint) {
        EXPECT_EQ(action.mTempAngleChange[joint], 0.0f);
      }
      if (c.neckHeld) {
        // A hold stops the joint: what was still commanded is cancelled to the last bit.
        EXPECT_EQ(items[0].value, 0.0);
        EXPECT_NEAR(action.mTempAngleChange[Player::hj1], 0.0f, 1e-5);
      } else {
        EXPECT_NEAR(Target(Player::hj1), yaw, 1e-4);
      }
      EXPECT_NEAR(Target(Player::hj2), -30.0f, 1e-4);
      // The legs are driven towards bent knees, never held.
      EXPECT_LT(Target(Player::llj4), -30.0f);
      EXPECT_LT(Target(Player::rlj4), -30.0f);
    }
    EXPECT_TRUE(done);
  }
}

// The leg items carry the leg solver's answer for this cycle's gait targets: left before
// right for each joint, hip pitch, knee and ankle pitch with the opposite sign.
TEST_F(ActionWalkingTest, LegsCarryTheSolverAnglesOfThisCycle) {
  struct Case {
    const char* name;
    MotionFn motion;
  };
  const Case cases[] = {{"walk", &Action::ActionWalkStepAI},
                        {"stop", &Action::ActionWalkStepAIEnd},
                        {"rotate", &Action::ActionWalkRotate},
                        {"circle", &Action::ActionWalkBeamCircle}};
  for (const Case& c : cases) {
    ResetGaitForTesting();
    Walk::rotateAngle = 8.0f;
    Walk::Y_Distance = 0.03f;
    for (int call = 0; call < 12; ++call) {
      SCOPED_TRACE(testing::Message() << c.name << " call " << call);
      bool done = false;
      Call(c.motion, done);
      WalkAction::tempBool = false;
      FootLocationAndAngle leftFoot;
      FootLocationAndAngle rightFoot;
      FlagLocation torso;
      action.mWalkAction.mWalk.GetTorseAndAnkle(leftFoot, rightFoot, torso);
      const LegWalkAngle legs[2] = {
          body.WalkFromLeftFootToTorse(leftFoot.mAngle, leftFoot.mLocation, torso),
          body.WalkFromRightFootToTorse(rightFoot.mAngle, rightFoot.mLocation, torso)};
      const Player::JointID joints[2][6] = {
          {Player::llj1, Player::llj2, Player::llj3, Player::llj4, Player::llj5, Player::llj6},
          {Player::rlj1, Player::rlj2, Player::rlj3, Player::rlj4, Player::rlj5, Player::rlj6}};
      for (int side = 0; side < 2; ++side) {
        const LegWalkAngle& leg = legs[side];
        const float sensedTargets[6] = {leg.mLj1,  leg.mLj2,  -leg.mLj3,
                                        -leg.mLj4, -leg.mLj5, leg.mLj6};
        for (int j = 0; j < 6; ++j) {
          EXPECT_NEAR(Target(joints[side][j]), sensedTargets[j], 1e-4)
              << (side == 0 ? "left" : "right") << " joint " << j + 1;
        }
      }
    }
  }
}

TEST_F(ActionWalkingTest, TestGaitPrintsEachCallAndNeverFinishes) {
  counter = 1;
  std::vector<std::string> messages;
  for (int call = 0; call < 6; ++call) {
    const int counterIn = counter;
    testing::internal::CaptureStdout();
    std::stringstream reply;
    EXPECT_FALSE(action.ActionWalkStep(reply, counter));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, " mWalkStep 0 mCounter " + std::to_string(counterIn) + "\n");
    EXPECT_EQ(ParseItems(reply.str()).size(), 22u);
    messages.push_back(reply.str());
    ++counter;
  }
  // Two-cycle keyframes: a fresh message, then the same one again to end the keyframe.
  for (std::size_t call = 1; call < messages.size(); ++call) {
    if (call % 2 == 1) {
      EXPECT_EQ(messages[call], messages[call - 1]) << "call " << call;
    } else {
      EXPECT_NE(messages[call], messages[call - 1]) << "call " << call;
    }
  }
  EXPECT_EQ(Walk::stepCount, 1);
  EXPECT_EQ(Walk::oneStepCount, 6);
}

TEST_F(ActionWalkingTest, ScriptedKickEndsWhenItsFramesRunOut) {
  int calls = 0;
  bool done = false;
  while (!done && calls < 500) {
    std::stringstream reply;
    done = action.ActionKick(reply, counter);
    ++counter;
    ++calls;
  }
  EXPECT_EQ(calls, 152);
  EXPECT_EQ(counter, 1);
}

}  // namespace
