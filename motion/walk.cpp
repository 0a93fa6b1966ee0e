// Walking engine: gait state and its restart.
#include "motion/walk.h"

#include <cmath>

float Walk::zc = 0.3323f;
float Walk::Tc = 0.0f;
float Walk::Tsup = 0.2f;
float Walk::C = 0.0f;
float Walk::S = 0.0f;
int Walk::oneStepCount = 0;
int Walk::stepCount = 0;
int Walk::initStepCount = 0;
FlagLocation Walk::Scurrent{0.0f, 0.0f, 0.0f};
FlagLocation Walk::Slatter{0.0f, 0.11f, 0.0f};
FlagLocation Walk::Stemp{0.0f, 0.11f, 0.0f};
FlagLocation Walk::Sformer{};
float Walk::pxn = 0.0f;
float Walk::pyn = 0.0f;
float Walk::pxn_1 = 0.0f;
float Walk::pyn_1 = 0.0f;
float Walk::xUnit = 0.0f;
float Walk::yUnit = 0.0f;
float Walk::xUnitVelocity = 0.0f;
float Walk::yUnitVelocity = 0.0f;
float Walk::centroidLocationx = 0.0f;
float Walk::centroidLocationy = 0.0f;
bool Walk::Isleftfootup = false;
bool Walk::init = true;
float Walk::stepXRange = 0.0995f;
float Walk::stepYRange = 0.11f;
float Walk::X_Distance = 0.12f;
float Walk::Y_Distance = 0.0f;
float Walk::rotateAngle = 0.0f;

float StepPreAngle = 0.0f;
float preX_Distance = 0.0f;
float preY_Distance = 0.0f;
float torseHeight = 0.33f;
float TorseToZmp = 0.035f;
float ankleHeight = 0.05f;
int NT = static_cast<int>(0.2f / 0.02);

Walk::Walk() {
  if (init) {
    Scurrent = FlagLocation{0.0f, 0.0f, 0.0f};
    Slatter = FlagLocation{0.0f, 0.11f, 0.0f};
    Stemp = FlagLocation{0.0f, 0.11f, 0.0f};
    init = false;
  }
  SetTc();
}

Walk::~Walk() {}

void Walk::SetTc() {
  Tc = static_cast<float>(std::sqrt(static_cast<double>(zc) / 9.8));
  C = std::cosh(Tsup / Tc);
  S = std::sinh(Tsup / Tc);
}

void Walk::ChangeTsup(float t) {
  Tsup = t;
  C = std::cosh(Tsup / Tc);
  S = std::sinh(Tsup / Tc);
}

void Walk::SetFootFirst(bool leftFirst, float t) {
  SetFootFirst(leftFirst, t, leftFirst ? 0 : 1);
}

void Walk::SetFootFirst(bool /*flag*/, float t, int startCount) {
  ChangeTsup(t);
  oneStepCount = 0;
  stepCount = startCount;
  initStepCount = startCount;
}

