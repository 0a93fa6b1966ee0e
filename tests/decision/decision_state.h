// The process-wide state that the decision driver reads and writes, back at its start
// values, so that each decision test starts from the same place whatever ran before it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "model/player.h"
#include "motion/action.h"
#include "tools/processstate.h"

inline void ResetDecisionState() { testing_tools::FreshProcess("1"); }

// A decision driver past its init command, with a player that senses every joint at 0 and
// stands upright, in play, with the ball out of view, at the server time before the first
// time perception, which is in no number's say slot.
class DriverTest : public ::testing::Test {
 public:
  static constexpr float kNow = -1.0f;  // seconds

  void SetUp() override { Fresh(); }

  // A new driver, player and world model, and every process-wide value at its start.
  void Fresh() {
    ResetDecisionState();
    BASIC::Unum = "3";
    MyTime::totalTime = kNow;
    behavior = Behavior("3");
    player = Player("3");
    for (int joint = Player::hj1; joint <= Player::raj4; ++joint) {
      player.mHingeJointMap[static_cast<Player::JointID>(joint)].mAngle = 0.0f;
    }
    world = WorldModel();
    world.mPlayMode = "PlayOn";
    behavior.Think("", player, world);
  }

  // One cycle: the reply to this cycle's player and world model.
  std::string Cycle() { return behavior.Think("", player, world); }

  // Puts the driver into a state at a counter, as an earlier cycle would have left it.
  void Enter(int state, int counter) {
    Behavior::mState = state;
    behavior.mCount = counter;
  }

  void SeeBall() { world.mBall.mSeeTime = kNow; }
  // A torso orientation that the fall test reads as lying or tipping.
  void Orient(const Matrix3& orientation) { *player.mTorseRotateMatrix = orientation; }

  Behavior behavior{"3"};
  Player player{"3"};
  WorldModel world;
};
