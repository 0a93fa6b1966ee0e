// Step planning: the landing of the swing foot, relative to the support foot, for each step
// that starts (x length forward, y width, z turn in degrees, counter-clockwise positive).
#include <algorithm>
#include <cmath>

#include "decision/strategy.h"
#include "motion/walk.h"

namespace {

bool LeftFootSwings() { return Walk::stepCount % 2 == 1; }

// A turn is taken only on the foot on whose side it lies: left turns on left-foot steps,
// right turns on right-foot steps.
FlagLocation TurnOnItsSide(float x, float y, float a) {
  if (LeftFootSwings()) {
    return FlagLocation{x, y, a > 0 ? a : 0.0f};
  }
  return FlagLocation{x, y, a > 0 ? 0.0f : a};
}

// The step length: the first two steps after a restart from count 0 are at most half the
// longest step; a longer command is cut to the longest step and loses its sideways part.
float LimitStepLength(float x, float& y) {
  const float d = std::fabs(x);
  const float half = Walk::stepXRange / 2;
  if (d > half && Walk::stepCount <= 2) {
    return x < 0 ? -half : half;
  }
  if (d > Walk::stepXRange) {
    y = 0.0f;
    return x < 0 ? -Walk::stepXRange : Walk::stepXRange;
  }
  return x;
}

// The width of the coming step for a sideways value y: the foot on the side of the motion
// takes two thirds of it, the other foot gives back one third.
float StepWidth(float y) {
  const double range = Walk::stepYRange;
  const double yd = y;
  const bool left = LeftFootSwings();
  if (std::fabs(yd) < 0.001) {
    return Walk::stepYRange;
  }
  if (yd > 0.06) {
    return static_cast<float>(left ? range + 0.04 : range - 0.02);
  }
  if (yd > 0) {
    return static_cast<float>(left ? range + 2 * yd / 3 : range - yd / 3);
  }
  if (yd >= -0.06) {
    return static_cast<float>(left ? range + yd / 3 : range - 2 * yd / 3);
  }
  return static_cast<float>(left ? range - 0.02 : range + 0.04);
}

}  // namespace

void Walk::SetWalkStepSlatter(float x, float y, float a) {
  ChangeTsup(0.16f);
  if (Strategy::findBall) {
    ChangeTsup(0.12f);
  }

  if (Strategy::findBall) {
    // While dribbling, a sideways correction takes precedence over any turn.
    a = std::fabs(static_cast<double>(ReadCommand().y)) > 0.01 ? 0.0f
                                                              : std::clamp(a, -5.0f, 5.0f);
  } else {
    a = std::clamp(a, -3.0f, 3.0f);
  }

  const float length = LimitStepLength(x, y);

  // A turn to the other side waits one step, so the feet never turn against each other.
  if (StepPreAngle > 0.1 && a < -0.1) {
    a = 0.0f;
  }
  if (StepPreAngle < -0.1 && a > 0.1) {
    a = 0.0f;
  }

  // The right foot's step completes the sideways motion of the left foot's step before it.
  if (std::fabs(static_cast<double>(preY_Distance)) > 0.01 &&
      std::fabs(static_cast<double>(y)) < 0.01 && !LeftFootSwings()) {
    y = preY_Distance;
  }

  Slatter = TurnOnItsSide(length, StepWidth(y), a);

  StepPreAngle = a;
  preY_Distance = y;
  preX_Distance = length;
}

void Walk::SetWalkStepEndSlatter(float /*x*/, float /*y*/, float /*a*/) {
  Slatter = FlagLocation{0.0f, 0.11f, 0.0f};
}

void Walk::SetWalkRotateSlatter(float x, float y, float a) {
  Slatter = TurnOnItsSide(x, y, std::clamp(a, -16.0f, 16.0f));
}

void Walk::SetWalkBeamCircleSlatter(float /*x*/, float /*y*/, float a) {
  a = std::clamp(a, -16.0f, 16.0f);
  // Each pair of steps shifts both feet about 0.05 m sideways and turns the other way, so
  // the player circles a point in front of it.
  const FlagLocation wide{0.008f, 0.14f, 0.0f};
  const FlagLocation narrow{0.008f, 0.09f, -a};
  const bool left = LeftFootSwings();
  if (a > 0) {
    Slatter = left ? wide : narrow;
  } else {
    Slatter = left ? narrow : wide;
  }
}

void Walk::SetWalkKickBeamStepSlatter(float x, float y, float /*a*/) {
  const FlagLocation step{x, y + 0.11f, 0.0f};
  const FlagLocation beside{0.0f, 0.11f, 0.0f};
  const bool left = LeftFootSwings();
  if (y > 0) {
    Slatter = left ? step : beside;
  } else {
    Slatter = left ? beside : step;
  }
}
