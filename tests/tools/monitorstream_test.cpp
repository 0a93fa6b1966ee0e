// Following the monitor stream's scene graph, on messages recorded from the real server.
#include "tools/monitorstream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/fixtures.h"

namespace {

using testing_tools::MonitorStream;
using testing_tools::ReadTraffic;
using testing_tools::SceneState;

// Reads the named recording from the monitor directory. An empty result is flagged here but still
// returned, so a missing recording fails at this check instead of passing with nothing fed.
std::vector<std::string> Recorded(const std::string& name) {
  std::vector<std::string> lines = ReadTraffic("../monitor/" + name);
  EXPECT_FALSE(lines.empty()) << name;
  return lines;
}

// Feeds every message; all of them must be taken in.
MonitorStream Follow(const std::vector<std::string>& messages) {
  MonitorStream stream;
  // Feeding goes on past a refused message, which is reported by its index. The returned stream
  // holds whatever scene the accepted messages built.
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_TRUE(stream.Feed(messages[i])) << "message " << i;
  }
  return stream;
}

TEST(MonitorStream, TheEmptyFieldHasNoRobotsAndABallAtTheCentre) {
  const MonitorStream stream = Follow(Recorded("empty-field.log"));
  const SceneState& scene = stream.Scene();
  EXPECT_TRUE(scene.robots.empty());
  ASSERT_TRUE(scene.hasBall);
  EXPECT_NEAR(scene.ball.x, 0.0, 1e-6);
  EXPECT_NEAR(scene.ball.y, 0.0, 1e-6);
  EXPECT_NEAR(scene.ball.z, 0.042, 0.005);  // resting on the ground: its radius
  EXPECT_EQ(scene.playMode, "BeforeKickOff");
  EXPECT_EQ(scene.fullTrees, 1);
  EXPECT_EQ(scene.updates, 2);
}

TEST(MonitorStream, FindsEachRobotBySideAndNumberWithTheTeamsOfTheHeader) {
  const std::vector<std::string> messages = Recorded("two-robots.log");
  MonitorStream stream;
  // Only the first message is fed here. It must be a full tree, since an update is refused before
  // one (see the last test), so robots and team names come from it alone.
  ASSERT_TRUE(stream.Feed(messages.front()));
  const SceneState& scene = stream.Scene();
  ASSERT_EQ(scene.robots.size(), 2u);
  EXPECT_NE(scene.Robot('L', 7), nullptr);
  EXPECT_NE(scene.Robot('R', 3), nullptr);
  // The lookup needs both side and number: 3 exists only on the right, so asking for left 3 gives
  // null.
  EXPECT_EQ(scene.Robot('L', 3), nullptr);
  EXPECT_EQ(scene.teamLeft, "Tolvane3D");
  EXPECT_EQ(scene.teamRight, "Other");
  for (const auto& robot : scene.robots) {
    // Still clients stand where the server put them, upright, head above torso.
    EXPECT_GT(robot.up.z, 0.99);
    ASSERT_TRUE(robot.hasHead);
    EXPECT_NEAR(robot.head.x, robot.torso.x, 0.05);
    EXPECT_GT(robot.head.z, robot.torso.z);
  }
}

TEST(MonitorStream, PartialUpdatesMoveTheRobotTheTrainerPlacedAndRollTheBall) {
  // With the whole recording fed, the later partial updates move L7 and the ball. fullTrees
  // staying at 1 shows that they were applied to the first tree and did not replace it.
  const MonitorStream stream = Follow(Recorded("two-robots.log"));
  const SceneState& scene = stream.Scene();
  const testing_tools::RobotPose* placed = scene.Robot('L', 7);
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(placed->torso.x, -3.5, 0.01);
  EXPECT_NEAR(placed->torso.y, 0.5, 0.01);
  // Placed facing +x, upright.
  EXPECT_NEAR(placed->forward.x, 1.0, 0.01);
  EXPECT_NEAR(placed->up.z, 1.0, 0.01);
  // Put at the centre rolling at (1, 0.5) m/s: ahead along that line a moment later.
  ASSERT_TRUE(scene.hasBall);
  EXPECT_GT(scene.ball.x, 0.1);
  // A ball rolling from the centre along (1, 0.5) keeps y at half of x: at x 0.2 it is at y 0.1.
  EXPECT_NEAR(scene.ball.y / scene.ball.x, 0.5, 0.05);
  EXPECT_EQ(scene.playMode, "PlayOn");
  EXPECT_NEAR(scene.gameTime, 0.48, 1e-9);
  EXPECT_EQ(scene.fullTrees, 1);
}

TEST(MonitorStream, RefusesWhatItCannotFollowAndKeepsTheSceneItHad) {
  const std::vector<std::string> messages = Recorded("two-robots.log");
  struct Case {
    const char* name;
    std::string message;
  };
  const std::string update = messages.back();
  const Case cases[] = {
      {"cut short", messages.front().substr(0, messages.front().size() / 2)},
      {"stray closing bracket", update + ")"},
      {"update with a node too few", [&] {
         std::string fewer = update;
         // Dropping one "(nd)" leaves the update with one node fewer than the tree it is meant to
         // update.
         fewer.erase(fewer.find("(nd)"), 4);
         return fewer;
       }()},
      {"neither a tree nor an update", "((time 1))(XYZ 0 1)((nd))"},
  };
  MonitorStream stream;
  EXPECT_FALSE(stream.Feed(update)) << "an update before any full tree";
  ASSERT_TRUE(stream.Feed(messages.front()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is copied, so each comparison is against the scene as it stood before the refused
    // message.
    const SceneState before = stream.Scene();
    EXPECT_FALSE(stream.Feed(c.message));
    EXPECT_EQ(stream.Scene().updates, before.updates);
    // L7 comes from the first message, so this lookup is never null here.
    EXPECT_EQ(stream.Scene().Robot('L', 7)->torso.x, before.Robot('L', 7)->torso.x);
  }
  // After every refusal, the good update is still taken in.
  EXPECT_TRUE(stream.Feed(update));
}

}  // namespace
