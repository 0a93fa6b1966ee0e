// The decision driver: one per run, asked once per perception message for the reply.
#pragma once

#include <memory>
#include <string>

#include "decision/headvision.h"
#include "foundation/operatematrix.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"

class Behavior {
 public:
  // Members only: no motion library and no state.
  Behavior();
  // unum is the uniform-number text of the command line, announced by the init command.
  // Creates the motion library and starts in state 12.
  explicit Behavior(std::string unum);

  // The whole reply to one perception message; empty means nothing is sent. The first
  // call answers with the init command alone.
  std::string Think(std::string msg, Player player, WorldModel wm);

  bool mInitSent = false;
  std::string mUnum;
  int mCount = 0;          // cycles spent in the current state
  int mStandCycles = 20;   // cycles of the stand transition
  std::unique_ptr<Action> mAction;  // the one motion library of the run
  OperateMatrix mMatrix;
  HeadVision mHeadVision;

  // Number of the current decision state; the perception parser reads it too.
  static inline int mState = 12;
};
