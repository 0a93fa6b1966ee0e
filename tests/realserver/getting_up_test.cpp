// Robots knocked over by a fast ball that must stand again within 10 s:
// - one put down the way the server's rule for robots on the ground does it: lifted into
//   the air while it lies and dropped lying beside the field. The lift cuts its first
//   stand-up short and the drop is a jump of its position, so it gets up from a failed
//   stand-up with a re-localisation pending;
// - one that beams while it lies in a mode in which the server ignores beams (a goal mode
//   that ended before the beam), so the orientation it keeps from the gyro says upright
//   while it lies.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr int kUnum = 7;
// The shot at the chest. The server finds contacts only where the bodies are at the start of
// each 20 ms physics step, so a fast ball strikes nothing but what it already touches where
// the trainer puts it, and passes through everything else. The torso is a box 0.1 m deep
// (its front face 0.05 m ahead of its centre) and the ball's radius is 0.042 m, so the ball
// goes 3 cm into the chest. The ball is placed while the simulation is held and lands at
// the start of the next cycle that reads the trainer. That cycle comes right after the
// scene the shot is worked out from or right after the one following it, so the robot has
// moved on for at most two cycles (0.04 s) meanwhile. In play a walking robot's torso went
// at most 2.8 cm forward, 0.9 cm back and 2.3 cm sideways in 0.04 s; the ball still
// touches a robot that has walked 3 cm back or 5 cm forward, and its centre stays nearer
// the front face than the top one.
constexpr double kShotFrom = 0.06;      // metres ahead of the torso centre, along its heading
constexpr double kShotAbove = 0.04;     // metres above the torso centre
// The ball bounces off the chest with about 0.7 of its speed. A robot at its kick-off place
// stayed on its feet after three shots in eight at 30 m/s and one in eight at 40 m/s; at
// 50 m/s it lay on its back within 0.9 s, at 80 m/s within 0.6 s, in 16 tries of each.
constexpr double kShotSpeed = 80.0;     // m/s, level, at the chest
// It bounces back the way the robot faces, level it would fly into that goal, and a goal
// mode lets the player beam, which stands it up again. Rising, it clears the 0.8 m
// crossbar: rubbing on the chest takes two thirds of the rise, and from the kick-off place
// it still crosses the goal line 2 m up.
constexpr double kShotRise = 20.0;      // m/s upwards
// The first shot comes a second into play. Before kick-off the player keeps going to its
// zero pose and beaming; in play it finishes that beam (within 0.46 s), holds its stance
// and sets off for the ball at 0.9 s. Knocked over before that beam, it would reset its
// orientation to upright while it lies. Knocked over holding its stance, it starts a
// stand-up as that ends, and a goal mode then cuts its zero pose short: the beam came 0.28
// to 0.44 s after the goal instead of 0.44 s, closer to the goal mode's own length (0.1 s)
// than the beam test can afford. At 1 s it is just starting to walk. Aimed from a held
// simulation, the first shot knocked it over in each of 120 runs of the two tests, half of
// them in the sanitizer build and half beside eight busy loops; aimed from scenes the
// trainer read late, 6 first shots in 72 missed. A robot in full walk stayed on its feet
// after one shot in twelve, so more shots may follow.
constexpr double kFirstShotAt = 1.0;    // seconds of game time
constexpr double kShotInterval = 1.0;   // seconds of game time from one shot's end to the next
// Seconds: how far the newest scene may lie behind a held cycle's game time, counted on
// the server clock from the cycle held for the PlayOn. The monitor shows every other
// cycle, and the newest scene showed that time or 0.02 or 0.04 s less.
constexpr double kLatestScene = 0.04 + testing_tools::Relay::kClockTolerance;
constexpr double kStruck = 1.0;         // metres the shot ball has gone, see below
constexpr int kShots = 5;               // shots before the test gives up knocking it over
constexpr double kLyingCheck = 0.1;     // seconds between looks whether it lies
constexpr int kLyingChecks = 40;        // looks after each shot
// The server's rule for robots on the ground lifts one to this height, raises it by kLiftRise
// every cycle for kLiftCycles cycles (0.5 s) and then drops it beside the field. The lift
// here moves it once in each monitor step of two cycles, by two cycles' rise, for as many
// steps as cover that time.
constexpr int kLiftCycles = 25;
constexpr double kLiftHeight = 1.0;     // metres
constexpr double kLiftRise = 0.01;      // metres every cycle
constexpr int kLiftMoves = (kLiftCycles + 1) / 2;
constexpr double kBesideField = 10.5;   // metres from the centre line: half the width + 0.5
constexpr double kDropHeight = 0.4;     // metres, the robot radius the server drops it from
constexpr double kStandWithin = 10.0;   // seconds of game time
constexpr double kGoalModeTime = 0.1;   // seconds: ends before the zero pose leads to the beam
constexpr double kZeroPoseTime = 0.44;  // seconds from the goal mode to the beam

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

