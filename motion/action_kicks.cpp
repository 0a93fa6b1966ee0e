// The kicks: each plays its keyframe table, one keyframe call per cycle.
#include "motion/action.h"
#include "motion/keyframes_kicks.h"

// Between calls the phase field holds which keyframe plays next. It is back at 0 once the last
// keyframe ends, so the following call starts the kick over.
bool Action::ActionSmallKickRight(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kSmallKickRightFrames, mSmallKickRightPhase, reply, counter);
}

bool Action::ActionSmallKickLeft(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kSmallKickLeftFrames, mSmallKickLeftPhase, reply, counter);
}

bool Action::ActionKickLeftPelm(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickLeftPelmFrames, mKickLeftPelmPhase, reply, counter);
}

// This kick uses the same phase field as ActionKickPLMK. A call to either one plays its own
// table's row for whatever phase the other left.
bool Action::ActionRightKickPLMK(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kRightKickPLMKFrames, mKickPLMKPhase, reply, counter);
}

// If the other kick left a phase that this table has no row for, the call writes nothing and
// returns false.
bool Action::ActionKickPLMK(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickPLMKFrames, mKickPLMKPhase, reply, counter);
}

bool Action::ActionKickRight(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickRightFrames, mKickRightPhase, reply, counter);
}

bool Action::ActionKickLeft(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickLeftFrames, mKickLeftPhase, reply, counter);
}

// Returns true only in the call that ends the last keyframe; every earlier call returns false.
bool Action::ActionKickFlyBall(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickFlyBallFrames, mKickFlyBallPhase, reply, counter);
}

bool Action::ActionKickLeftFlyBall(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickLeftFlyBallFrames, mKickLeftFlyBallPhase, reply, counter);
}

bool Action::ActionKickRightFlyBall(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKickRightFlyBallFrames, mKickRightFlyBallPhase, reply, counter);
}
