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
