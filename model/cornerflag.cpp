// Re-localisation from the corner flags of one end line, used after a position jump has
// shown that the gyro heading can no longer be trusted.
#include "model/cornerflag.h"

#include <cmath>
#include <map>
#include <string>

#include "foundation/basic.h"
#include "foundation/flaglocation.h"
#include "model/arcdegrees.h"

namespace {

// A pair whose flags are too near, or not both seen, is pushed out of the choice by a
// distance no real sighting has.
constexpr float kUnusablePair = 65536.0f;

// The camera must look down on a flag by this much for its bearing to be trusted.
constexpr double kFlagBelowCamera = -0.4;

// A flag not seen in any look-around counts as the zero vector.
FlagLocation BodyRelative(const WorldModel& wm, const std::string& name) {
  const auto found = wm.mStillFlagMap.find(name);
  return found == wm.mStillFlagMap.end() ? FlagLocation{} : found->second.mBodyRelative;
}

float PlanarDistance(const FlagLocation& b) { return std::sqrt(b.mX * b.mX + b.mY * b.mY); }

FlagLocation FieldPosition(const std::map<std::string, FlagLocation>& table,
                           const std::string& name) {
  const auto found = table.find(name);
  return found == table.end() ? FlagLocation{} : found->second;
}

// One end line's flags as seen from the player.
struct FlagPair {
  const char* first;
  const char* second;
  float firstDistance;   // metres, horizontal, body frame
  float secondDistance;  // metres
};

// A pair serves only with both flags seen and well apart.
void MarkUnusable(FlagPair& pair) {
  if (pair.firstDistance + pair.secondDistance < 3.0f ||
      static_cast<double>(pair.firstDistance) < 0.1 ||
      static_cast<double>(pair.secondDistance) < 0.1) {
    pair.firstDistance = kUnusablePair;
  }
}

bool BothSeen(const FlagPair& pair) {
  return static_cast<double>(pair.firstDistance) > 0.1 &&
         static_cast<double>(pair.secondDistance) > 0.1;
}

}  // namespace

void GetLocationWithoutGYR(WorldModel wm, Player& player) {
  FlagPair right{"F1R", "F2R", PlanarDistance(BodyRelative(wm, "F1R")),
                 PlanarDistance(BodyRelative(wm, "F2R"))};
  FlagPair left{"F1L", "F2L", PlanarDistance(BodyRelative(wm, "F1L")),
                PlanarDistance(BodyRelative(wm, "F2L"))};
  if (!BothSeen(right) && !BothSeen(left)) {
    return;
  }
  MarkUnusable(right);
  MarkUnusable(left);
  const FlagPair& pair = left.firstDistance + left.secondDistance >
                                 right.firstDistance + right.secondDistance
                             ? right
                             : left;
  // The nearer flag of the pair is measured from; on a tie the second one.
  const bool firstNearer = pair.secondDistance > pair.firstDistance;
  const char* const chosen = firstNearer ? pair.first : pair.second;
  const float r1 = firstNearer ? pair.firstDistance : pair.secondDistance;
  const float r2 = firstNearer ? pair.secondDistance : pair.firstDistance;

  const float halfLength = BASIC::FieldLength / 2;
  const float halfWidth = BASIC::FieldWidth / 2;
  const FlagLocation b = BodyRelative(wm, chosen);
  // u along the end line from the chosen flag towards the other one, v off the line into
  // the field. Noisy sightings near an end line can put the player beyond the line; it is
  // then taken to stand on it.
  const float u = (r1 * r1 - r2 * r2) / (2 * BASIC::FieldWidth) + halfWidth;
  const float offLineSquared = b.mX * b.mX + b.mY * b.mY - u * u;
  const float v = offLineSquared < 0.0f ? 0.0f : std::sqrt(offLineSquared);

  const FlagLocation flag = FieldPosition(
      BASIC::TeamSide == "left" ? wm.mFlagOriginLeftMap : wm.mFlagOriginRightMap, chosen);
  const float x = flag.mX == halfLength ? halfLength - v : v - halfLength;
  const float y = flag.mY == halfWidth ? halfWidth - u : u - halfWidth;

  const float fieldBearing = ArcDegrees(std::atan2(flag.mY - y, flag.mX - x));
  const float bodyBearing = ArcDegrees(std::atan2(b.mY, b.mX));
  const float yaw = static_cast<float>(NormalizeAngle(fieldBearing - bodyBearing));
  // Overflowing squares of absurd sightings give no heading at all.
  if (player.JudgeStable() && static_cast<double>(b.mZ) < kFlagBelowCamera &&
      std::isfinite(yaw)) {
    player.SetGYRTMatrix_Torse(yaw);
  }
}