namespace {

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

Walk::Command Walk::ReadCommand() {
  return Command{FiniteOrZero(X_Distance), FiniteOrZero(Y_Distance), FiniteOrZero(rotateAngle)};
}

int Walk::CyclesPerStep() {
  // The 0.005 keeps 0.16 s at 8 cycles: the float 0.16 divides to 7.9999998.
  return static_cast<int>(static_cast<double>(Tsup) / 0.02 + 0.005);
}

int Walk::MidStepCycle() { return CyclesPerStep() / 2; }

float Walk::CentroidEquation(float t, float p, float v) {
  return -p * std::cosh(t / Tc) + Tc * v * std::sinh(t / Tc);
}

float Walk::GetCentroidVelocity(float t, float p, float v) {
  return (-p / Tc) * std::sinh(t / Tc) + v * std::cosh(t / Tc);
}

namespace {

// +1 while the left foot swings (odd step), -1 while the right foot swings.
double SwingSideSign() { return std::pow(-1.0, Walk::stepCount + 1); }

// Shared by every step driver: advance the cycle and, at a step start, the step, asking the
// driver's planner for the coming landing; then move the centre of mass along the pendulum.
template <typename Planner>
void AdvanceGait(Planner planStep) {
  if (Walk::oneStepCount == Walk::CyclesPerStep()) {
    Walk::oneStepCount = 1;
  } else {
    ++Walk::oneStepCount;
  }
  if (Walk::oneStepCount == 1) {
    ++Walk::stepCount;
    Walk::Scurrent = Walk::Slatter;
    planStep(Walk::ReadCommand());
    Walk::FootLocation();
  }
  Walk::FootCalPara();

  const int k = Walk::oneStepCount;
  const float t = static_cast<float>(k * 0.02);
  Walk::centroidLocationx = Walk::CentroidEquation(t, Walk::xUnit, Walk::xUnitVelocity);
  const float sway = Walk::CentroidEquation(t, Walk::yUnit, Walk::yUnitVelocity);
  if (k > Walk::MidStepCycle()) {
    // Rescale the second half of the sway so that it ends at half of the coming width.
    const float g = Walk::GetCentroidVelocity(t, Walk::yUnit, Walk::yUnitVelocity) /
                    (-Walk::yUnitVelocity);
    const float from = std::fabs(Walk::pyn);
    const float m = g * (std::fabs(Walk::pyn_1) - from) + from;
    Walk::centroidLocationy = sway * (m / from);
  } else {
    Walk::centroidLocationy = sway;
  }
}

// A gait unit is complete at the end of every step from the second after the last restart
// or stop request on.
bool UnitComplete() {
  return Walk::stepCount - Walk::initStepCount > 1 &&
         Walk::oneStepCount == Walk::CyclesPerStep();
}

}  // namespace

void Walk::FootLocation() {
  const float ac = AngleToArc(Scurrent.mZ);
  const float al = AngleToArc(Slatter.mZ);
  const double s = SwingSideSign();
  pxn = static_cast<float>(Scurrent.mX * std::cos(ac) + s * Scurrent.mY * std::sin(ac));
  pyn = static_cast<float>(Scurrent.mX * std::sin(ac) - s * Scurrent.mY * std::cos(ac));
  pxn_1 = static_cast<float>(Slatter.mX * std::cos(al) - s * Slatter.mY * std::sin(al));
  pyn_1 = static_cast<float>(Slatter.mX * std::sin(al) + s * Slatter.mY * std::cos(al));
}

void Walk::FootCalPara() {
  if (oneStepCount <= MidStepCycle()) {
    xUnit = Scurrent.mX / 2;
    yUnit = static_cast<float>(-SwingSideSign() * Scurrent.mY / 2);
  } else {
    xUnit = pxn_1 / 2;
    yUnit = pyn / 2;
  }
  xUnitVelocity = (1 + C) / (S * Tc) * xUnit;
  yUnitVelocity = (C - 1) / (S * Tc) * yUnit;
}

bool Walk::WalkStepAI() {
  AdvanceGait([](const Command& c) { SetWalkStepSlatter(c.x / 2, c.y, c.turn); });
  return UnitComplete();
}

bool Walk::WalkStepAIEnd() {
  AdvanceGait([](const Command& c) { SetWalkStepEndSlatter(c.x / 2, 0.11f, c.turn); });
  // Stop at the end of a right-foot step: three more steps after an odd request, two after
  // an even one.
  const int needed = initStepCount % 2 != 0 ? 3 : 2;
  return stepCount - initStepCount >= needed && oneStepCount == CyclesPerStep();
}

bool Walk::WalkStepRotate() {
  AdvanceGait([](const Command& c) { SetWalkRotateSlatter(0.0f, 0.11f, c.turn); });
  return UnitComplete();
}

bool Walk::WalkBeamCircle() {
  AdvanceGait([](const Command& c) { SetWalkBeamCircleSlatter(c.x / 2, 0.11f, c.turn); });
  return UnitComplete();
}

bool Walk::WalkKickBeamStep() {
  AdvanceGait([](const Command& c) { SetWalkStepSlatter(c.x, 0.11f, 0.0f); });
  return UnitComplete();
}

void Walk::WalkStep() {
  AdvanceGait([](const Command&) {
    Slatter = stepCount % 2 != 0 ? FlagLocation{0.08f, 0.11f, 0.0f}
                                 : FlagLocation{0.08f, 0.11f, -7.0f};
  });
}
