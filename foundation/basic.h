// Team-wide shared state: field constants, the player's team, side and number, the team
// message marker and the formation tables.
#pragma once

#include <array>
#include <string>

#include "foundation/flaglocation.h"

class BASIC {
 public:
  BASIC() {}
  ~BASIC() {}

  static constexpr float FieldLength = 30.0f;        // metres; goal lines at x = -15 and +15
  static constexpr float FieldWidth = 20.0f;         // metres
  static constexpr float GoalHeight = 0.8f;          // metres
  static constexpr float GoalWidth = 2.1f;           // metres; posts at y = +1.05 and -1.05
  static constexpr float KickDistanceToBall = 1.5f;  // metres of the kick point behind the ball
  static constexpr float q5Offset = 2.39f;           // degrees, knee offset of the leg solver

  static inline std::string TeamName = "Tolvane3D";
  static inline std::string TeamSide = "left";  // "left" or "right"
  static inline std::string Unum = "1";         // own uniform number as text
  // Opens every say message of this team. '#' and '|' never occur in a team name or in the
  // game time and direction numbers that precede a heard message, yet the server lets them
  // through in a say message; no 'y', where the heard message is split into x and y.
  static inline const std::string hearMsgKey = "#T|";

  // Uniform number u sits at index 11 - u (playerGroup, BeamplayerGroup) or 9 - u
  // (defenseGroup); x, y in metres, z the beam turn in degrees.
  static inline std::array<PlayerFlagLocation, 11> playerGroup{};
  static inline std::array<PlayerFlagLocation, 9> defenseGroup{};
  static inline std::array<PlayerFlagLocation, 11> BeamplayerGroup{};

  static void SetPlayerLocation();
  static void SetPlayerLocation_Vadrin();
  static void SetPlayerLocation_TolvaneBefore();
};
