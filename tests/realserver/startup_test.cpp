// Start-up against the real server: a full-build team of three before kick-off beams each
// player to its kick-off place, where it stands for a minute; a still observer's vision of
// their heads agrees with the monitor. A player that connects long after the server started
// shows in the scenes the trainer reads as soon as the simulation has run on with it.
#include <cstdio>
#include <thread>

#include "tests/realserver/realserver.h"
#include "tools/observer.h"

namespace {

using testing_tools::GroundDistance;
using testing_tools::RealPlay;
using testing_tools::SceneState;

constexpr int kTeam[] = {1, 7, 9};
// The server puts a beamed robot up to 0.05 m from where it asked to go; what it does next
// may move its feet a little.
constexpr double kPlaceTolerance = 0.3;  // metres
constexpr double kMinute = 60.0;         // seconds of simulation

TEST(StartUp, ThreePlayersBeamToTheirKickOffPlacesAndStand) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  ASSERT_EQ(play.Start(), "");
  for (const int unum : kTeam) {
    ASSERT_EQ(play.AddPlayer(Program("agent"), unum), "");
  }
  // The observer stands on the other side of the centre line, facing the team.
  testing_tools::Observer observer;
  ASSERT_TRUE(observer.Start(play.Links().Port(), 11, "Observer"));
  ASSERT_TRUE(play.Coach().WaitFor(
      [](const SceneState& scene) { return scene.Robot('R', 11) != nullptr; },
      kStallLimit));
  ASSERT_TRUE(play.Coach().PlaceRobot('R', 11, 6.0, 1.0, 0.4, 180.0));
  const long from = play.Coach().Latest().updates;

  ASSERT_TRUE(play.RunFor(kMinute, std::chrono::minutes(10))) << play.Stalled();

  const std::vector<SceneState> scenes = ScenesSince(play.Coach().History(), from);
  ASSERT_FALSE(scenes.empty());
  const SceneState& last = scenes.back();
  for (const int unum : kTeam) {
    SCOPED_TRACE("number " + std::to_string(unum));
    const testing_tools::RobotPose* robot = last.Robot('L', unum);
    ASSERT_NE(robot, nullptr);
    const testing_tools::Vec3 place = KickOffPlace(unum);
    const double off = GroundDistance(robot->torso, place);
    std::printf("number %d at (%.2f, %.2f), %.2f m from its place (%.2f, %.2f), up.z %.2f\n",
                unum, robot->torso.x, robot->torso.y, off, place.x, place.y, robot->up.z);
    EXPECT_LT(off, kPlaceTolerance);
    const auto falls = FallsOf(scenes, 'L', unum);
    EXPECT_TRUE(falls.empty()) << falls.size() << " falls, the first " << falls.front().start
                               << " s into the minute";
  }
  ExpectCleanPlay(play);
}

// Until a player connects the server runs flat out and floods the monitor stream; a
// trainer slower than the flood (the sanitizer build's) is still reading scenes from before
// the player came while the game goes on.
TEST(StartUp, APlayerThatConnectsLateShowsInTheLatestScene) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  ASSERT_EQ(play.Start(), "");
  std::this_thread::sleep_for(std::chrono::seconds(5));
  ASSERT_EQ(play.AddPlayer(Program("agent"), 9), "");
  ASSERT_TRUE(play.RunFor(1.0, kStallLimit)) << play.Stalled();
  const SceneState latest = play.Coach().Latest();
  EXPECT_NE(latest.Robot('L', 9), nullptr)
      << "the latest of " << latest.updates << " scenes is from game time " << latest.gameTime
      << ", with " << latest.robots.size() << " robots";
}

}  // namespace
