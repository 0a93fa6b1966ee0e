// What the real-server scenarios share: the skip when no server is installed, the built
// player programs, the field places the full build uses, and judging falls from the
// monitor's ground truth.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/basic.h"
#include "tools/monitorstream.h"
#include "tools/realplay.h"
#include "tools/timedown.h"

// Skips the test, with one line that says why, when no server is installed.
#define SKIP_WITHOUT_SERVER()                                                   \
  do {                                                                          \
    const std::string missing = testing_tools::SimServer::MissingReason();      \
    if (!missing.empty()) GTEST_SKIP() << missing;                              \
  } while (false)

inline std::string Program(const std::string& build) {
  return std::string(AGENT_BINARY_DIR) + "/" + build;
}

// The full build's kick-off place of uniform number u, in its own field frame (which is
// the global frame for the left team), on the ground.
inline testing_tools::Vec3 KickOffPlace(int unum) {
  BASIC::SetPlayerLocation();
  const FlagLocation& place = BASIC::BeamplayerGroup[static_cast<std::size_t>(11 - unum)].mLocation;
  return {place.mX, place.mY, 0.0};
}

// The longest wall-clock wait for a scene that the simulation is bound to bring. It only
// ends a test whose server has stalled, and a loaded machine (the sanitizer build among
// other tests) may take many seconds over what is quick when idle.
inline constexpr std::chrono::minutes kStallLimit{2};

// Metres: the height of the centre of a ball resting on the ground.
inline constexpr double kBallRadius = 0.042;

using testing_tools::Fall;
using testing_tools::Fallen;
using testing_tools::FallsOf;
using testing_tools::kMonitorUpdate;

// Scenes from the first whose update count is at least from.
inline std::vector<testing_tools::SceneState> ScenesSince(
    const std::vector<testing_tools::SceneState>& scenes, long from) {
  std::vector<testing_tools::SceneState> later;
  for (const auto& scene : scenes) {
    if (scene.updates >= from) later.push_back(scene);
  }
  return later;
}

// The update count of the first scene in which the ball is where the trainer put it (a
// ball given a speed has moved on by a few centimetres); fails the test when none comes.
inline long BallPlaced(testing_tools::RealPlay& play, const testing_tools::Vec3& where) {
  const auto placed = play.Coach().WaitFor(
      [&](const testing_tools::SceneState& scene) {
        return scene.hasBall && testing_tools::GroundDistance(scene.ball, where) < 0.15;
      },
      kStallLimit);
  EXPECT_TRUE(placed.has_value()) << "the ball never showed where it was put";
  return placed ? placed->updates : play.Coach().Latest().updates;
}

// Every sign of trouble on the link: messages the relay found malformed, error lines in
// the server log, and player processes that have ended.
inline void ExpectCleanPlay(testing_tools::RealPlay& play) {
  for (const testing_tools::RelayLink& link : play.Links().Links()) {
    EXPECT_TRUE(link.malformed.empty())
        << link.team << " " << link.unum << ": " << link.malformed.front();
  }
  const std::vector<std::string> errors = play.Server().ErrorLines();
  EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
  for (testing_tools::PlayerProcess& player : play.Players()) {
    EXPECT_TRUE(player.process->Running())
        << player.program << " --unum=" << player.unum << " ended: " << play.PlayerOutput(player);
  }
}
