// Real server traffic replayed through the parser and the per-cycle analysis: the body model
// must place itself, the ball and the other players where the recorded scenario put them.
//
// The scenario (fixtures README and scenario.json): three robots spawn near their own corner,
// facing the opponent goal, and see the ball on the centre spot. At message 30 a trainer
// places left 1 at (-3, 2) facing +y, left 2 at (-5, -2) facing 120 degrees and right 1 at
// (-2, -1) of its own frame facing +y. The torso orientation only integrates the gyro, which
// never feels a teleport, so each replay writes the true heading into the shared orientation
// once the robot has settled. After the placement no robot has the ball in view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "foundation/operatematrix.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "tools/fixtures.h"

namespace {

// The server perturbs every polar reading with Gaussian noise (about 0.1 % of the distance,
// 0.12 degrees horizontally, 0.15 degrees vertically) and rounds it to 0.01; at the 10 to
// 17 m of the nearest landmark that moves a single-landmark fix by a few centimetres
// (3 sigma about 0.05 m). More comes from the pose: the heading we write is the nominal
// placement heading, and a robot dropped from 0.35 m may settle a fraction of a degree off
// it, 0.5 degrees being 0.13 m at 15 m; the torso tilt is only what the gyro integrated.
// 0.25 m holds all of that and still tells a wrong landmark table or a mirrored side (metres
// off) from a right fix.
constexpr float kPlaceTolerance = 0.25f;
// Before the placement the robots are still settling after the spawn (the camera height
// swings by 0.2 m) and the ball is 17 m away: 0.1 degree of unknown tilt is 0.03 m there,
// a swinging camera a few tenths of a degree. 0.3 m.
constexpr float kSpawnTolerance = 0.3f;

// Server times, seconds. The three clients did not receive the same number of messages, so
// the scenario's moments are found by the clock: the placement between 1870.40 and 1870.42,
// the kick-off (when the server moves right 1 out of the centre circle) at 1873.78.
constexpr float kPlacementTime = 1870.41f;
constexpr float kSettledTime = kPlacementTime + 0.4f;  // standing still again well before
constexpr float kKickOffTime = 1873.78f;
// The first fix after the heading is written moves the estimate once; the checks start after it.
constexpr float kCheckFromTime = kSettledTime + 0.1f;

float PlanarDistance(float x1, float y1, float x2, float y2) {
  return std::hypot(x1 - x2, y1 - y2);
}

// Plays one recorded file as the client that received it.
class Replay {
 public:
  using Visit = std::function<void(std::size_t index, const Player&, const WorldModel&)>;

  Replay(const std::string& file, float trueHeading)
      : mMessages(testing_tools::ReadTraffic(file)), mHeading(trueHeading) {}

  void Run(const Visit& visit) {
    bool headingSet = false;
    for (std::size_t i = 0; i < mMessages.size(); ++i) {
      mParse.PareseMsg(mMessages[i], mPlayer, mWorld);
      if (!headingSet && MyTime::totalTime >= kSettledTime) {
        *mPlayer.mTorseRotateMatrix = OperateMatrix().GetRotateZ(mHeading);
        headingSet = true;
      }
      mPlayer.DataAnalyse(mWorld);
      visit(i, mPlayer, mWorld);
    }
  }

  std::size_t Size() const { return mMessages.size(); }
  const Player& player() const { return mPlayer; }
  const WorldModel& world() const { return mWorld; }

 private:
  std::vector<std::string> mMessages;
  float mHeading;
  MsgParse mParse;
  Player mPlayer{"1"};
  WorldModel mWorld;
};

// This cycle's vision delivered the nearest landmark, so the camera was fixed afresh.
bool FreshFix(const Player& player, const WorldModel& wm) {
  const auto it = wm.mSeeFlagMap.find(player.mNearestFlagName);
  return !player.mNearestFlagName.empty() && it != wm.mSeeFlagMap.end() &&
         it->second.mTime == MyTime::totalTime;
}

class TrafficReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }

  static void ResetGlobals() {
    BASIC::TeamSide = "left";
    BASIC::Unum = "1";
    BASIC::TeamName = "Tolvane3D";
    MyTime::totalTime = -1.0f;
    Behavior::mState = 12;  // any state but the two head-scan states
  }
};

struct PlacementCase {
  const char* file;
  const char* team;  // the team of the client that received the file
  const char* side;
  const char* unum;
  float heading;         // degrees, own frame, after the placement
  float x, y;            // placement, own frame
  float until;           // server time up to which the placement holds
  const char* teammate;  // "" when no teammate comes into view after the placement
  float teammateX, teammateY;
};

