// The decision states the tactics hand back and the walk-turn modes they leave in
// chooseTargetAngle, named once for every tactic source.
#pragma once

namespace tactic {

// Decision states that carry a tactic out.
inline constexpr int kStandAndDecide = 8;
inline constexpr int kWalk = 9;
inline constexpr int kStopWalking = 33;
inline constexpr int kTurnOnTheSpot = 34;
inline constexpr int kCircleBall = 35;
inline constexpr int kSearchBall = 36;
inline constexpr int kKeeperCatch = 43;
inline constexpr int kWalkBackwards = 47;
inline constexpr int kKickLeftFlyBall = 49;
inline constexpr int kKickRightFlyBall = 50;

// Walk-turn modes: what the walk keeps turning towards while a walking state runs.
inline constexpr int kTurnToBall = 0;
inline constexpr int kTurnToGoal = 2;
inline constexpr int kTurnToRandomAngle = 4;

}  // namespace tactic
