// Playing a keyframe table with the motion protocol.
#include "motion/keyframe.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motion/action.h"

namespace {

std::array<double, 22> Pose(double fill) {
  std::array<double, 22> pose;
  pose.fill(fill);
  return pose;
}

constexpr double kCycles[3] = {2.0, 1.0, 3.0};

const std::array<KeyFrame, 3> kTable{{
    {0, 1, kCycles[0], Pose(10.0)},
    {1, 2, kCycles[1], Pose(-20.0)},
    {2, 0, kCycles[2], Pose(30.0)},
}};

struct Call {
  int phaseBefore;
  bool finished;
  std::string text;
};

class RunKeyFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { Action::SetChange(true); }
  void TearDown() override { Action::SetChange(true); }

  // One motion call as the decision driver makes it: the counter goes up after every call.
  Call Step() {
    std::stringstream reply;
    Call call{phase, false, ""};
    call.finished = action.RunKeyFrames(kTable, phase, reply, counter);
    call.text = reply.str();
    ++counter;
    return call;
  }

  Action action;
  int phase = 0;
  int counter = 0;
};

TEST_F(RunKeyFramesTest, PlaysTheRowsInPhaseOrderAndFinishesOnTheLastCall) {
  std::vector<Call> calls;
  for (int i = 0; i < 20; ++i) {
    calls.push_back(Step());
    if (calls.back().finished) break;
  }
  // Row 0 starts with counter 0 and ends on counter 2; row 1 is one call; row 2 runs with
  // counters 1 to 3.
  const std::vector<int> expectedPhases = {0, 0, 0, 1, 2, 2, 2};
  ASSERT_EQ(calls.size(), expectedPhases.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].phaseBefore, expectedPhases[i]) << "call " << i;
    EXPECT_EQ(calls[i].finished, i + 1 == calls.size()) << "call " << i;
    EXPECT_FALSE(calls[i].text.empty()) << "call " << i;
  }
  EXPECT_EQ(phase, 0);
  EXPECT_EQ(counter, 1);  // reset at the end, then the caller's increment
  EXPECT_TRUE(Action::GetChange());
  // The one-cycle row sends its own message; row 2 sends one message through its end.
  EXPECT_NE(calls[3].text, calls[2].text);
  EXPECT_EQ(calls[4].text, calls[6].text);
  EXPECT_NE(calls[4].text, calls[3].text);
}

TEST_F(RunKeyFramesTest, MatchesDirectKeyframeCalls) {
  std::vector<Call> played;
  for (int i = 0; i < 7; ++i) played.push_back(Step());

  // The same seven calls made straight to the executor by a fresh action.
  Action::SetChange(true);
  Action direct;
  int directPhase = 0;
  int directCounter = 0;
  for (int i = 0; i < 7; ++i) {
    std::stringstream expected;
    const KeyFrame& row = kTable[directPhase];
    directPhase = direct.ActionState(row.phase, row.nextPhase, expected, row.pose, directCounter,
                                     row.cycles);
    ++directCounter;
    EXPECT_EQ(played[i].text, expected.str()) << "call " << i;
  }
  EXPECT_EQ(phase, directPhase);
  EXPECT_EQ(counter, directCounter);
}

TEST_F(RunKeyFramesTest, ResumesAtTheStoredPhase) {
  while (phase != 2) Step();  // left part-way, at the start of row 2
  const int stored = phase;
  // Other work in between; the counter is the decision's, restarted at 1.
  counter = 1;
  std::vector<Call> calls;
  do {
    calls.push_back(Step());
  } while (!calls.back().finished && calls.size() < 10);
  EXPECT_EQ(stored, 2);
  ASSERT_EQ(calls.size(), 3u);
  for (const Call& call : calls) EXPECT_EQ(call.phaseBefore, 2);
  EXPECT_TRUE(calls.back().finished);
  EXPECT_EQ(phase, 0);
}

TEST_F(RunKeyFramesTest, UnknownPhaseWritesNothing) {
  for (int unknown : {3, -1, 42}) {
    phase = unknown;
    counter = 5;
    action.mCounter = 0;
    std::stringstream reply;
    EXPECT_FALSE(action.RunKeyFrames(kTable, phase, reply, counter));
    EXPECT_EQ(reply.str(), "");
    EXPECT_EQ(phase, unknown);
    EXPECT_EQ(counter, 5);
  }
  std::stringstream reply;
  phase = 0;
  EXPECT_FALSE(action.RunKeyFrames({}, phase, reply, counter));
  EXPECT_EQ(reply.str(), "");
}

}  // namespace
