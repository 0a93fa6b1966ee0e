// The walking motions: one gait cycle per call, sent as a one-cycle keyframe with the head
// aimed at the ball and the arms swinging against the legs.
#include <array>
#include <iostream>

#include "motion/action.h"

namespace {

// Head pitch, neck yaw and the eight arm targets in pose order.
using UpperBody = std::array<double, 10>;

// The arm on the side of the lifted foot goes forward, the other back.
UpperBody WalkingUpperBody(double neckYaw) {
  const bool leftUp = Walk::Isleftfootup;
  return {-30, neckYaw, leftUp ? 90.0 : 60.0, leftUp ? 60.0 : 90.0, 5, -5, -90, 90, -20, 20};
}

// A target of 0 holds the joint: the neck and the arms keep their angles.
UpperBody HeldUpperBody(double neckYaw) { return {-30, neckYaw, 0, 0, 0, 0, 0, 0, 0, 0}; }

std::array<double, 22> Pose(const UpperBody& upper, const LegWalkAngle& left,
                            const LegWalkAngle& right) {
  return {upper[0], upper[1], upper[2], upper[3], upper[4], upper[5], upper[6], upper[7],
          upper[8], upper[9], left.mLj1, right.mLj1, left.mLj2, right.mLj2, left.mLj3,
          right.mLj3, left.mLj4, right.mLj4, left.mLj5, right.mLj5, left.mLj6, right.mLj6};
}

using WalkingMode = bool (WalkAction::*)(LegWalkAngle&, LegWalkAngle&, int&, Player);

enum class UpperBodyMode {
  kSwingArms,        // walking and stopping: arms swing, head follows the ball
  kHoldArms,         // turning on the spot: head follows the ball
  kHoldArmsAndNeck,  // circling the ball
};

// One cycle of a walking motion: aim the head, advance the gait through the walking mode,
// and send the result as a one-cycle keyframe.
bool RunWalkingCycle(Action& action, std::stringstream& reply, int& counter, WalkingMode mode,
                     UpperBodyMode upperMode) {
  action.mCounter = counter;
  float yaw = 0.0f;
  if (upperMode != UpperBodyMode::kHoldArmsAndNeck) {
    action.mHeadVision.GetNeckToOrigin(action.mPlayer, action.mWorldModel, yaw);
  }
  LegWalkAngle left;
  LegWalkAngle right;
  int cycles = 0;
  const bool done = (action.mWalkAction.*mode)(left, right, cycles, action.mPlayer);
  const bool swing = upperMode == UpperBodyMode::kSwingArms;
  const UpperBody upper = swing ? WalkingUpperBody(yaw) : HeldUpperBody(yaw);
  action.mWalkStep = action.ActionState(0, 0, reply, Pose(upper, left, right), action.mCounter,
                                        swing ? 1 : cycles);
  counter = action.mCounter;
  return done;
}

}  // namespace

bool Action::ActionWalkStepAI(std::stringstream& reply, int& counter) {
  return RunWalkingCycle(*this, reply, counter, &WalkAction::CalStepAngle,
                         UpperBodyMode::kSwingArms);
}

bool Action::ActionWalkStepAIEnd(std::stringstream& reply, int& counter) {
  Walk::X_Distance = 0.0f;
  Walk::Y_Distance = 0.0f;
  Walk::rotateAngle = 0.0f;
  return RunWalkingCycle(*this, reply, counter, &WalkAction::CalStepEndAngle,
                         UpperBodyMode::kSwingArms);
}

bool Action::ActionWalkRotate(std::stringstream& reply, int& counter) {
  return RunWalkingCycle(*this, reply, counter, &WalkAction::CalRotateAngle,
                         UpperBodyMode::kHoldArms);
}

bool Action::ActionWalkBeamCircle(std::stringstream& reply, int& counter) {
  return RunWalkingCycle(*this, reply, counter, &WalkAction::CalBeanCircleAngle,
                         UpperBodyMode::kHoldArmsAndNeck);
}

bool Action::ActionWalkStep(std::stringstream& reply, int& counter) {
  mCounter = counter;
  std::cout << " mWalkStep " << mWalkStep << " mCounter " << mCounter << std::endl;
  LegWalkAngle left;
  LegWalkAngle right;
  mPlayer.CalStepAngle(left, right);
  mWalkStep = ActionState(0, 0, reply, Pose({-30, 0, 0, 0, 0, 0, 0, 0, 0, 0}, left, right),
                          mCounter, 2);
  counter = mCounter;
  return false;
}

bool Action::ActionKick(std::stringstream& reply, int& counter) {
  mCounter = counter;
  LegWalkAngle left;
  LegWalkAngle right;
  const int frameCycles = mPlayer.CalStepAngle3(left, right);
  mWalkStep =
      ActionState(0, 0, reply, Pose(UpperBody{}, left, right), mCounter, frameCycles);
  counter = mCounter;
  return frameCycles == -1;
}
