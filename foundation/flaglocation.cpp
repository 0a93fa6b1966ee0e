// Angle and zero-snapping helpers.
#include "foundation/flaglocation.h"

#include <cmath>

namespace {
constexpr double kPi = 3.1415926;
// Beyond this magnitude subtracting 360 at a time would take too long or stop changing
// the value at all, so the turns are removed in one exact step first.
constexpr double kLargeAngle = 1.0e6;
}  // namespace

void SetFlagLocation(FlagLocation& target, float x, float y, float z) {
  target.mX = x;
  target.mY = y;
  target.mZ = z;
}

float AngleToArc(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * kPi / 180);
}

float ArcToAngle(float radians) {
  return static_cast<float>(static_cast<double>(180 * radians) / kPi);
}

double NormalizeAngle(double degrees) {
  if (!std::isfinite(degrees)) {
    return degrees;
  }
  if (std::fabs(degrees) > kLargeAngle) {
    degrees = std::fmod(degrees, 360.0);
  }
  while (degrees > 180) {
    degrees -= 360;
  }
  while (degrees < -180) {
    degrees += 360;
  }
  return degrees;
}

double Round(double x, int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) {
    p *= 10;
  }
  // Truncation toward zero, as an int conversion would do, but defined for any value.
  return std::trunc(x * p + 0.5) / p;
}

bool FitsInInt(double x) { return x > -2147483649.0 && x < 2147483648.0; }

float IsZero(float x) {
  if (std::fabs(static_cast<double>(x)) < 0.01) {
    return 0.0f;
  }
  return x;
}

float IsZeroTo1(float x) {
  if (x == 0.0f) {
    return 0.0001f;
  }
  return x;
}
