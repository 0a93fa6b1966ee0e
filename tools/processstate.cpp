/*
 * Puts the process-wide statics back to their start-up values. ResetGait clears the walk's static
 * gait state: support time, step counters, foot placements, the centre-of-mass terms, the step
 * command and the last step command. FreshProcess calls ResetGait first. It then resets the
 * executor flags and the clock, sets the team name, side and number, and calls
 * BASIC::SetPlayerLocation once those are set. Last it clears the decision, vision and tactic
 * statics.
 */
#include "tools/processstate.h"

#include "decision/behavior.h"
#include "decision/headvision.h"
#include "decision/strategy.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"
#include "motion/walk.h"
#include "motion/walkaction.h"

namespace testing_tools {

void ResetGait() {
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

// The number is stored as the same string that --unum would give, without being checked or
// converted.
void FreshProcess(const std::string& unum) {
  ResetGait();
  Action::SetChange(true);
  Action::SetChangePause(true);
  // The clock starts at -1, the same starting value as at start-up.
  MyTime::totalTime = -1.0f;
  BASIC::TeamName = "Tolvane3D";
  BASIC::TeamSide = "left";
  BASIC::Unum = unum;
  BASIC::SetPlayerLocation();
  WorldModel::circleCount = 0;
  Player::s_ISErrorGYR = false;
  Player::sphereAngleBallToHead1 = 0.0f;
  HeadVision::headRotateCount = 1.0f;
  HeadVision::IsStep = false;
  HeadVision::stepRotateCount = 0;
  Behavior::mState = 12;
  waitCount = 40;
  findKick = false;
  chooseTargetAngle = 0;
  randomAngle = 0.0f;
  kickToBallLocation = FlagLocation{};
  moveToGoalStep = 0;
  findMoveGuidePoint = false;
  protectedBallDistance = 1.5f;
}

}  // namespace testing_tools
