// Robots knocked over by a fast ball that must stand again within 10 s:
// - one put down the way the server's rule for robots on the ground does it: lifted into
//   the air while it lies and dropped lying beside the field. The lift cuts its first
//   stand-up short and the drop is a jump of its position, so it gets up from a failed
//   stand-up with a re-localisation pending;
// - one that beams while it lies in a mode in which the server ignores beams (a goal mode
//   that ended before the beam), so the orientation it keeps from the gyro says upright
//   while it lies.
#include <cstdio>
#include <optional>
#include <vector>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr int kUnum = 7;
constexpr double kShotSpeed = 25.0;     // m/s, the ball shot at the torso
constexpr double kShotFrom = 0.12;      // metres in front of the torso centre: close enough that
                                        // the ball cannot pass it between two physics steps
constexpr double kShotAbove = 0.05;     // metres above the torso centre: the chest
constexpr int kShots = 20;              // shots before the test gives up knocking it over
constexpr int kLiftCycles = 25;         // the server holds a robot 0.5 s in the air
constexpr double kLiftHeight = 1.0;     // metres, and raises it 1 cm every cycle
constexpr double kBesideField = 10.5;   // metres from the centre line: half the width + 0.5
constexpr double kDropHeight = 0.4;     // metres, the robot radius the server drops it from
constexpr double kStandWithin = 10.0;   // seconds of game time
constexpr double kGoalModeTime = 0.1;   // seconds: ends before the zero pose leads to the beam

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

// The first stretch on the ground from the given scene on must end within kStandWithin. A
// robot that gets up quickly stands again in less than the second that FallsOf asks of a
// fall, so the stretch is read here from the scenes themselves: it ends with a second on
// its feet.
void ExpectStandsAgain(RealPlay& play, const SceneState& from, const char* what) {
  ASSERT_TRUE(play.RunFor(kStandWithin + 2.0, std::chrono::minutes(3))) << play.Stalled();
  const std::vector<SceneState> after = ScenesSince(play.Coach().History(), from.updates);
  constexpr int kStandingUpdates = 25;  // a second on its feet
  int firstDown = -1;
  int standing = 0;
  std::optional<double> up;
  for (std::size_t i = 0; i < after.size() && !up; ++i) {
    const testing_tools::RobotPose* robot = after[i].Robot('L', kUnum);
    if (robot == nullptr) {
      continue;
    }
    if (Fallen(*robot)) {
      firstDown = firstDown < 0 ? static_cast<int>(i) : firstDown;
      standing = 0;
    } else if (firstDown >= 0 && ++standing == kStandingUpdates) {
      up = static_cast<double>(i + 1 - kStandingUpdates) * kMonitorUpdate;
    }
  }
  ASSERT_GE(firstDown, 0) << "the robot was not lying when it was " << what;
  if (up) {
    std::printf("%s at game time %.2f; up again %.2f s after that\n", what, from.gameTime, *up);
  } else {
    std::printf("%s at game time %.2f; never up again\n", what, from.gameTime);
  }
  ASSERT_TRUE(up.has_value()) << "the robot never stood again";
  EXPECT_LE(*up, kStandWithin);
}

// One robot in play, shot at the chest with the ball until it lies.
class GettingUp : public ::testing::Test {
 protected:
  void StartAndKnockOver() {
    ASSERT_EQ(play.Start(), "");
    ASSERT_EQ(play.AddPlayer(Program("agent"), kUnum), "");
    ASSERT_TRUE(play.RunFor(2.0, std::chrono::minutes(1))) << play.Stalled();
    ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));
    for (int shot = 0; shot < kShots && !down; ++shot) {
      ASSERT_TRUE(play.RunFor(1.0, std::chrono::minutes(1))) << play.Stalled();
      const SceneState now = play.Coach().Latest();
      const testing_tools::RobotPose* robot = now.Robot('L', kUnum);
      ASSERT_NE(robot, nullptr);
      const Vec3 f = robot->forward;
      play.Coach().PlaceBall(
          {robot->torso.x + kShotFrom * f.x, robot->torso.y + kShotFrom * f.y,
           robot->torso.z + kShotAbove},
          {-kShotSpeed * f.x, -kShotSpeed * f.y, 0.0});
      down = play.RunUntil(Lying, 4.0, std::chrono::minutes(1));
    }
    ASSERT_TRUE(down.has_value()) << "the robot stayed on its feet after " << kShots << " shots";
  }

  RealPlay play;
  std::optional<SceneState> down;  // the scene in which it first lay
};

TEST_F(GettingUp, StandsAgainAfterTheServerPutItDownBesideTheField) {
  SKIP_WITHOUT_SERVER();
  ASSERT_NO_FATAL_FAILURE(StartAndKnockOver());

  const testing_tools::RobotPose lying = *down->Robot('L', kUnum);
  for (int cycle = 1; cycle <= kLiftCycles; ++cycle) {
    ASSERT_TRUE(MoveKeepingTurn(play, {lying.torso.x, lying.torso.y, kLiftHeight + 0.01 * cycle}));
    ASSERT_TRUE(play.RunFor(0.02, kStallLimit)) << play.Stalled();
  }
  const Vec3 beside{lying.torso.x, lying.torso.y < 0 ? kBesideField : -kBesideField, kDropHeight};
  ASSERT_TRUE(MoveKeepingTurn(play, beside));
  const auto dropped = play.Coach().WaitFor(
      [&](const SceneState& scene) {
        const testing_tools::RobotPose* robot = scene.Robot('L', kUnum);
        return robot != nullptr && testing_tools::GroundDistance(robot->torso, beside) < 1.0;
      },
      kStallLimit);
  ASSERT_TRUE(dropped.has_value()) << "the robot never showed beside the field";
  ExpectStandsAgain(play, *dropped, "dropped");
  ExpectCleanPlay(play);
}

TEST_F(GettingUp, StandsAgainAfterABeamTheServerIgnoredWhileItLay) {
  SKIP_WITHOUT_SERVER();
  ASSERT_NO_FATAL_FAILURE(StartAndKnockOver());
  // A goal mode sends the player to its zero pose and then to the beam; by the time it
  // beams the mode is over, so the server leaves it lying.
  ASSERT_TRUE(play.Coach().SetPlayMode("Goal_Left"));
  ASSERT_TRUE(play.RunFor(kGoalModeTime, kStallLimit)) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));
  const SceneState back = play.Coach().Latest();
  ExpectStandsAgain(play, back, "back in play");
  ExpectCleanPlay(play);
}

}  // namespace
