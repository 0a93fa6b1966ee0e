// Recorded server traffic replayed through the parser alone: the raw records must show
// what the recorded scenario did (placements, neck turn, play modes, who saw whom).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "link/msgparse.h"
#include "tests/link/parser_state.h"
#include "tools/fixtures.h"

namespace {

struct Scenario {
  const char* file;
  const char* teamName;     // the recording client's team
  const char* unum;         // its number, from the first game-state item
  const char* side;
  float x, y;               // where it stood after cycle 30, in its own side's frame
  float finalNeck;          // degrees of hj1 at the end
  std::set<std::string> friends;    // teammates seen during the run, by number
  std::set<std::string> opponents;  // opponents seen during the run, by number
  const char* settledFriend;        // a teammate in view after settling ("" for none)
  float settledFriendDistance;      // metres to its head
  std::size_t placedUntil;          // the message up to which it stays where it was put
  const char* heardMate;            // the teammate it hears once the marker is ours ("": none)
};

// Vision noise and the camera's height above the field stay well inside this.
constexpr float kDistanceTolerance = 0.3f;
// The robots were placed at cycle 30 and stand still from about this message on. The
// kick-off of the left side at cycle 200 lets the server push the right side's player out
// of the centre circle (a recording starts up to 15 cycles after another).
constexpr std::size_t kSettledMessage = 60;
constexpr std::size_t kRightKickOffMessage = 180;
constexpr std::size_t kEnd = 1000;

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.file; }

const Scenario kScenarios[] = {
    {"left1.log", "Tolvane3D", "1", "left", -3, 2, 120.0f, {"2"}, {"1"}, "2", 4.472f, kEnd, "2"},
    {"left2.log", "Tolvane3D", "2", "left", -5, -2, 0.0f, {"1"}, {"1"}, "1", 4.472f, kEnd, ""},
    {"right1.log", "Opponent", "1", "right", -2, -1, 0.0f, {}, {"1", "2"}, "", 0.0f,
     kRightKickOffMessage, ""},
};

// The recorded clients marked their messages with two letters of their own; this puts our
// marker in their place in the messages of the given team, as if our players had spoken.
std::string WithOurMarker(std::string message, const std::string& team) {
  const std::string open = "(hear " + team + " ";
  for (std::size_t at = message.find(open); at != std::string::npos;
       at = message.find(open, at + 1)) {
    const std::size_t end = message.find(')', at);
    const std::size_t text = message.rfind(' ', end) + 1;  // the message is the last word
    message.replace(text, 2, BASIC::hearMsgKey);
  }
  return message;
}

float Length(const FlagLocation& v) {
  return std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
}

class MsgParseReplay : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    ResetParserState();
    BASIC::TeamName = GetParam().teamName;
    // Something else than the traffic will bring, to see that the game state sets them.
    BASIC::TeamSide = std::string(GetParam().side) == "left" ? "right" : "left";
    BASIC::Unum = "0";
    messages = testing_tools::ReadTraffic(GetParam().file);
    ASSERT_GT(messages.size(), 500u);
  }
  void TearDown() override { ResetParserState(); }

  std::vector<std::string> messages;
  Player player{"0"};
  WorldModel world;
  MsgParse parse;
};

TEST_P(MsgParseReplay, SideNumberModesAndClock) {
  const Scenario& s = GetParam();
  std::vector<std::string> modes;
  float lastClock = -1.0f;
  float lastGameTime = 0.0f;
  for (const std::string& message : messages) {
    parse.PareseMsg(message, player, world);
    if (modes.empty() || modes.back() != world.mPlayMode) {
      modes.push_back(world.mPlayMode);
    }
    EXPECT_GT(MyTime::totalTime, lastClock);
    EXPECT_GE(world.mGameTime, lastGameTime);
    lastClock = MyTime::totalTime;
    lastGameTime = world.mGameTime;
  }
  EXPECT_EQ(BASIC::Unum, s.unum);
  EXPECT_EQ(BASIC::TeamSide, s.side);
  EXPECT_EQ(modes, (std::vector<std::string>{"BeforeKickOff", "KickOff_Left", "PlayOn"}));
  // The run lasted about 12 s of server time; the game clock ran from the kick-off.
  EXPECT_NEAR(MyTime::totalTime - 1869.78f, 12.0f, 0.5f);
  EXPECT_FLOAT_EQ(world.mGameTime, 7.96f);
  EXPECT_FLOAT_EQ(world.mPreGameTime, 7.86f);
}

