// The decision object of one cycle and the tactic memory that outlives it.
#pragma once

class Strategy {
 public:
  // The kick set-up is complete and the dribble towards the goal runs.
  static bool findBall;
};
