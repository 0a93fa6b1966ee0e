// The walk turn refreshed in every walking cycle: for now always towards the ball.
#include "decision/strategy.h"
#include "motion/walk.h"

float Strategy::JudgeWalkStepOffsetAngle() {
  mWalkTurnAngle = mPlayer.mBallToPart.mBallAngle;
  Walk::rotateAngle = mWalkTurnAngle;
  return mWalkTurnAngle;
}