const PlacementCase kPlacements[] = {
    {"left1.log", "Tolvane3D", "left", "1", 90.0f, -3.0f, 2.0f, 1e9f, "2", -5.0f, -2.0f},
    {"left2.log", "Tolvane3D", "left", "2", 120.0f, -5.0f, -2.0f, 1e9f, "1", -3.0f, 2.0f},
    {"right1.log", "Opponent", "right", "1", 90.0f, -2.0f, -1.0f, kKickOffTime, "", 0.0f, 0.0f},
};

TEST_F(TrafficReplayTest, PlayersLocateThemselvesAndTheirTeammates) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.file);
    ResetGlobals();
    BASIC::TeamName = c.team;
    Replay replay(c.file, c.heading);
    ASSERT_GT(replay.Size(), 500u);
    int fixes = 0;
    int teammateSightings = 0;
    replay.Run([&](std::size_t i, const Player& player, const WorldModel& wm) {
      if (MyTime::totalTime < kCheckFromTime || MyTime::totalTime >= c.until) {
        return;
      }
      EXPECT_FALSE(player.IsBound()) << "jump at message " << i;
      if (FreshFix(player, wm)) {
        ++fixes;
        EXPECT_LT(PlanarDistance(player.mHeadLocation.mX, player.mHeadLocation.mY, c.x, c.y),
                  kPlaceTolerance)
            << "camera at message " << i;
        EXPECT_LT(PlanarDistance(player.mTorseLocation.mX, player.mTorseLocation.mY, c.x, c.y),
                  kPlaceTolerance)
            << "torso at message " << i;
        EXPECT_GT(player.mHeadLocation.mZ, player.mTorseLocation.mZ);
        EXPECT_NEAR(player.mFaceAngle, c.heading, 1.0f);
      }
      const auto seen = wm.mFriendSeeMap.find(c.teammate);
      if (seen != wm.mFriendSeeMap.end() && seen->second.mHeadTime == MyTime::totalTime) {
        ++teammateSightings;
        const PlayerSeeInfoFlagLocation& mate = seen->second;
        EXPECT_LT(PlanarDistance(mate.mGlobal.mX, mate.mGlobal.mY, c.teammateX, c.teammateY),
                  kPlaceTolerance)
            << "teammate at message " << i;
        // Torso-frame offset: as far away as the two placements are from each other.
        const headFlagLocation& relative = wm.mFriendRelativeMap.at(c.teammate);
        EXPECT_NEAR(std::hypot(relative.mLocation.mX, relative.mLocation.mY),
                    PlanarDistance(c.x, c.y, c.teammateX, c.teammateY), kPlaceTolerance);
        const double fieldBearing =
            std::atan2(c.teammateY - c.y, c.teammateX - c.x) * 180.0 / M_PI;
        EXPECT_NEAR(NormalizeAngle(relative.mValue - (fieldBearing - c.heading)), 0.0, 3.0);
      }
    });
    EXPECT_GT(fixes, 30);
    EXPECT_EQ(BASIC::TeamSide, c.side);
    EXPECT_EQ(BASIC::Unum, c.unum);

    const WorldModel& wm = replay.world();
    if (std::string(c.teammate).empty()) {
      continue;
    }
    EXPECT_GT(teammateSightings, 5);
    // The teammate said something, but not in the team's marked form: it was never heard.
    // Seeing it is enough for an entry in the heard table, at the origin and time 0.
    ASSERT_EQ(wm.mFriendGlobalMap.size(), 1u);
    const headFlagLocation& heard = wm.mFriendGlobalMap.at(c.teammate);
    EXPECT_EQ(heard.mLocation.mX, 0.0f);
    EXPECT_EQ(heard.mLocation.mY, 0.0f);
    EXPECT_EQ(heard.mValue, 0.0f);
    // The opponent was only in view before the placement: stale by now.
    ASSERT_EQ(wm.mOppositeRelativeMap.count("1"), 1u);
    const headFlagLocation& opponent = wm.mOppositeRelativeMap.at("1");
    EXPECT_EQ(opponent.mLocation.mX, 65535.0f);
    EXPECT_EQ(opponent.mLocation.mY, 65535.0f);
    EXPECT_EQ(opponent.mLocation.mZ, 65535.0f);
    EXPECT_EQ(opponent.mValue, 0.0f);
  }
}

