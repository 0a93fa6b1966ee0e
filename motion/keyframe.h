// One row of a keyframe motion: the pose to reach, how long to take, and which row follows.
#pragma once

#include <array>

struct KeyFrame {
  int phase;                    // keyframe number held in the motion's phase field
  int nextPhase;                // phase stored when this keyframe ends; 0 after the last one
  double cycles;                // duration in 20 ms cycles
  std::array<double, 22> pose;  // targets in pose order (he2, he1, lae1, rae1, ...), degrees
};