TEST_P(MsgParseReplay, JointsAndFeet) {
  const Scenario& s = GetParam();
  float neck = 0.0f;
  for (const std::string& message : messages) {
    parse.PareseMsg(message, player, world);
    // The neck only turns one way (up to its limit, where it jitters a little).
    EXPECT_GE(player.mHingeJointMap[Player::hj1].mAngle, neck - 1.0f);
    neck = player.mHingeJointMap[Player::hj1].mAngle;
  }
  ASSERT_EQ(player.mHingeJointMap.size(), 22u);
  EXPECT_NEAR(player.mHingeJointMap[Player::hj1].mAngle, s.finalNeck, 0.5f);
  for (const auto& [joint, sense] : player.mHingeJointMap) {
    if (joint != Player::hj1) {
      EXPECT_NEAR(sense.mAngle, 0.0f, 0.5f) << joint;  // standing still, all else at zero
    }
  }
  // Standing on both feet: together they carry the robot's weight (about 4.5 kg).
  EXPECT_GT(player.mLFootFRP.mTime, 1869.0f);
  EXPECT_GT(player.mRFootFRP.mTime, 1869.0f);
  EXPECT_NEAR(player.mLFootFRP.mForce.mZ + player.mRFootFRP.mForce.mZ, 45.0f, 8.0f);
}

TEST_P(MsgParseReplay, SightingsMatchThePlacement) {
  const Scenario& s = GetParam();
  std::set<std::string> landmarksSeen;
  std::size_t checkedFriend = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    parse.PareseMsg(messages[i], player, world);
    if (i < kSettledMessage || i >= s.placedUntil ||
        messages[i].find("(See") == std::string::npos) {
      continue;
    }
    const auto& origins =
        BASIC::TeamSide == "left" ? world.mFlagOriginLeftMap : world.mFlagOriginRightMap;
    ASSERT_FALSE(world.mSeeFlagMap.empty()) << i;
    for (const auto& [name, seen] : world.mSeeFlagMap) {
      ASSERT_EQ(origins.count(name), 1u) << name;
      const FlagLocation& at = origins.at(name);
      const float expected = std::hypot(at.mX - s.x, at.mY - s.y);
      EXPECT_NEAR(Length(seen.mContact), expected, kDistanceTolerance) << name << " " << i;
      EXPECT_EQ(seen.mTime, MyTime::totalTime);
      landmarksSeen.insert(name);
    }
    EXPECT_EQ(world.mSeeFlagMap.count(player.mNearestFlagName), 1u);
    if (*s.settledFriend != '\0' && world.mFriendSeeMap.count(s.settledFriend) == 1) {
      const PlayerSeeInfoFlagLocation& mate = world.mFriendSeeMap[s.settledFriend];
      if (mate.mHeadTime == MyTime::totalTime) {
        EXPECT_NEAR(Length(mate.mHead), s.settledFriendDistance, kDistanceTolerance) << i;
        ++checkedFriend;
      }
    }
  }
  EXPECT_GE(landmarksSeen.size(), 2u);
  if (*s.settledFriend != '\0') {
    EXPECT_GT(checkedFriend, 10u);
  }

  std::set<std::string> friends;
  for (const auto& [id, seen] : world.mFriendSeeMap) {
    friends.insert(id);
  }
  std::set<std::string> opponents;
  for (const auto& [id, seen] : world.mOppositeSeeMap) {
    opponents.insert(id);
  }
  EXPECT_EQ(friends, s.friends);
  EXPECT_EQ(opponents, s.opponents);
  // Each robot sees its own arms, about 0.19 m below and beside its camera.
  const PlayerSeeInfoFlagLocation& self = player.mSelfSeeInfo;
  EXPECT_GT(self.mLastTime, 1869.0f);
  EXPECT_TRUE(self.mLLowerArmTime == self.mLastTime || self.mRLowerArmTime == self.mLastTime);
  if (self.mLLowerArmTime == self.mLastTime) {
    EXPECT_NEAR(Length(self.mLLowerArm), 0.19f, 0.02f);
  }
  if (self.mRLowerArmTime == self.mLastTime) {
    EXPECT_NEAR(Length(self.mRLowerArm), 0.19f, 0.02f);
  }
}

