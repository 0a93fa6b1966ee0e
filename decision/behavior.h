// The decision driver: one per run, asked once per perception message for the reply.
#pragma once

#include <string>

#include "foundation/operatematrix.h"
#include "model/player.h"
#include "model/worldmodel.h"

class Behavior {
 public:
  // Members only; no state is set.
  Behavior();
  // unum is the uniform-number text of the command line, announced by the init command.
  explicit Behavior(std::string unum);

  // The whole reply to one perception message; empty means nothing is sent. The first
  // call answers with the init command alone.
  std::string Think(std::string msg, Player player, WorldModel wm);

  bool mInitSent = false;
  std::string mUnum;
  int mCount = 0;          // cycles spent in the current state
  int mStandCycles = 20;   // cycles of the stand transition
  OperateMatrix mMatrix;

  // Number of the current decision state; the perception parser reads it too.
  static inline int mState = 12;
};
