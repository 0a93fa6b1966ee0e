// A match against the real server: two teams of eleven full-build players (the second the
// same program, its team renamed on the way to the server) play two minutes of game time.
// No player ends or sends a message the server rejects, each player's memory stays flat,
// the ball leaves the centre circle, and every robot that falls gets up again (see
// JudgeTimeDown for the rules).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;

constexpr double kGameTime = 120.0;       // seconds of game time
constexpr double kBaselineTime = 10.0;    // seconds of game time: memory is measured from here
constexpr long kMemoryGrowthKiB = 4096;   // allowed growth of resident memory after that
constexpr double kCentreCircle = 2.0;     // metres, the server's centre circle radius
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in its quarantine (hundreds of megabytes), so
// resident size grows whether or not the player leaks: the normal build measures it.
constexpr bool kMemoryTellsLeaks = false;
#else
constexpr bool kMemoryTellsLeaks = true;
#endif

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
  ASSERT_EQ(play.Coach().Latest().robots.size(), 22u);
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
  const testing_tools::TimeDown down = testing_tools::JudgeTimeDown(played);
  for (const std::string& note : down.notes) {
    std::printf("%s\n", note.c_str());
  }
  const double playerMinutes = 22.0 * static_cast<double>(played.size()) * kMonitorUpdate / 60.0;
  std::printf("%d falls (%.3f per player-minute), longest down %.1f s (lying %.1f s), %d down "
              "more than 10 s, %d tangles of 20 s or more, longest still %.1f s\n",
              down.falls, down.falls / playerMinutes, down.longestDown, down.longestLying,
              down.downLong, down.tangles, down.longestStill);
  for (const std::string& fault : down.faults) {
    ADD_FAILURE() << fault;
  }
  for (const testing_tools::RelayLink& link : play.Links().Links()) {
    EXPECT_EQ(link.timedOutCycles, 0) << link.team << " " << link.unum;
  }
  ExpectCleanPlay(play);
}

}  // namespace
