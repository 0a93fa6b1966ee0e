// The fly-ball kicks on the real server, driven straight from the motion library: from the
// stand pose, with the ball at the kicking foot, the kick plays to its end and the player
// then does what its decision does after a kick (all joints stopped) or goes back to the
// stand pose. Checks that every keyframe runs its full length with a well formed answer
// each cycle and the server keeps playing; prints the body's course cycle by cycle, whether
// and when the robot falls and how far the ball goes. The server caps joint speeds below
// what the swing asks for, so the kicker falls and the ball barely moves: those figures are
// printed for the record, not judged.
#include <cstdio>
#include <map>
#include <sstream>

#include "motion/keyframes_kicks.h"
#include "motion/keyframes_standup.h"
#include "tests/realserver/realserver.h"
#include "tools/motionbench.h"
#include "tools/replycheck.h"

namespace {

using testing_tools::MotionBench;
using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr double kRobotX = -5.0;  // metres: in the own half, clear of the centre circle
constexpr int kSettleCycles = 50;
constexpr int kAfterCycles = 150;  // three seconds after the kick

// The leg pitch joints in pose order (lle3, rle3, lle4, rle4, lle5, rle5), all negated by
// the executor.
constexpr Player::JointID kPitch[] = {Player::llj3, Player::rlj3, Player::llj4,
                                      Player::rlj4, Player::llj5, Player::rlj5};
constexpr int kPitchPose[] = {14, 15, 16, 17, 18, 19};

bool AllStop(Action&, std::stringstream& reply, int&) {
  reply << Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0);
  return false;
}

bool StandKeyframe(Action& action, std::stringstream& reply, int& counter, double cycles) {
  return action.ActionState(1, 0, reply, kStandPose, counter, cycles) == 0;
}

struct KickCase {
  const char* name;
  bool (Action::*kick)(std::stringstream&, int&);
  int Action::*phase;
  const std::array<KeyFrame, 8>* frames;
  double footSide;  // +1 left foot, -1 right foot
  bool standAfter;  // back to the stand pose after the kick instead of stopping
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const KickCase& c, std::ostream* out) { *out << c.name; }

struct Outcome {
  int kickCalls = 0;
  bool finished = false;                  // the kick's own call said it was done
  std::map<int, int> callsPerPhase;       // keyframe phase -> calls made in it
  std::vector<std::string> badReplies;    // call number and what was wrong
  bool aliveAfter = false;                // the server still sent cycles after the kick
  double ballTravel = 0.0;     // metres, furthest from where it was put
  double firstFallAfter = -1;  // seconds from the kick's end to the first lasting fall
  double lowestUpAfter = 1.0;  // smallest up.z in the ten cycles after the kick's end
};

