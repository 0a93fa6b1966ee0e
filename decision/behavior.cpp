// The decision driver: the init command and the reply of every cycle.
#include "decision/behavior.h"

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