// One robot in play, shot at the chest with the ball until it lies on its back.
class GettingUp : public ::testing::Test {
 protected:
  void StartAndKnockOver() {
    ASSERT_EQ(play.Start(), "");
    ASSERT_EQ(play.AddPlayer(Program("agent"), kUnum), "");
    ASSERT_TRUE(play.RunFor(2.0, std::chrono::minutes(1))) << play.Stalled();
    // Each shot is aimed from a held simulation: the robot stands still while the trainer
    // catches up with the scene it is in and the ball is placed, which then lands in the
    // next cycle or the one after. The PlayOn, too, takes effect in one of those, and the
    // game clock counts from it (see kLatestScene).
    ASSERT_TRUE(play.RunForAndHold(0.0, kStallLimit)) << play.Stalled();
    playOn = play.HeldAt();
    ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));
    int shot = 0;
    for (; shot < kShots && !down; ++shot) {
      ASSERT_NO_FATAL_FAILURE(HoldAndCatchUp(shot == 0 ? kFirstShotAt : kShotInterval));
      const testing_tools::RobotPose* robot = held.Robot('L', kUnum);
      ASSERT_NE(robot, nullptr);
      // The heading in the ground plane, so that a torso leaning in its step does not put
      // the ball short of the chest or above it.
      const double level = std::max(std::hypot(robot->forward.x, robot->forward.y), 1e-6);
      const Vec3 f{robot->forward.x / level, robot->forward.y / level, 0.0};
      const Vec3 at{robot->torso.x + kShotFrom * f.x, robot->torso.y + kShotFrom * f.y,
                    robot->torso.z + kShotAbove};
      ASSERT_TRUE(play.Coach().PlaceBall(at, {-kShotSpeed * f.x, -kShotSpeed * f.y, kShotRise}));
      play.Release();
      // Once it has struck (or missed), the ball goes back to rest on the centre spot long
      // before it can leave the field, so the game stays in play rather than turning into a
      // free kick for the other team. The shot ball is over 2 m away in the first scene
      // that shows it; one that the player pushes along cannot have gone 1 m.
      const auto struck = play.Coach().WaitFor(
          [&](const SceneState& scene) {
            return testing_tools::Distance(scene.ball, held.ball) > kStruck &&
                   testing_tools::Distance(scene.ball, at) > kStruck;
          },
          kStallLimit);
      ASSERT_TRUE(struck.has_value()) << "the ball never left where it was put";
      ASSERT_TRUE(play.Coach().PlaceBall({0.0, 0.0, kBallRadius}));
      // Judged from held scenes too: a trainer behind the server would see the robot lying
      // when it is already getting up.
      for (int check = 0; check < kLyingChecks && !down; ++check) {
        ASSERT_NO_FATAL_FAILURE(HoldAndCatchUp(kLyingCheck));
        if (Lying(held)) down = held;
      }
    }
    ASSERT_TRUE(down.has_value()) << "the robot stayed on its feet after " << kShots
                                  << " shots at its chest";
    std::printf("knocked over by shot %d; lying at game time %.2f\n", shot, down->gameTime);
  }

  // Runs for this many seconds and holds the simulation there until the trainer shows the
  // scene it stands in, which becomes `held`. The simulation stays held.
  void HoldAndCatchUp(double seconds) {
    ASSERT_TRUE(play.RunForAndHold(seconds, kStallLimit)) << play.Stalled();
    const double gameTime = play.HeldAt() - playOn;
    const auto caughtUp = play.Coach().WaitFor(
        [&](const SceneState& scene) { return scene.gameTime >= gameTime - kLatestScene; },
        kStallLimit);
    ASSERT_TRUE(caughtUp.has_value()) << "the trainer never showed game time " << gameTime;
    // A scene still on its way would be newer: nothing more comes while the simulation is
    // held, so the stream is read until it has been quiet for a while.
    held = *caughtUp;
    while (true) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const SceneState latest = play.Coach().Latest();
      if (latest.updates == held.updates) break;
      held = latest;
    }
  }

  RealPlay play;
  double playOn = 0.0;             // server time of the cycle held to start play
  SceneState held;                 // the scene of the latest hold
  // The first held scene that showed it lying; the simulation is still held there when
  // StartAndKnockOver returns.
  std::optional<SceneState> down;
};

