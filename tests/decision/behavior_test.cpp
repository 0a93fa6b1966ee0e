// The decision driver's reply of each cycle: the init command, the rules that run before
// the state step, and the beam and say commands.
#include "decision/behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "link/msgparse.h"
#include "tests/decision/decision_state.h"
#include "tests/decision/replies.h"
#include "tools/fixtures.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The say command that the reply ends with; empty when there is none.
std::string SayOf(const std::string& reply) {
  const std::size_t at = reply.find("(say ");
  return at == std::string::npos ? std::string() : reply.substr(at);
}

TEST(BehaviorInit, FirstReplyIsTheInitCommandAlone) {
  struct Case {
    const char* unum;
    const char* init;
  };
  const Case cases[] = {
      {"0", "(init (unum 0)(teamname Tolvane3D))"},
      {"7", "(init (unum 7)(teamname Tolvane3D))"},
      {"11", "(init (unum 11)(teamname Tolvane3D))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unum);
    ResetDecisionState();
    // A cycle in number 3's say slot, during play, right after a position jump.
    BASIC::Unum = "3";
    MyTime::totalTime = 0.08f;
    WorldModel world;
    world.mPlayMode = "PlayOn";
    Player player(c.unum);
    player.mTorseLocation = FlagLocation{2.0f, 0.0f, 0.0f};
    Behavior::mState = 30;
    Behavior behavior(c.unum);
    EXPECT_EQ(Behavior::mState, 12);
    EXPECT_NE(behavior.mAction, nullptr);
    EXPECT_FALSE(behavior.mInitSent);
    EXPECT_EQ(behavior.mStandCycles, 20);
    EXPECT_EQ(behavior.Think("(time (now 0.08))", player, world), c.init);
    EXPECT_TRUE(behavior.mInitSent);
    // No state step, no counter step, no gyro rule and no say command.
    EXPECT_EQ(behavior.mCount, 0);
    EXPECT_EQ(Behavior::mState, 12);
    EXPECT_FALSE(Player::s_ISErrorGYR);
    // The next call steps the zero pose, and speaks in the slot.
    const std::string second = behavior.Think("(time (now 0.08))", player, world);
    const std::string say = SayOf(second);
    EXPECT_EQ(say, "(say " + BASIC::hearMsgKey + "32y0)");
    EXPECT_EQ(KindOf(second.substr(0, second.size() - say.size())), Reply::kJoints);
    EXPECT_EQ(behavior.mCount, 1);
  }
}

TEST(BehaviorInit, InitAnnouncesTheGivenTextNotTheServersNumber) {
  ResetDecisionState();
  BASIC::Unum = "4";
  Behavior behavior("9");
  EXPECT_EQ(behavior.Think("", Player("9"), WorldModel()), "(init (unum 9)(teamname Tolvane3D))");
}

TEST(BehaviorInit, MembersOnlyConstructionSetsNoState) {
  ResetDecisionState();
  Behavior::mState = 33;
  const Behavior behavior;
  EXPECT_EQ(Behavior::mState, 33);
  EXPECT_FALSE(behavior.mInitSent);
  EXPECT_EQ(behavior.mAction, nullptr);
  EXPECT_EQ(behavior.mStandCycles, 20);
}

using BehaviorTest = DriverTest;

TEST_F(BehaviorTest, SayFollowsTheStateOutputWithNothingBetween) {
  MyTime::totalTime = 0.08f;
  player.mTorseLocation = FlagLocation{-3.456f, 2.25f, 0.3f};
  const std::string say = "(say " + BASIC::hearMsgKey + "3-3.45y2.25)";

  Enter(0, 1);
  EXPECT_EQ(Cycle(), "(beam -9 0.5 0)" + say);

  Enter(12, 1);
  const std::string joints = Cycle();
  ASSERT_EQ(SayOf(joints), say);
  EXPECT_EQ(KindOf(joints.substr(0, joints.size() - say.size())), Reply::kJoints);

  // A state that writes nothing this cycle still speaks in its slot.
  Enter(1, 41);
  waitCount = 45;
  EXPECT_EQ(Cycle(), say);
}

TEST_F(BehaviorTest, EachNumberSpeaksInTwoCyclesOfEveryFourTenthsInNumberOrder) {
  Enter(8, 0);
  for (int number = 1; number <= 11; ++number) {
    SCOPED_TRACE(number);
    BASIC::Unum = std::to_string(number);
    std::string spoken;
    for (int cycle = 0; cycle < 40; ++cycle) {
      // 2000.00 s starts a slot round; the server's clock runs in 20 ms steps.
      MyTime::totalTime = static_cast<float>(2000.0 + cycle * 0.02);
      Enter(8, 0);
      spoken += SayOf(Cycle()).empty() ? '.' : 's';
    }
    std::string expected(40, '.');
    if (number <= 10) {
      for (int round : {0, 20}) {
        expected[round + 2 * (number - 1)] = 's';
        expected[round + 2 * (number - 1) + 1] = 's';
      }
    }
    EXPECT_EQ(spoken, expected);
  }
}

TEST_F(BehaviorTest, SaySlotsAtTheWorkedTimes) {
  struct Case {
    float time;
    const char* unum;
    bool speaks;
  };
  const Case cases[] = {
      {0.08f, "3", true},   {0.10f, "3", true},  {0.12f, "3", false}, {0.12f, "4", true},
      {0.06f, "3", false},  {0.0f, "1", true},   {0.36f, "10", true}, {0.38f, "10", true},
      {0.40f, "1", true},   {0.36f, "11", false},
      // Before the first time perception the slot is negative: nobody speaks.
      {-1.0f, "1", false},
  };
  for (const Case& c : cases) {
    MyTime::totalTime = c.time;
    BASIC::Unum = c.unum;
    Enter(8, 0);
    EXPECT_EQ(!SayOf(Cycle()).empty(), c.speaks) << c.time << " number " << c.unum;
  }
}

TEST_F(BehaviorTest, HeardSayMessagesGiveTheSenderAndItsPositionInHundredths) {
  struct Case {
    const char* unum;
    float time;  // in the number's slot
    float x, y;
    float heardX, heardY;
  };
  const Case cases[] = {
      {"7", 0.24f, -3.456f, 2.25f, -3.45f, 2.25f},
      {"3", 0.08f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"3", 0.08f, 0.009f, -0.009f, 0.0f, 0.0f},  // written "0"
      // The product with 100 is taken in single precision: 0.29f * 100 is 29 there,
      // 28.99999... in double.
      {"5", 0.16f, 0.29f, -0.29f, 0.29f, -0.29f},
      {"5", 0.16f, 1.15f, 4.35f, 1.15f, 4.35f},
      {"1", 0.0f, -14.7f, 9.99f, -14.7f, 9.99f},
      {"9", 0.32f, 12.5f, -0.5f, 12.5f, -0.5f},
      {"10", 0.36f, 0.5f, -10.0f, 0.5f, -10.0f},
      {"10", 0.36f, 0.0f, 0.05f, 0.0f, 0.05f},
      {"1", 0.0f, 0.05f, 1.0f, 0.05f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unum) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    BASIC::Unum = c.unum;
    MyTime::totalTime = c.time;
    player.mTorseLocation = FlagLocation{c.x, c.y, 0.0f};
    Enter(8, 0);
    const std::string say = SayOf(Cycle());
    ASSERT_EQ(say.rfind("(say ", 0), 0u);
    ASSERT_EQ(say.back(), ')');
    const std::string message = say.substr(5, say.size() - 6);
    EXPECT_LE(message.size(), 20u);
    EXPECT_EQ(message.find_first_of(" ()"), std::string::npos);

    // A teammate hears it.
    BASIC::Unum = "11";
    MsgParse parse;
    Player listener("11");
    WorldModel heard;
    parse.ParseHearMsg("hear Tolvane3D 12.30 -45.10 " + message, listener, heard);
    ASSERT_EQ(heard.mFriendGlobalMap.count(c.unum), 1u);
    const FlagLocation& at = heard.mFriendGlobalMap[c.unum].mLocation;
    EXPECT_NEAR(at.mX, c.heardX, 1e-5);
    EXPECT_NEAR(at.mY, c.heardY, 1e-5);
  }
}

TEST_F(BehaviorTest, SayNeverCarriesAnythingButADigitNumberAndFiniteCoordinates) {
  struct Case {
    const char* name;
    std::string unum;
    float time;
    float x, y;
    const char* say;  // the message, or nullptr for no say command
  };
  const Case cases[] = {
      {"reference", "3", 0.08f, 1.0f, -2.0f, "31y-2"},
      {"two digits", "03", 0.08f, 1.0f, -2.0f, "031y-2"},
      {"a command in the number", "3)(beam 0 0 0", 0.08f, 1.0f, -2.0f, nullptr},
      {"no number", "", 0.0f, 1.0f, -2.0f, nullptr},
      {"three digits", "103", 0.08f, 1.0f, -2.0f, nullptr},
      {"leading blank", " 3", 0.08f, 1.0f, -2.0f, nullptr},
      {"trailing blank", "3 ", 0.08f, 1.0f, -2.0f, nullptr},
      {"sign", "+3", 0.08f, 1.0f, -2.0f, nullptr},
      {"letters", "3a", 0.08f, 1.0f, -2.0f, nullptr},
      {"time not a number", "3", kNaN, 1.0f, -2.0f, nullptr},
      {"time infinite", "3", kInf, 1.0f, -2.0f, nullptr},
      {"time below the int hundredths", "3", -kInf, 1.0f, -2.0f, nullptr},
      {"time beyond the int hundredths", "3", 1.0e30f, 1.0f, -2.0f, nullptr},
      {"x not a number", "3", 0.08f, kNaN, -2.0f, nullptr},
      {"y infinite", "3", 0.08f, 1.0f, -kInf, nullptr},
      {"x hundredths beyond int", "3", 0.08f, 3.0e7f, -2.0f, nullptr},
      {"y hundredths below int", "3", 0.08f, 1.0f, -FLT_MAX, nullptr},
      {"large but in range", "3", 0.08f, 2.0e7f, 0.0f, "32e+07y0"},
      // The server drops messages of more than 20 characters.
      {"20 characters", "10", 0.36f, -1234.56f, -12.34f, "10-1234.56y-12.34"},
      {"21 characters", "10", 0.36f, -1234.56f, -123.45f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BASIC::Unum = c.unum;
    MyTime::totalTime = c.time;
    player.mTorseLocation = FlagLocation{c.x, c.y, 0.0f};
    Enter(8, 0);
    const std::string reply = Cycle();
    EXPECT_EQ(SayOf(reply), c.say ? "(say " + BASIC::hearMsgKey + c.say + ")" : "");
    EXPECT_EQ(reply.find("nan"), std::string::npos);
    EXPECT_EQ(reply.find("inf"), std::string::npos);
  }
}

TEST_F(BehaviorTest, BeamTextsOfTheFullBuild) {
  struct Case {
    const char* unum;
    const char* side;
    const char* mode;
    const char* beam;
  };
  const Case cases[] = {
      // Number 9 takes the fixed kick-off place whenever the kick-off is its side's.
      {"9", "left", "BeforeKickOff", "(beam -1.8 2.0 -60)"},
      {"9", "right", "Goal_Left", "(beam -1.8 2.0 -60)"},
      {"9", "left", "Goal_Right", "(beam -1.8 2.0 -60)"},
      {"9", "right", "BeforeKickOff", "(beam -1.8 2 -60)"},
      {"9", "left", "Goal_Left", "(beam -1.8 2 -60)"},
      {"9", "right", "Goal_Right", "(beam -1.8 2 -60)"},
      {"9", "left", "PlayOn", "(beam -1.8 2 -60)"},
      {"1", "left", "BeforeKickOff", "(beam -14.7 0 0)"},
      {"2", "left", "BeforeKickOff", "(beam -11 -0.5 0)"},
      {"3", "right", "Goal_Left", "(beam -9 0.5 0)"},
      {"8", "left", "BeforeKickOff", "(beam -3.5 3 0)"},
      {"10", "left", "BeforeKickOff", "(beam -1 -4 0)"},
      {"11", "left", "BeforeKickOff", "(beam -1 4 0)"},
      // The number is read from the start of the text; only the table's values are written.
      {"3)(beam 0 0 0", "left", "BeforeKickOff", "(beam -9 0.5 0)"},
      {"09", "left", "BeforeKickOff", "(beam -1.8 2 -60)"},
      // No place in the table: no beam at all.
      {"0", "left", "BeforeKickOff", ""},
      {"12", "left", "BeforeKickOff", ""},
      {"-1", "left", "BeforeKickOff", ""},
      {"abc", "left", "BeforeKickOff", ""},
      {"", "left", "BeforeKickOff", ""},
      {"99999999999", "left", "BeforeKickOff", ""},
      {"-2147483648", "left", "BeforeKickOff", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unum) + " " + c.side + " " + c.mode);
    BASIC::Unum = c.unum;
    BASIC::TeamSide = c.side;
    EXPECT_EQ(Behavior::BeamCommand(c.mode), c.beam);
    // The beam state writes it and nothing else, and moves on in its second cycle with
    // or without a place.
    world.mPlayMode = c.mode;
    Enter(0, 2);
    EXPECT_EQ(Cycle(), c.beam);
    EXPECT_EQ(Behavior::mState, 1);
    EXPECT_EQ(behavior.mCount, 1);
  }
}

TEST_F(BehaviorTest, BeamResetsTheSharedTorsoOrientationAndTheChangeTable) {
  const OperateMatrix matrix;
  Player mainLoopPlayer("3");
  *mainLoopPlayer.mTorseRotateMatrix = matrix.GetRotateZ(70.0f);
  // A walk was running: the executor commands speeds.
  Enter(9, 1);
  Cycle();
  const auto moving = behavior.mAction->mTempAngleChange;
  ASSERT_NE(std::count(moving.begin(), moving.end(), 0.0f), 22);

  Enter(0, 1);
  behavior.Think("", mainLoopPlayer, world);
  Matrix3 identity;
  matrix.SetNormalMatrix(identity);
  EXPECT_EQ(*mainLoopPlayer.mTorseRotateMatrix, identity);
  for (const float change : behavior.mAction->mTempAngleChange) {
    EXPECT_EQ(change, 0.0f);
  }
}

TEST_F(BehaviorTest, BeamStartsTheHeadingFromTheTurnItAsksFor) {
  const OperateMatrix matrix;
  struct Case {
    const char* unum;
    const char* mode;
    float turn;  // degrees
  };
  // Number 9 is beamed turned by -60 degrees at its own kick-off and by its table entry
  // otherwise; everyone else faces the opponent goal.
  const Case cases[] = {
      {"9", "BeforeKickOff", -60.0f},
      {"9", "Goal_Left", -60.0f},
      {"7", "BeforeKickOff", 0.0f},
      {"12", "BeforeKickOff", 0.0f},  // no beam at all: the heading starts at 0 as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unum);
    BASIC::Unum = c.unum;
    world.mPlayMode = c.mode;
    Player mainLoopPlayer("3");
    *mainLoopPlayer.mTorseRotateMatrix = matrix.GetRotateZ(70.0f);
    Enter(0, 1);
    behavior.Think("", mainLoopPlayer, world);
    EXPECT_EQ(*mainLoopPlayer.mTorseRotateMatrix, matrix.GetRotateZ(c.turn));
  }
  EXPECT_EQ(BeamTurn("(beam -1.8 2.0 -60)"), -60.0f);
  EXPECT_EQ(BeamTurn("(beam -0.18 0.0 0)"), 0.0f);
  EXPECT_EQ(BeamTurn(""), 0.0f);
}

TEST_F(BehaviorTest, PlayModeRulesForceTheZeroPoseAndStopWalksInTheOpponentsSetPlays) {
  const std::string before100(100, 'x');
  const std::string before101(101, 'x');
  struct Case {
    std::string side;
    std::string mode;
    int state;
    int after;  // the state after the rules and the step
  };
  const Case cases[] = {
      {"left", "BeforeKickOff", 9, 12},
      {"left", "BeforeKickOff", 36, 12},
      {"left", "BeforeKickOff", 0, 0},  // beams on
      {"left", "Goal_Left", 1, 12},
      {"right", "Goal_Right", 8, 12},
      {"left", "Goal", 34, 12},
      {"left", "GoalXYZ", 6, 12},
      {"left", "Goa", 6, 6},  // too short for the prefix
      {"left", "goal_left", 9, 9},
      {"left", "KickOff_Right", 9, 6},
      {"left", "KickOff_Right", 47, 47},
      {"left", "KickOff_Right", 34, 34},
      {"left", "KickOff_Left", 9, 9},
      {"left", "free_kick_RIGHT", 9, 6},
      {"left", "right", 9, 6},
      {"left", "PlayOn", 9, 9},
      {"right", "KickOff_Left", 9, 6},
      {"right", "corner_kick_LEFT", 9, 6},
      {"right", "offside_left", 9, 6},
      {"right", "KickOff_Right", 9, 9},
      // Only the first 101 characters can name the side.
      {"left", before100 + "Right", 9, 6},
      {"left", before101 + "Right", 9, 9},
      {"right", before100 + "left", 9, 6},
      {"right", before101 + "LEFT", 9, 9},
      {"left", before101 + "Right" + "Right", 9, 9},
      // Neither side: no opponent to name.
      {"", "KickOff_Right", 9, 9},
      {"Left", "KickOff_Right", 9, 9},
      {"left", "", 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side + " " + c.mode.substr(0, 20) + " size " + std::to_string(c.mode.size()) +
                 " state " + std::to_string(c.state));
    Fresh();
    BASIC::TeamSide = c.side;
    world.mPlayMode = c.mode;
    Enter(c.state, 1);
    Cycle();
    EXPECT_EQ(Behavior::mState, c.after);
  }
}

TEST_F(BehaviorTest, PlayModeRulesLeaveTheCounterAndTheExecutorAlone) {
  // A stand transition keyframe is under way: its message is stored.
  Enter(6, 1);
  const std::string standing = Cycle();
  ASSERT_EQ(KindOf(standing), Reply::kJoints);
  // A goal forces the zero pose at a counter past its length: the keyframe ends at once,
  // resending the stored message, and the beam follows.
  world.mPlayMode = "Goal_Left";
  Enter(6, 25);
  EXPECT_EQ(Cycle(), standing);
  EXPECT_EQ(Behavior::mState, 0);
  EXPECT_EQ(behavior.mCount, 1);
  EXPECT_EQ(KindOf(Cycle()), Reply::kBeam);

  // The opponent's kick-off turns a walk into the stand transition at the walk's counter.
  Fresh();
  world.mPlayMode = "KickOff_Right";
  Enter(9, 7);
  Cycle();
  EXPECT_EQ(Behavior::mState, 6);
  EXPECT_EQ(behavior.mCount, 8);
}

TEST_F(BehaviorTest, PositionJumpRaisesTheGyroErrorOnlyInPlay) {
  struct Case {
    const char* mode;
    float jump;  // metres on the ground since the last analysis
    bool before;
    bool after;
  };
  const Case cases[] = {
      {"PlayOn", 1.0f, false, true},         {"PlayOn", 0.5f, false, false},
      {"KickOff_Left", 1.0f, false, true},   {"BeforeKickOff", 1.0f, false, false},
      {"Goal_Right", 1.0f, false, false},    {"Goal_Left", 1.0f, false, false},
      {"PlayOn", 0.0f, true, true},          {"BeforeKickOff", 0.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " jump " + std::to_string(c.jump));
    world.mPlayMode = c.mode;
    player.mPreTorseLocation = FlagLocation{-2.0f, 1.0f, 0.3f};
    player.mTorseLocation = FlagLocation{-2.0f + c.jump, 1.0f, 0.5f};
    Player::s_ISErrorGYR = c.before;
    Enter(8, 0);
    Cycle();
    EXPECT_EQ(Player::s_ISErrorGYR, c.after);
  }
}

// A small deterministic generator, so that a failure can be replayed.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : mState(seed) {}

  std::size_t Below(std::size_t n) {
    mState = mState * 1664525u + 1013904223u;
    return (mState >> 8) % n;
  }

 private:
  std::uint32_t mState;
};

