// Decision rules of the keeper build: the player that guards the goal walks to the
// keeper's spot and saves from there; everyone else stands.
#include "decision/strategy.h"
#include "decision/strategy_codes.h"
#include "foundation/basic.h"

int Strategy::JudgeState_B() {
  if (const int early = FallenOrBallLost(); early != 0) {
    return early;
  }
  if (BASIC::Unum == "1" || mPlayer.JudgeNearest_1Ball() || mPlayer.JudgeNearestTheGoal()) {
    return GuardOwnGoal();
  }
  return tactic::kStandAndDecide;
}

int Strategy::BigKickBallStrategy() { return LineUpToeThenKick(kMainToeKick); }