TEST_F(GettingUp, StandsAgainAfterTheServerPutItDownBesideTheField) {
  SKIP_WITHOUT_SERVER();
  ASSERT_NO_FATAL_FAILURE(StartAndKnockOver());

  // Each move is sent while the simulation is held, so that the robot is lifted and
  // dropped turned as it lies, whatever the pace of the trainer. A move keeps the robot
  // turned as it is when the move takes effect: a lift that began two seconds after the
  // robot lay found it on its feet again, and dropped it standing. The server reads the
  // trainer every other cycle, so the simulation goes on a monitor step between two moves:
  // one move a cycle would be read in pairs, the first of each overwritten.
  const testing_tools::RobotPose lying = *down->Robot('L', kUnum);
  const Vec3 beside{lying.torso.x, lying.torso.y < 0 ? kBesideField : -kBesideField, kDropHeight};
  const long liftFrom = play.Coach().Latest().updates;
  for (int move = 1; move <= kLiftMoves + 1; ++move) {
    const Vec3 to = move <= kLiftMoves
                        ? Vec3{lying.torso.x, lying.torso.y, kLiftHeight + 2 * kLiftRise * move}
                        : beside;
    ASSERT_TRUE(MoveKeepingTurn(play, to));
    ASSERT_TRUE(play.RunForAndHold(kMonitorUpdate, kStallLimit)) << play.Stalled();
  }
  play.Release();
  const auto dropped = play.Coach().WaitFor(
      [&](const SceneState& scene) {
        const testing_tools::RobotPose* robot = scene.Robot('L', kUnum);
        return robot != nullptr && testing_tools::GroundDistance(robot->torso, beside) < 1.0;
      },
      kStallLimit);
  ASSERT_TRUE(dropped.has_value()) << "the robot never showed beside the field";
  // Every move shows in a scene of its own, each the same short fall below its height: a
  // move overwritten by the next leaves a step of 4 cm, a monitor step without one a drop.
  std::vector<double> heights;
  for (const SceneState& scene : ScenesSince(play.Coach().History(), liftFrom)) {
    const testing_tools::RobotPose* robot = scene.Robot('L', kUnum);
    if (scene.updates >= dropped->updates) break;
    if (robot != nullptr && robot->torso.z > kLiftHeight - 0.1) heights.push_back(robot->torso.z);
  }
  EXPECT_EQ(heights.size(), static_cast<std::size_t>(kLiftMoves));
  for (std::size_t i = 1; i < heights.size(); ++i) {
    EXPECT_NEAR(heights[i] - heights[i - 1], 2 * kLiftRise, 0.005) << "scene " << i;
  }
  ExpectStandsAgain(play, *dropped, "dropped");
  ExpectCleanPlay(play);
}

TEST_F(GettingUp, StandsAgainAfterABeamTheServerIgnoredWhileItLay) {
  SKIP_WITHOUT_SERVER();
  ASSERT_NO_FATAL_FAILURE(StartAndKnockOver());
  // A goal mode sends the player to its zero pose and then, 0.44 s later, to the beam; by
  // then the mode must be over, so that the server leaves it lying. A trainer command
  // takes effect whenever the server reads it, which in the sanitizer build on a busy
  // machine made the goal mode last up to 1.7 s, so the simulation is held while each
  // change of mode is sent.
  ASSERT_TRUE(play.RunForAndHold(0.0, kStallLimit)) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("Goal_Left"));
  ASSERT_TRUE(play.RunForAndHold(kGoalModeTime, kStallLimit)) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));
  play.Release();
  const SceneState back = play.Coach().Latest();
  ExpectStandsAgain(play, back, "back in play");
  const std::vector<SceneState> scenes = ScenesSince(play.Coach().History(), down->updates);
  const auto goalScenes = std::count_if(scenes.begin(), scenes.end(), [](const SceneState& scene) {
    return scene.playMode == "Goal_Left";
  });
  const double goalMode = static_cast<double>(goalScenes) * kMonitorUpdate;
  std::printf("the goal mode lasted %.2f s\n", goalMode);
  EXPECT_LT(goalMode, kZeroPoseTime) << "the beam came in the goal mode, and stood it up";
  ExpectCleanPlay(play);
}

}  // namespace
