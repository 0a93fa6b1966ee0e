// A match against the real server: two teams of eleven full-build players (the second the
// same program, its team renamed on the way to the server) play two minutes of game time.
// No player ends or sends a message the server rejects, each player's memory stays flat,
// the ball leaves the centre circle, and no robot of either team stays down for 20 s (the
// server's rule moves a robot that lies 15 s off the field, where nothing else would
// get it up).
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;

constexpr double kGameTime = 120.0;       // seconds of game time
constexpr double kBaselineTime = 10.0;    // seconds of game time: memory is measured from here
constexpr long kMemoryGrowthKiB = 4096;   // allowed growth of resident memory after that
constexpr double kCentreCircle = 2.0;     // metres, the server's centre circle radius
constexpr double kLongestDown = 20.0;     // seconds of game time a robot may lie at a stretch
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in its quarantine (hundreds of megabytes), so
// resident size grows whether or not the player leaks: the normal build measures it.
constexpr bool kMemoryTellsLeaks = false;
#else
constexpr bool kMemoryTellsLeaks = true;
#endif

// Where a robot lay too long, once a second: enough to tell a goal post, a robot lying on
// it or a stand-up that keeps failing in the open apart.
void PrintWhereItLay(const std::vector<SceneState>& scenes, char side, int unum,
                     const Fall& fall) {
  const auto first = static_cast<std::size_t>(fall.start / kMonitorUpdate + 0.5);
  const auto last =
      std::min(scenes.size(), static_cast<std::size_t>(fall.end / kMonitorUpdate + 1.5));
  for (std::size_t i = first; i < last; i += 25) {
    const testing_tools::RobotPose* robot = scenes[i].Robot(side, unum);
    if (robot == nullptr) continue;
    double nearest = 1e9;
    for (const testing_tools::RobotPose& other : scenes[i].robots) {
      if (&other != robot) {
        nearest = std::min(nearest, testing_tools::GroundDistance(other.torso, robot->torso));
      }
    }
    std::printf("  %c%d at %.1f s: torso (%.2f, %.2f, %.2f), forward z %.2f, up z %.2f, "
                "nearest robot %.2f m\n",
                side, unum, scenes[i].gameTime, robot->torso.x, robot->torso.y, robot->torso.z,
                robot->forward.z, robot->up.z, nearest);
  }
}

TEST(Match, TwoTeamsOfElevenPlayTwoMinutes) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  testing_tools::SimServerOptions options;
  options.oneType = true;
  ASSERT_EQ(play.Start(options), "");
  for (const char* team : {"", "Vanotl3D"}) {
    play.Links().RenameTeam(team);
    for (int unum = 1; unum <= 11; ++unum) {
      ASSERT_EQ(play.AddPlayer(Program("agent"), unum), "");
    }
  }
  ASSERT_TRUE(play.Coach().WaitFor(
      [](const SceneState& scene) { return scene.robots.size() == 22; }, kStallLimit));
  EXPECT_EQ(play.Coach().Latest().teamLeft, BASIC::TeamName);
  EXPECT_EQ(play.Coach().Latest().teamRight, "Vanotl3D");
  ASSERT_TRUE(play.RunFor(2.0, std::chrono::minutes(2))) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("KickOff_Left"));
  const long from = play.Coach().Latest().updates;

  const auto reached = [](double time) {
    return [time](const SceneState& scene) { return scene.gameTime >= time; };
  };
  ASSERT_TRUE(play.RunUntil(reached(kBaselineTime), 60.0, std::chrono::minutes(10)))
      << play.Stalled();
  std::map<pid_t, long> baseline;
  for (auto& player : play.Players()) {
    baseline[player.process->Pid()] = testing_tools::ResidentKiB(player.process->Pid());
  }
  ASSERT_TRUE(play.RunUntil(reached(kGameTime), 300.0, std::chrono::minutes(25)))
      << play.Stalled();

  for (auto& player : play.Players()) {
    const pid_t pid = player.process->Pid();
    const long now = testing_tools::ResidentKiB(pid);
    std::printf("player %d (pid %d): resident %ld KiB after %.0f s of game, %ld KiB at the end\n",
                player.unum, static_cast<int>(pid), baseline[pid], kBaselineTime, now);
    if (kMemoryTellsLeaks) {
      EXPECT_LE(now - baseline[pid], kMemoryGrowthKiB) << "number " << player.unum;
    }
  }
  double furthest = 0.0;
  for (const SceneState& scene : ScenesSince(play.Coach().History(), from)) {
    furthest = std::max(furthest, testing_tools::GroundDistance(scene.ball, {}));
  }
  const SceneState last = play.Coach().Latest();
  std::printf("game time %.1f, play mode %s, score %d:%d, ball at most %.2f m from the centre\n",
              last.gameTime, last.playMode.c_str(), last.scoreLeft, last.scoreRight, furthest);
  EXPECT_GT(furthest, kCentreCircle);
  const std::vector<SceneState> played = ScenesSince(play.Coach().History(), from);
  int falls = 0;
  int downLong = 0;
  double longest = 0.0;
  for (const char side : {'L', 'R'}) {
    for (int unum = 1; unum <= 11; ++unum) {
      for (const Fall& fall : FallsOf(played, side, unum)) {
        const double down = fall.end - fall.start;
        ++falls;
        longest = std::max(longest, down);
        downLong += down > 10.0 ? 1 : 0;
        EXPECT_LT(down, kLongestDown) << side << unum << " lay from " << fall.start << " s"
                                      << (fall.recovered ? "" : " to the end");
        if (down >= kLongestDown) PrintWhereItLay(played, side, unum, fall);
      }
    }
  }
  const double playerMinutes = 22.0 * static_cast<double>(played.size()) * kMonitorUpdate / 60.0;
  std::printf("%d falls (%.3f per player-minute), longest down %.1f s, %d down more than 10 s\n",
              falls, falls / playerMinutes, longest, downLong);
  for (const testing_tools::RelayLink& link : play.Links().Links()) {
    EXPECT_EQ(link.timedOutCycles, 0) << link.team << " " << link.unum;
  }
  ExpectCleanPlay(play);
}

}  // namespace