// Replaces some of the decimal numbers of a message by extreme ones.
std::string WithExtremeNumbers(const std::string& message, Draw& draw) {
  static const std::vector<std::string> extremes{
      "1e39", "-1e39", "3.4e38", "-3.4e38", "nan", "inf", "-inf", "1e-45", "0", "123456789"};
  std::string out;
  std::size_t i = 0;
  while (i < message.size()) {
    const bool starts = (message[i] == '-' || std::isdigit(static_cast<unsigned char>(message[i]))) &&
                        i > 0 && message[i - 1] == ' ';
    if (!starts) {
      out += message[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < message.size() &&
           (std::isdigit(static_cast<unsigned char>(message[end])) || message[end] == '.')) {
      ++end;
    }
    out += draw.Below(6) == 0 ? extremes[draw.Below(extremes.size())] : message.substr(i, end - i);
    i = end;
  }
  return out;
}

TEST(BehaviorRobustness, OddModesNumbersAndExtremeReadingsKeepTheDriverInItsStates) {
  const std::vector<std::string> traffic = testing_tools::ReadTraffic("left1.log");
  ASSERT_GE(traffic.size(), 500u);
  const std::set<int> listed{0,  1,  6,  8,  9,  12, 27, 28, 29, 30, 33,
                             34, 35, 36, 41, 43, 44, 45, 46, 47, 49, 50};
  const std::vector<std::string> modes{
      "BeforeKickOff", "PlayOn", "KickOff_Right", "Goal_Left", "", "Goa", "PlayOn",
      std::string(300, 'G') + "Right", "free_kick_left", "PlayOn"};
  const std::vector<std::string> numbers{"3", "12", "abc", "-1", "99999999999", "3y", "0", "10"};
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ResetDecisionState();
    BASIC::Unum = "3";
    Draw draw(seed);
    MsgParse parse;
    Player player("3");
    WorldModel world;
    Behavior behavior("3");
    std::string mode = "BeforeKickOff";
    for (std::size_t i = 0; i < traffic.size(); ++i) {
      if (i % 40 == 0) {
        mode = modes[draw.Below(modes.size())];
      }
      std::string message = WithExtremeNumbers(traffic[i], draw);
      const std::size_t pm = message.find("(pm ");
      if (pm != std::string::npos) {
        message.replace(pm + 4, message.find(')', pm) - pm - 4, mode);
        if (draw.Below(10) == 0) {
          message.insert(pm, "(unum " + numbers[draw.Below(numbers.size())] + ") ");
        }
      }
      parse.PareseMsg(message, player, world);
      player.DataAnalyse(world);
      const std::string reply = behavior.Think(message, player, world);
      ASSERT_EQ(listed.count(Behavior::mState), 1u) << "message " << i;
      ASSERT_EQ(reply.find("nan"), std::string::npos) << "message " << i << ": " << reply;
      ASSERT_EQ(reply.find("inf"), std::string::npos) << "message " << i << ": " << reply;
      const std::string say = SayOf(reply);
      if (!say.empty()) {
        EXPECT_EQ(say.find_first_of(" ()", 5), say.size() - 1) << say;
      }
    }
  }
}

}  // namespace
