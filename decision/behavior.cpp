// The decision driver: the init command and the reply of every cycle.
#include "decision/behavior.h"

#include <sstream>
#include <utility>

#include "foundation/basic.h"

Behavior::Behavior() = default;

Behavior::Behavior(std::string unum)
    : mUnum(std::move(unum)), mAction(std::make_unique<Action>()) {
  mState = 12;
}

std::string Behavior::Think([[maybe_unused]] std::string msg, [[maybe_unused]] Player player,
                            [[maybe_unused]] WorldModel wm) {
  if (!mInitSent) {
    mInitSent = true;
    return "(init (unum " + mUnum + ")(teamname " + BASIC::TeamName + "))";
  }
  return {};
}

std::string KickOffTableBeam(const std::string& playMode) {
  const std::string& side = BASIC::TeamSide;
  const bool ownKickOff = (playMode == "BeforeKickOff" && side == "left") ||
                          (playMode == "Goal_Left" && side == "right") ||
                          (playMode == "Goal_Right" && side == "left");
  if (BASIC::Unum == "9" && ownKickOff) {
    return "(beam -1.8 2.0 -60)";
  }
  // The table has places for the numbers 1 to 11 only; any other number stays unbeamed.
  std::istringstream text(BASIC::Unum);
  int number = 0;
  if (!(text >> number) || number < 1 || number > 11) {
    return {};
  }
  const FlagLocation& place = BASIC::BeamplayerGroup[static_cast<std::size_t>(11 - number)].mLocation;
  std::ostringstream beam;
  beam << "(beam " << place.mX << " " << place.mY << " " << place.mZ << ")";
  return beam.str();
}
