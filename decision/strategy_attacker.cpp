// Decision rules of the attacker build: a reduced list without the keeper, kick-off,
// set-play and goal-guard rules, on the formation as it was set up.
#include "decision/strategy.h"

int Strategy::JudgeState_B() {
  if (const int early = FallenOrBallLost(); early != 0) {
    return early;
  }
  if (mPlayer.JudgeNearest_1Ball()) {
    return KickStrategy_A();
  }
  if (mPlayer.JudgeNearest_2Ball()) {
    return KeepDistanceStrategy();
  }
  if (BallUnderPressure()) {
    return BreakBallStrategy();
  }
  return GuidePointOrKick();
}

// Lines up more tightly and keeps steering for the goal while it does.
int Strategy::BigKickBallStrategy() { return LineUpToeThenKick(ToeKickTuning{2, 0.07, 0.06}); }
