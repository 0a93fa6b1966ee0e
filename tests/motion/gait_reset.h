// Puts the process-wide gait back to its start-up state, so that each test case starts from
// a known gait whatever ran before it.
#pragma once

#include "decision/strategy.h"
#include "motion/walk.h"
#include "motion/walkaction.h"

inline void ResetGaitForTesting() {
  Walk::Tsup = 0.2f;
  Walk::SetTc();
  Walk::oneStepCount = 0;
  Walk::stepCount = 0;
  Walk::initStepCount = 0;
  Walk::Scurrent = FlagLocation{0.0f, 0.0f, 0.0f};
  Walk::Slatter = FlagLocation{0.0f, 0.11f, 0.0f};
  Walk::pxn = Walk::pyn = Walk::pxn_1 = Walk::pyn_1 = 0.0f;
  Walk::xUnit = Walk::yUnit = Walk::xUnitVelocity = Walk::yUnitVelocity = 0.0f;
  Walk::centroidLocationx = Walk::centroidLocationy = 0.0f;
  Walk::Isleftfootup = false;
  Walk::X_Distance = 0.12f;
  Walk::Y_Distance = 0.0f;
  Walk::rotateAngle = 0.0f;
  StepPreAngle = 0.0f;
  preX_Distance = 0.0f;
  preY_Distance = 0.0f;
  WalkAction::tempBool = true;
  Strategy::findBall = false;
}
