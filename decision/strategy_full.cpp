// Decision rules of the full build: every role of the team, chosen afresh at each
// decision from this player's own view of the ball and its teammates.
#include "decision/strategy.h"
#include "decision/strategy_codes.h"
#include "foundation/basic.h"

int Strategy::JudgeState_B() {
  if (const int early = FallenOrBallLost(); early != 0) {
    return early;
  }
  CalMoveGuideCoordinate();
  // Run for what it does to the tactic memory and the step command; the rules below
  // decide the state.
  Judge_WhatToDo_In_Different_ModelStrategy();

  if (mWorldModel.mFriendGlobalMap.size() <= 1 && BASIC::Unum == "1") {
    return GuardOwnGoal();
  }
  const std::string& mode = mWorldModel.mPlayMode;
  if ((BASIC::TeamSide == "left" && mode == "KickOff_Left") ||
      (BASIC::TeamSide == "right" && mode == "KickOff_Right")) {
    return mPlayer.JudgeNearest_1Ball() ? KickOffKick() : tactic::kStopWalking;
  }
  if (mPlayer.JudgeNearest_1Ball()) {
    return KickStrategy_A();
  }
  if (mPlayer.JudgeNearestTheGoal()) {
    return GuardOwnGoal();
  }
  if (mPlayer.JudgeNearest_2Ball()) {
    return KeepDistanceStrategy();
  }
  if (BallUnderPressure()) {
    return BreakBallStrategy();
  }
  return GuidePointOrKick();
}

int Strategy::BigKickBallStrategy() { return LineUpToeThenKick(kMainToeKick); }