TEST_P(MsgParseReplay, BallSeenOnlyBeforeThePlacement) {
  // Where the trainer put the robots the ball lay behind them; the last sighting is
  // from the first cycles, at 16 to 17 m, and it stays in the record.
  float placementTime = 0.0f;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    parse.PareseMsg(messages[i], player, world);
    if (i == 30) {
      placementTime = MyTime::totalTime;
    }
  }
  EXPECT_GT(world.mBall.mSeeTime, 1869.0f);
  EXPECT_LT(world.mBall.mSeeTime, placementTime);
  EXPECT_NEAR(Length(world.mBall.mHeadRelative), 16.6f, 0.6f);
  EXPECT_EQ(Player::sphereAngleBallToHead1, player.mBallSeeAngle);
}

TEST_P(MsgParseReplay, HeardMessagesWithoutOurMarkerAreIgnored) {
  std::size_t heard = 0;
  for (const std::string& message : messages) {
    parse.PareseMsg(message, player, world);
    heard += message.find("(hear ") != std::string::npos ? 1 : 0;
  }
  EXPECT_GE(heard, 2u);
  EXPECT_TRUE(world.mFriendGlobalMap.empty());
  // Nothing was collected as still-head data outside the head-scanning states.
  EXPECT_TRUE(world.mStillFlagMap.empty());
}

// Left 2 said its own position, (-5, -2), twice. With our marker its teammate stores it
// with the time of the message that carried it; the speaker itself, and the right side's
// player hearing its own message, store nothing.
TEST_P(MsgParseReplay, TeammateMessagesWithOurMarkerAreStored) {
  const Scenario& s = GetParam();
  std::size_t ownTeamMessages = 0;
  float lastHeard = 0.0f;
  for (const std::string& recorded : messages) {
    const std::string message = WithOurMarker(recorded, s.teamName);
    parse.PareseMsg(message, player, world);
    if (message != recorded) {
      ASSERT_NE(message.find(BASIC::hearMsgKey), std::string::npos);
      ++ownTeamMessages;
      lastHeard = MyTime::totalTime;
    }
  }
  EXPECT_GE(ownTeamMessages, 1u);
  if (*s.heardMate == '\0') {
    EXPECT_TRUE(world.mFriendGlobalMap.empty());
    return;
  }
  ASSERT_EQ(world.mFriendGlobalMap.size(), 1u);
  ASSERT_EQ(world.mFriendGlobalMap.count(s.heardMate), 1u);
  const headFlagLocation& heard = world.mFriendGlobalMap[s.heardMate];
  EXPECT_EQ(heard.mLocation.mX, -5.0f);
  EXPECT_EQ(heard.mLocation.mY, -2.0f);
  EXPECT_EQ(heard.mLocation.mZ, 0.0f);
  EXPECT_GT(lastHeard, 1869.0f);
  EXPECT_EQ(heard.mValue, lastHeard);
}

INSTANTIATE_TEST_SUITE_P(Traffic, MsgParseReplay, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