Outcome PlayKick(const KickCase& c) {
  Outcome outcome;
  RealPlay play;
  EXPECT_EQ(play.Start(), "");
  MotionBench bench;
  EXPECT_TRUE(bench.Connect(play.Links().Port(), 1, "Tolvane3D"));
  EXPECT_TRUE(play.Coach().WaitFor([](const SceneState& s) { return s.Robot('L', 1) != nullptr; },
                                   kStallLimit));
  play.Coach().SetPlayMode("PlayOn");
  play.Coach().PlaceRobot('L', 1, kRobotX, 0.0, 0.4, 0.0);
  for (int i = 0; i < kSettleCycles; ++i) bench.Cycle(AllStop);
  bench.Counter() = 1;
  bench.RunToEnd([](Action& a, std::stringstream& r, int& n) { return StandKeyframe(a, r, n, 40); },
                 100);
  for (int i = 0; i < kSettleCycles; ++i) bench.Cycle(AllStop);
  const SceneState standing = play.Coach().Latest();
  const testing_tools::RobotPose* robot = standing.Robot('L', 1);
  EXPECT_TRUE(robot != nullptr && robot->up.z > 0.95) << "not upright in the stand pose";
  if (robot == nullptr) return outcome;
  const Vec3 ballAt{robot->torso.x + 0.11, robot->torso.y + c.footSide * 0.05, kBallRadius};
  play.Coach().PlaceBall(ballAt);
  for (int i = 0; i < 10; ++i) bench.Cycle(AllStop);

  std::printf("%s: stand torso (%.3f, %.3f, %.3f), ball put at (%.3f, %.3f)\n", c.name,
              robot->torso.x, robot->torso.y, robot->torso.z, ballAt.x, ballAt.y);
  std::printf(
      "call phase counter | up.z torso.z | sensed hip/knee/ankle pitch, pose sign (L R L R L R)\n");
  const long kickStart = play.Coach().Latest().updates;
  bench.Counter() = 1;
  int calls = 0;
  bool done = false;
  while (!done && calls < 300 && bench.Alive()) {
    int phaseBefore = -1;
    done = bench.Cycle([&](Action& a, std::stringstream& r, int& n) {
      phaseBefore = a.*c.phase;
      return (a.*c.kick)(r, n);
    });
    ++calls;
    ++outcome.callsPerPhase[phaseBefore];
    const std::string problem =
        bench.LastReply().empty() ? "empty" : testing_tools::CheckReply(bench.LastReply());
    if (!problem.empty()) outcome.badReplies.push_back(std::to_string(calls) + ": " + problem);
    const SceneState now = play.Coach().Latest();
    const auto* body = now.Robot('L', 1);
    std::printf("%4d %d %3d | %5.2f %5.3f |", calls, phaseBefore, bench.Counter() - 1,
                body ? body->up.z : -9.0, body ? body->torso.z : -9.0);
    for (int j = 0; j < 6; ++j) std::printf(" %7.1f", -bench.Sensed(kPitch[j]));
    std::printf("\n");
  }
  outcome.kickCalls = calls;
  outcome.finished = done;
  // At each keyframe's targets against where the joints got to, for the record.
  const long kickEnd = play.Coach().Latest().updates;
  std::printf("kick ended after %d calls; targets of the last keyframe (pose sign):", calls);
  for (int j = 0; j < 6; ++j)
    std::printf(" %7.1f", c.frames->back().pose[static_cast<std::size_t>(kPitchPose[j])]);
  std::printf("\n");
  bench.Counter() = 1;
  for (int i = 0; i < kAfterCycles; ++i) {
    if (c.standAfter) {
      bench.Cycle([&](Action& a, std::stringstream& r, int& n) {
        return n <= 20 ? StandKeyframe(a, r, n, 20) : AllStop(a, r, n);
      });
    } else {
      bench.Cycle(AllStop);
    }
    const SceneState now = play.Coach().Latest();
    const auto* body = now.Robot('L', 1);
    if (i < 10 && body) outcome.lowestUpAfter = std::min(outcome.lowestUpAfter, body->up.z);
    if (i < 30)
      std::printf("after %3d | up.z %5.2f torso.z %5.3f\n", i + 1, body ? body->up.z : -9.0,
                  body ? body->torso.z : -9.0);
  }
  outcome.aliveAfter = bench.Alive();
  const auto scenes = play.Coach().History();
  for (const SceneState& scene : ScenesSince(scenes, kickStart)) {
    if (scene.hasBall) {
      outcome.ballTravel =
          std::max(outcome.ballTravel, testing_tools::GroundDistance(scene.ball, ballAt));
    }
  }
  const auto falls = FallsOf(ScenesSince(scenes, kickEnd), 'L', 1);
  if (!falls.empty()) outcome.firstFallAfter = falls.front().start;
  std::printf(
      "%s: ball travelled %.2f m; lowest up.z in the 10 cycles after the end %.2f; first lasting "
      "fall %.2f s after the end\n",
      c.name, outcome.ballTravel, outcome.lowestUpAfter, outcome.firstFallAfter);
  return outcome;
}

class FlyBallKick : public ::testing::TestWithParam<KickCase> {};

TEST_P(FlyBallKick, PlaysEveryKeyframeForItsLengthWithWellFormedReplies) {
  SKIP_WITHOUT_SERVER();
  const KickCase& c = GetParam();
  const Outcome outcome = PlayKick(c);
  EXPECT_TRUE(outcome.finished) << "the kick never said it was done in "
                                << outcome.kickCalls << " calls";
  std::map<int, int> expected;
  int total = 0;
  for (const KeyFrame& frame : *c.frames) {
    expected[frame.phase] = static_cast<int>(frame.cycles);
    total += static_cast<int>(frame.cycles);
  }
  EXPECT_EQ(outcome.callsPerPhase, expected);
  EXPECT_EQ(outcome.kickCalls, total);
  EXPECT_TRUE(outcome.badReplies.empty()) << ::testing::PrintToString(outcome.badReplies);
  EXPECT_TRUE(outcome.aliveAfter) << "the server stopped sending cycles";
}

INSTANTIATE_TEST_SUITE_P(
    RealServer, FlyBallKick,
    ::testing::Values(KickCase{"LeftThenStop", &Action::ActionKickLeftFlyBall,
                               &Action::mKickLeftFlyBallPhase, &kKickLeftFlyBallFrames, 1.0, false},
                      KickCase{"RightThenStop", &Action::ActionKickRightFlyBall,
                               &Action::mKickRightFlyBallPhase, &kKickRightFlyBallFrames, -1.0,
                               false},
                      KickCase{"LeftThenStand", &Action::ActionKickLeftFlyBall,
                               &Action::mKickLeftFlyBallPhase, &kKickLeftFlyBallFrames, 1.0, true},
                      KickCase{"RightThenStand", &Action::ActionKickRightFlyBall,
                               &Action::mKickRightFlyBallPhase, &kKickRightFlyBallFrames, -1.0,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
