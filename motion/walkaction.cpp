// The walking modes: restart rule, one step driver per cycle, and the leg solver.
#include "motion/walkaction.h"

WalkAction::WalkAction() = default;

WalkAction::~WalkAction() = default;

void WalkAction::SetWalkSlatter(float x, float y, float a) {
  const bool leftSwings = Walk::stepCount % 2 == 1;
  if (a > 0) {
    Walk::Slatter = leftSwings ? FlagLocation{x, y, 0.0f} : FlagLocation{x, y, a};
  } else {
    Walk::Slatter = leftSwings ? FlagLocation{x, y, a} : FlagLocation{x, y, 0.0f};
  }
}
