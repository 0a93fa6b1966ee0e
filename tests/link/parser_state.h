// The class-wide state that the perception parser reads and writes, back at its start
// values, so that each parser test starts from the same place whatever ran before.
#pragma once

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "model/player.h"

inline void ResetParserState() {
  BASIC::TeamName = "Tolvane3D";
  BASIC::TeamSide = "left";
  BASIC::Unum = "1";
  MyTime::totalTime = -1.0f;
  Behavior::mState = 12;
  Player::sphereAngleBallToHead1 = 0.0f;
}
