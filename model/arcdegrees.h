// The conversion of an arc tangent into degrees that the body model's relations use.
#pragma once

// The product and quotient in double with the system's pi of 3.1415926, the result in
// single precision: the decision compares these bearings, so they must not drift from
// one place to another.
inline float ArcDegrees(float radians) { return static_cast<float>(radians * 180.0 / 3.1415926); }
