// The decision driver: one per run, asked once per perception message for the reply. It
// runs one step of the decision state machine per cycle and writes the init, beam and say
// commands itself.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "decision/headvision.h"
#include "foundation/operatematrix.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"

class Strategy;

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

 private:
  // The rules that run before the state step: set plays and goals force states 12 and 6,
  // a position jump raises the re-localisation request.
  void ApplyPlayModeRules(const std::string& playMode);
  static void ApplyGyroErrorRule(const Player& player, const std::string& playMode);

  // One step of the current state. player is this call's copy: it shares the torso
  // orientation with the main loop's Player, and the head search writes its neck into it.
  void StepState(std::stringstream& reply, Strategy& strategy, Player& player,
                 const WorldModel& wm);
  void StepBeam(std::stringstream& reply, Player& player, const std::string& playMode);
  void StepStandHold(std::stringstream& reply);
  void StepStandTransition(std::stringstream& reply, Strategy& strategy);
  void StepStopAndDecide(std::stringstream& reply, Strategy& strategy);
  void StepWalk(std::stringstream& reply, Strategy& strategy);
  void StepTurn(std::stringstream& reply, Strategy& strategy);
  void StepHeadSearch(std::stringstream& reply, Strategy& strategy, Player& player,
                      const WorldModel& wm);
  void StepLookAround(std::stringstream& reply, Strategy& strategy, Player& player,
                      const WorldModel& wm);
  // Runs motion once; when it ends, the state becomes next.
  void StepMotion(bool (Action::*motion)(std::stringstream&, int&), std::stringstream& reply,
                  int next);
  // A tipping reaction; when it ends with the robot still on its side, a stand-up follows.
  void StepStumble(bool (Action::*motion)(std::stringstream&, int&), std::stringstream& reply,
                   Strategy& strategy);
  // Runs motion once, with the next state chosen by the tactics when the motion ends.
  void StepMotionThenDecide(bool (Action::*motion)(std::stringstream&, int&),
                            std::stringstream& reply, Strategy& strategy);

  // The say command with this player's position, in its time slot only.
  static void AppendSay(std::stringstream& reply, const Player& player);
};

// Cycles of the stand hold after the beam; 40 plus the extension measured at its 40th cycle.
extern int waitCount;

// The turn (degrees) of a beam command, its last number; 0 for no command.
float BeamTurn(const std::string& beam);

// The kick-off place of BASIC::Unum from the kick-off table, as the full and keeper builds
// beam; empty for a number outside 1 to 11 or a text that is not a number.
std::string KickOffTableBeam(const std::string& playMode);
