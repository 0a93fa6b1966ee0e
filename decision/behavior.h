// The decision driver: one per run, asked once per perception message for the reply. It
// runs one step of the decision state machine per cycle and writes the init, beam and say
// commands itself.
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

  // The beam command of this build for the play mode, from BASIC::Unum and
  // BASIC::TeamSide; empty when the build has no place for that number.
  static std::string BeamCommand(const std::string& playMode);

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

// Cycles of the stand hold after the beam; 40 plus the extension measured at its 40th cycle.
extern int waitCount;

// The kick-off place of BASIC::Unum from the kick-off table, as the full and keeper builds
// beam; empty for a number outside 1 to 11 or a text that is not a number.
std::string KickOffTableBeam(const std::string& playMode);