TEST_F(TrafficReplayTest, BallOnTheCentreSpotWhileInView) {
  struct Case {
    const char* file;
    const char* team;
  } const cases[] = {{"left1.log", "Tolvane3D"}, {"left2.log", "Tolvane3D"},
                     {"right1.log", "Opponent"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ResetGlobals();
    BASIC::TeamName = c.team;
    // Before the placement the robots face the opponent goal, the orientation they start with.
    Replay replay(c.file, 0.0f);
    int sightings = 0;
    float lastSeen = 0.0f;
    FlagLocation lastVelocity;
    replay.Run([&](std::size_t i, const Player&, const WorldModel& wm) {
      if (wm.mBall.mSeeTime != MyTime::totalTime) {
        return;
      }
      ++sightings;
      lastSeen = wm.mBall.mSeeTime;
      lastVelocity = wm.mBall.mVelocity;
      EXPECT_LT(MyTime::totalTime, kPlacementTime);
      EXPECT_LT(PlanarDistance(wm.mBall.mGlobal.mX, wm.mBall.mGlobal.mY, 0.0f, 0.0f),
                kSpawnTolerance)
          << "ball at message " << i;
      EXPECT_NEAR(wm.mBall.mGlobal.mZ, 0.04f, kSpawnTolerance);
    });
    EXPECT_GE(sightings, 5);
    // The ball that rolls from (-2, 1) after message 250 is never in view: without a new
    // sighting no new velocity sample is taken.
    const WorldModel::BallLocation& ball = replay.world().mBall;
    EXPECT_EQ(ball.mPreSeeTime, lastSeen);
    EXPECT_EQ(ball.mVelocity.mX, lastVelocity.mX);
    EXPECT_EQ(ball.mVelocity.mY, lastVelocity.mY);
    EXPECT_TRUE(std::isfinite(ball.mStopLocation.mX));
    EXPECT_TRUE(std::isfinite(ball.mStopLocation.mY));
  }
}

// Where one robot places itself at the spawn, the robots of the other side must see it:
// the side's landmark table and the mirroring of the field both take part.
TEST_F(TrafficReplayTest, SpawnSightingsAgreeAcrossTheSides) {
  struct Seen {
    FlagLocation self;                           // mean camera position at the spawn
    std::map<std::string, FlagLocation> others;  // last head sighting per key at the spawn
    int fixes = 0;
  };
  const auto play = [](const char* file, const char* team) {
    ResetGlobals();
    BASIC::TeamName = team;
    Seen seen;
    Replay replay(file, 0.0f);
    replay.Run([&](std::size_t i, const Player& player, const WorldModel& wm) {
      if (MyTime::totalTime >= kPlacementTime || i < 5) {
        return;
      }
      if (FreshFix(player, wm)) {
        seen.self = seen.self + player.mHeadLocation;
        ++seen.fixes;
      }
      for (const auto& [key, other] : wm.mOppositeSeeMap) {
        if (other.mHeadTime == MyTime::totalTime) {
          seen.others[key] = other.mGlobal;
          EXPECT_EQ(wm.mOppositeGlobalMap.at(key).mLocation.mX, other.mGlobal.mX);
          EXPECT_NE(wm.mOppositeRelativeMap.at(key).mLocation.mX, 65535.0f);
        }
      }
    });
    EXPECT_GT(seen.fixes, 0) << file;
    if (seen.fixes > 0) {
      seen.self = seen.self / static_cast<float>(seen.fixes);
    }
    return seen;
  };
  const Seen left1 = play("left1.log", "Tolvane3D");
  const Seen left2 = play("left2.log", "Tolvane3D");
  const Seen right1 = play("right1.log", "Opponent");

  // The two frames are turned by 180 degrees against each other.
  const auto mirrored = [](const FlagLocation& p) { return FlagLocation{-p.mX, -p.mY, p.mZ}; };
  struct Pair {
    const char* name;
    const Seen* viewer;
    const char* key;
    FlagLocation expected;
  } const pairs[] = {
      {"left 1 sees right 1", &left1, "1", mirrored(right1.self)},
      {"left 2 sees right 1", &left2, "1", mirrored(right1.self)},
      {"right 1 sees left 2", &right1, "2", mirrored(left2.self)},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(p.viewer->others.count(p.key), 1u);
    const FlagLocation& at = p.viewer->others.at(p.key);
    EXPECT_LT(PlanarDistance(at.mX, at.mY, p.expected.mX, p.expected.mY), 2 * kSpawnTolerance);
    EXPECT_NEAR(at.mZ, p.expected.mZ, kSpawnTolerance);
    EXPECT_LT(std::fabs(at.mX), BASIC::FieldLength / 2 + 0.5f);
    EXPECT_LT(std::fabs(at.mY), BASIC::FieldWidth / 2 + 0.5f);
  }
}

}  // namespace
