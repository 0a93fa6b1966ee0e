// Tactic choice and the tactic memory kept between decisions.
#include "decision/strategy.h"

bool Strategy::findBall = false;
