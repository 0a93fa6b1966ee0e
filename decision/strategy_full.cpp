// Decision rules of this build. Until the tactics are in, every build knows only the two
// rules that come first in all of them.
#include "decision/strategy.h"

int Strategy::JudgeState_B() {
  const int fallen = JudgeStumble();
  if (fallen != 0) {
    return fallen;
  }
  if (!mHeadVision.IsFindBall(mWorldModel)) {
    return 36;
  }
  return 8;
}
