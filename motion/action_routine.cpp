// The scripted routine: plays its keyframe table, one keyframe call per cycle.
#include "motion/action.h"
#include "motion/keyframes_routine.h"

bool Action::ActionZokPLMK(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kZokPLMKFrames, mZokPLMKPhase, reply, counter);
}
