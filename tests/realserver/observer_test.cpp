// The still observer against the real server: its vision of another robot's head agrees
// with the monitor, so either can judge where a robot really is.
#include <cstdio>

#include "tests/realserver/realserver.h"
#include "tools/observer.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;

TEST(Observer, VisionAgreesWithTheMonitor) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  ASSERT_EQ(play.Start(), "");
  testing_tools::Observer observer;
  ASSERT_TRUE(observer.Start(play.Links().Port(), 1, "Observer"));
  testing_tools::Observer seen;
  ASSERT_TRUE(seen.Start(play.Links().Port(), 2, "Observer"));
  // Both in their own half and outside the centre circle, where the server leaves robots
  // before kick-off.
  struct Place { int unum; double x, y, heading; };
  const Place places[] = {{1, -10.0, 0.0, 0.0}, {2, -6.0, 1.5, 90.0}};
  for (const Place& p : places) {
    ASSERT_TRUE(play.Coach().WaitFor(
        [&](const SceneState& scene) { return scene.Robot('L', p.unum) != nullptr; },
        kStallLimit));
    ASSERT_TRUE(play.Coach().PlaceRobot('L', p.unum, p.x, p.y, 0.4, p.heading));
  }
  ASSERT_TRUE(play.RunFor(2.0, std::chrono::minutes(2))) << play.Stalled();
  const SceneState scene = play.Coach().Latest();
  const testing_tools::RobotPose* eye = scene.Robot('L', 1);
  const testing_tools::RobotPose* target = scene.Robot('L', 2);
  ASSERT_NE(eye, nullptr);
  ASSERT_NE(target, nullptr);
  const auto heads = observer.Heads();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].unum, 2);
  const testing_tools::Vec3 where = SightingToGlobal(*eye, heads[0]);
  std::printf("seen at (%.3f, %.3f, %.3f), monitor head at (%.3f, %.3f, %.3f)\n", where.x,
              where.y, where.z, target->head.x, target->head.y, target->head.z);
  EXPECT_LT(testing_tools::Distance(where, target->head), 0.2);
}

}  // namespace
