// Chasing the ball against the real server: an attacker-build player, in play, with the
// ball put three metres in front of it, reaches the ball and moves it at least two metres
// towards the opponent goal within 90 seconds, and gets up whenever it falls.
#include <cmath>
#include <cstdio>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::GroundDistance;
using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr int kUnum = 9;
constexpr double kBallAhead = 3.0;    // metres in front of the player
constexpr double kMoveWanted = 2.0;   // metres towards the opponent goal (+x for the left team)
constexpr double kChaseTime = 90.0;   // seconds of simulation
constexpr double kReach = 0.35;       // metres from torso to ball centre: at its feet
constexpr double kGetUpLimit = 15.0;  // seconds a fall may last

TEST(Chase, AttackerReachesTheBallAndMovesItTowardsTheGoal) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  ASSERT_EQ(play.Start(), "");
  ASSERT_EQ(play.AddPlayer(Program("agent_attacker"), kUnum), "");
  // Time to beam and stand before the game starts.
  ASSERT_TRUE(play.RunFor(3.0, std::chrono::minutes(2))) << play.Stalled();
  const SceneState before = play.Coach().Latest();
  const testing_tools::RobotPose* robot = before.Robot('L', kUnum);
  ASSERT_NE(robot, nullptr);
  const double heading = std::atan2(robot->forward.y, robot->forward.x);
  const Vec3 ball{robot->torso.x + kBallAhead * std::cos(heading),
                  robot->torso.y + kBallAhead * std::sin(heading), kBallRadius};
  ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));
  ASSERT_TRUE(play.Coach().PlaceBall(ball));
  const long from = BallPlaced(play, ball);

  play.RunUntil([&](const SceneState& scene) { return scene.ball.x - ball.x >= kMoveWanted; },
                kChaseTime, std::chrono::minutes(15));
  ASSERT_EQ(play.Stalled(), "");

  const auto scenes = ScenesSince(play.Coach().History(), from);
  double closest = 1e9;
  double furthest = -1e9;
  for (const SceneState& scene : scenes) {
    if (const auto* body = scene.Robot('L', kUnum)) {
      closest = std::min(closest, GroundDistance(body->torso, scene.ball));
    }
    furthest = std::max(furthest, scene.ball.x - ball.x);
  }
  const auto falls = FallsOf(scenes, 'L', kUnum);
  std::printf("player at (%.2f, %.2f) facing %.0f deg, ball put at (%.2f, %.2f); closest %.2f m, "
              "ball moved %.2f m towards the goal in %.1f s, %zu falls\n",
              robot->torso.x, robot->torso.y, heading * 180.0 / 3.14159265, ball.x, ball.y,
              closest, furthest, static_cast<double>(scenes.size()) * 0.04, falls.size());
  EXPECT_LT(closest, kReach);
  EXPECT_GE(furthest, kMoveWanted);
  for (const Fall& fall : falls) {
    EXPECT_TRUE(fall.recovered && fall.end - fall.start < kGetUpLimit)
        << "fell at " << fall.start << " s and lay until " << fall.end << " s";
  }
  ExpectCleanPlay(play);
}

}  // namespace
