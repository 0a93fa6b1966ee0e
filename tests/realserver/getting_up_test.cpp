// A robot put down the way the server's rule for robots on the ground does it: knocked
// over by a fast ball, lifted into the air while it lies, and dropped lying beside the
// field. The lift cuts its first stand-up short and the drop is a jump of its position, so
// it gets up from a failed stand-up with a re-localisation pending; it must stand again
// within 10 s.
#include <cstdio>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr int kUnum = 7;
constexpr double kShotSpeed = 25.0;     // m/s, the ball shot at the torso
constexpr double kShotFrom = 0.3;       // metres in front of the torso
constexpr double kShotHeight = 0.45;    // metres, about the chest
constexpr int kShots = 4;               // shots before the test gives up knocking it over
constexpr int kLiftCycles = 25;         // the server holds a robot 0.5 s in the air
constexpr double kLiftHeight = 1.0;     // metres, and raises it 1 cm every cycle
constexpr double kBesideField = 10.5;   // metres from the centre line: half the width + 0.5
constexpr double kDropHeight = 0.4;     // metres, the robot radius the server drops it from
constexpr double kStandWithin = 10.0;   // seconds of game time

bool Lying(const SceneState& scene) {
  const testing_tools::RobotPose* robot = scene.Robot('L', kUnum);
  return robot != nullptr && robot->up.z < 0.3 && robot->torso.z < 0.2;
}

// The robot as the trainer places it: all its bodies moved together, turned as they are.
bool MoveKeepingTurn(RealPlay& play, const Vec3& to) {
  char command[160];
  std::snprintf(command, sizeof command, "(agent (unum %d)(team Left)(pos %.3f %.3f %.3f))", kUnum,
                to.x, to.y, to.z);
  return play.Coach().Send(command);
}

TEST(GettingUp, StandsAgainAfterTheServerPutItDownBesideTheField) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  ASSERT_EQ(play.Start(), "");
  ASSERT_EQ(play.AddPlayer(Program("agent"), kUnum), "");
  ASSERT_TRUE(play.RunFor(2.0, std::chrono::minutes(1))) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));

  std::optional<SceneState> down;
  for (int shot = 0; shot < kShots && !down; ++shot) {
    ASSERT_TRUE(play.RunFor(1.0, std::chrono::minutes(1))) << play.Stalled();
    const SceneState now = play.Coach().Latest();
    const testing_tools::RobotPose* robot = now.Robot('L', kUnum);
    ASSERT_NE(robot, nullptr);
    const Vec3 f = robot->forward;
    play.Coach().PlaceBall(
        {robot->torso.x + kShotFrom * f.x, robot->torso.y + kShotFrom * f.y, kShotHeight},
        {-kShotSpeed * f.x, -kShotSpeed * f.y, 0.0});
    down = play.RunUntil(Lying, 4.0, std::chrono::minutes(1));
  }
  ASSERT_TRUE(down.has_value()) << "the robot stayed on its feet after " << kShots << " shots";

  const testing_tools::RobotPose lying = *down->Robot('L', kUnum);
  for (int cycle = 1; cycle <= kLiftCycles; ++cycle) {
    ASSERT_TRUE(MoveKeepingTurn(play, {lying.torso.x, lying.torso.y, kLiftHeight + 0.01 * cycle}));
    ASSERT_TRUE(play.RunFor(0.02, std::chrono::seconds(10))) << play.Stalled();
  }
  const Vec3 beside{lying.torso.x, lying.torso.y < 0 ? kBesideField : -kBesideField, kDropHeight};
  ASSERT_TRUE(MoveKeepingTurn(play, beside));
  const auto dropped = play.Coach().WaitFor(
      [&](const SceneState& scene) {
        const testing_tools::RobotPose* robot = scene.Robot('L', kUnum);
        return robot != nullptr && testing_tools::GroundDistance(robot->torso, beside) < 1.0;
      },
      std::chrono::seconds(10));
  ASSERT_TRUE(dropped.has_value()) << "the robot never showed beside the field";
  ASSERT_TRUE(play.RunFor(kStandWithin + 2.0, std::chrono::minutes(3))) << play.Stalled();

  const std::vector<SceneState> after = ScenesSince(play.Coach().History(), dropped->updates);
  const std::vector<Fall> falls = FallsOf(after, 'L', kUnum);
  ASSERT_FALSE(falls.empty()) << "the robot was not lying when it was dropped";
  std::printf("dropped at game time %.2f; down for %.2f s after the drop%s\n", dropped->gameTime,
              falls.front().end - falls.front().start, falls.front().recovered ? "" : ", never up");
  EXPECT_TRUE(falls.front().recovered);
  EXPECT_LE(falls.front().end, kStandWithin);
  ExpectCleanPlay(play);
}

}  // namespace
