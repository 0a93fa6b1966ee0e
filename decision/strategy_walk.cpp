// Walk commands: how the tactics turn a target into the step command that the walking
// states carry out, and the per-cycle turn that keeps a walk pointed at its target.
#include <cmath>
#include <string>

#include "decision/strategy.h"
#include "decision/strategy_codes.h"
#include "motion/walk.h"

namespace {

using namespace tactic;

// A sideways step together with a long forward one topples the gait, so the forward
// step is cut down whenever the player also moves sideways.
void SetLimitedStep(float x, float y) {
  if (std::fabs(static_cast<double>(y)) > 0.05 && std::fabs(static_cast<double>(x)) > 0.3) {
    x = std::copysign(0.3f, x);
  }
  Walk::X_Distance = x;
  Walk::Y_Distance = y;
}

// A turn larger than scale is made on the spot before walking on.
bool TurnTooLarge(float a, float scale) { return std::fabs(a / scale) > 1.0f; }

}  // namespace

int Strategy::WalkToPoint(float a) {
  Walk::rotateAngle = a;
  return kWalk;
}

int Strategy::WalkToPoint(float a, float x) { return WalkToPoint(a, x, 0.0f); }

int Strategy::WalkToPoint(float a, float x, float y) {
  Walk::rotateAngle = a;
  Walk::X_Distance = x;
  Walk::Y_Distance = y;
  return kWalk;
}

int Strategy::WalkToPoint(float a, float x, float y, float /*t*/) { return WalkToPoint(a, x, y); }

int Strategy::RotateThenWalk(float a) {
  Walk::rotateAngle = a;
  return TurnTooLarge(a, 14.0f) ? kTurnOnTheSpot : kWalk;
}

int Strategy::RotateThenWalk(float a, float x) {
  WalkToPoint(a, x);
  return TurnTooLarge(a, 14.0f) ? kTurnOnTheSpot : kWalk;
}

int Strategy::RotateThenWalk(float a, float x, float y) { return RotateThenWalk(a, x, y, 45.0f); }

int Strategy::RotateThenWalk(float a, float x, float y, float t) {
  Walk::rotateAngle = a;
  if (TurnTooLarge(a, t)) {
    return kTurnOnTheSpot;
  }
  SetLimitedStep(x, y);
  return kWalk;
}

// The WalkThenRotate family turns on the spot only with the ball right at the feet;
// anywhere else it keeps walking while it turns.
int Strategy::WalkThenRotate(float a) {
  Walk::rotateAngle = a;
  const bool atBall = static_cast<double>(mPlayer.mBallToPart.mBallDistance) < 0.05;
  return TurnTooLarge(a, 14.0f) && atBall ? kTurnOnTheSpot : kWalk;
}

int Strategy::WalkThenRotate(float a, float x) {
  WalkToPoint(a, x);
  return WalkThenRotate(a);
}

int Strategy::WalkThenRotate(float a, float x, float y) { return WalkThenRotate(a, x, y, 45.0f); }

int Strategy::WalkThenRotate(float a, float x, float y, float t) {
  Walk::rotateAngle = a;
  const bool atBall = static_cast<double>(mPlayer.mBallToPart.mBallDistance) < 0.05;
  if (TurnTooLarge(a, t) && atBall) {
    return kTurnOnTheSpot;
  }
  SetLimitedStep(x, y);
  return kWalk;
}

int Strategy::WalkToPointCanBack(float a, float x, float y) {
  const double dx = x;
  const double dy = y;
  const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // Near the target, or while still turning, the sideways offset is walked off as well;
  // farther out and facing the target only the distance counts. Every case stops short of
  // the target itself.
  if (d > 0.5f && d < 2.0f && std::fabs(a) > 11.0f) {
    WalkToPoint(a, static_cast<float>(dx - 0.18), y);
  } else if (d < 0.5f) {
    WalkToPoint(a, static_cast<float>(dx - 0.18), y, 11.0f);
  } else {
    const float s = x < 0.0f ? -d : d;
    const double v = static_cast<double>(s) - 0.25 + 0.04;
    if (d < 2.0f && std::fabs(v) > 0.38) {
      WalkToPoint(a, static_cast<float>(std::copysign(0.38, v)));
    } else {
      WalkToPoint(a, static_cast<float>(v));
    }
  }
  return x < 0.0f ? kWalkBackwards : kWalk;
}

float Strategy::JudgeWalkStepOffsetAngle() {
  float turn = 0.0f;
  if (chooseTargetAngle == kTurnToBall) {
    turn = mPlayer.mBallToPart.mBallAngle;
  } else if (chooseTargetAngle == kTurnToRandomAngle) {
    turn = randomAngle;
  } else {
    turn = mPlayer.mGoalToPart.mGoalAngle + mPlayer.PassOppositePlayer(mWorldModel, "", true);
  }
  mWalkTurnAngle = turn;
  Walk::rotateAngle = turn;
  return turn;
}
