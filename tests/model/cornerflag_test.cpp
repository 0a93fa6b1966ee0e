// Re-localisation from the corner flags: the heading rebuilt from still-head sightings of
// the two flags of one end line, and when it is not written.
#include "model/cornerflag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/basic.h"

namespace {

const OperateMatrix kMatrix;

class CornerFlagTest : public ::testing::Test {
 public:
  void SetUp() override {
    BASIC::TeamSide = "left";
    *player_.mTorseRotateMatrix = kMatrix.GetRotateZ(33.0f);
  }
  void TearDown() override { BASIC::TeamSide = "left"; }

  void See(const std::string& flag, float x, float y, float z = -0.45f) {
    world_.mStillFlagMap[flag].mBodyRelative = FlagLocation{x, y, z};
  }

  // The flag as seen from a player standing at (x, y) with the given heading (degrees),
  // from the landmark table of the player's side, 0.45 m below the camera.
  void SeeFrom(const std::string& flag, float x, float y, float heading) {
    const auto& table =
        BASIC::TeamSide == "left" ? world_.mFlagOriginLeftMap : world_.mFlagOriginRightMap;
    const FlagLocation& at = table.at(flag);
    const FlagLocation body = kMatrix.Muti(kMatrix.GetRotateZ(-heading),
                                           FlagLocation{at.mX - x, at.mY - y, 0.0f});
    See(flag, body.mX, body.mY);
  }

  void ExpectHeading(float yaw) {
    const Matrix3 expected = kMatrix.GetRotateZ(yaw);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR((*player_.mTorseRotateMatrix)[row][column], expected[row][column], 2e-6)
            << "yaw " << yaw << " at " << row << column;
      }
    }
  }

  void ExpectUnchanged() {
    EXPECT_EQ(*player_.mTorseRotateMatrix, kMatrix.GetRotateZ(33.0f));
  }

  Player player_{"1"};  // both feet's readings alike and upright: a stable stance
  WorldModel world_;
};

TEST_F(CornerFlagTest, FacingAlongTheFieldFromTheTouchLine) {
  See("F1R", 10.0f, 0.0f);
  See("F2R", 10.0f, -20.0f);
  GetLocationWithoutGYR(world_, player_);
  ExpectHeading(0.0f);
}

TEST_F(CornerFlagTest, TurnedAQuarterToTheRight) {
  See("F1R", 0.0f, 10.0f);
  See("F2R", 20.0f, 10.0f);
  GetLocationWithoutGYR(world_, player_);
  ExpectHeading(-90.0f);
}

TEST_F(CornerFlagTest, TheWrittenOrientationIsSharedWithCopiesOfThePlayer) {
  const Player mainLoopCopy = player_;
  See("F1R", 0.0f, 10.0f);
  See("F2R", 20.0f, 10.0f);
  GetLocationWithoutGYR(world_, player_);
  EXPECT_EQ(*mainLoopCopy.mTorseRotateMatrix, *player_.mTorseRotateMatrix);
  // The world model is a copy: its still-head table gets no entries for unseen flags.
  EXPECT_EQ(world_.mStillFlagMap.size(), 2u);
}

TEST_F(CornerFlagTest, HeadingFromAnyPlaceInTheFieldOnEitherSide) {
  struct Case {
    const char* side;
    float x, y, heading;
    bool seeLeftPair, seeRightPair;
  };
  const Case cases[] = {
      {"left", 5.0f, 4.0f, 0.0f, false, true},    {"left", -8.0f, -3.0f, 135.0f, true, false},
      {"left", 0.5f, 9.0f, -60.0f, true, true},   {"left", 12.0f, -9.5f, 179.0f, true, true},
      {"right", 5.0f, 4.0f, 0.0f, true, false},   {"right", -11.0f, 2.0f, -120.0f, false, true},
      {"right", 3.0f, -6.0f, 45.0f, true, true},  {"right", -14.0f, 0.0f, 90.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.y) + " heading " + std::to_string(c.heading));
    BASIC::TeamSide = c.side;
    world_.mStillFlagMap.clear();
    for (const auto& [pair, seen] : {std::pair{"L", c.seeLeftPair}, {"R", c.seeRightPair}}) {
      if (seen) {
        SeeFrom(std::string("F1") + pair, c.x, c.y, c.heading);
        SeeFrom(std::string("F2") + pair, c.x, c.y, c.heading);
      }
    }
    GetLocationWithoutGYR(world_, player_);
    ExpectHeading(c.heading);
  }
}

TEST_F(CornerFlagTest, RightSideMeasuresFromTheFlagOnItsPositiveTouchLine) {
  // On side "right", F2L stands at (15, 10): y is measured down from that touch line.
  BASIC::TeamSide = "right";
  See("F2L", 10.0f, 6.0f);
  See("F1L", 10.0f, -14.0f);
  GetLocationWithoutGYR(world_, player_);
  ExpectHeading(0.0f);
}

TEST_F(CornerFlagTest, TiesChooseTheOwnEndLineAndItsSecondFlag) {
  // From the centre spot all four flags are equally far. Each reading fits the centre
  // spot with a different heading, so the heading written tells which flag was used:
  // F1R 180, F2R -90, F1L 0, F2L 90.
  See("F1R", -15.0f, -10.0f);
  See("F2R", 10.0f, 15.0f);
  See("F1L", -15.0f, 10.0f);
  See("F2L", -10.0f, 15.0f);
  GetLocationWithoutGYR(world_, player_);
  ExpectHeading(90.0f);
}

TEST_F(CornerFlagTest, TheDepthBelowTheCameraIsComparedInDouble) {
  // -0.4f lies just below -0.4; the next float up lies above it.
  struct Case {
    float depth;
    bool written;
  };
  for (const Case c : {Case{-0.4f, true}, Case{std::nextafter(-0.4f, 0.0f), false}}) {
    SCOPED_TRACE(c.depth);
    SetUp();
    See("F1R", 10.0f, 0.0f, c.depth);
    See("F2R", 10.0f, -20.0f, c.depth);
    GetLocationWithoutGYR(world_, player_);
    if (c.written) {
      ExpectHeading(0.0f);
    } else {
      ExpectUnchanged();
    }
  }
}

TEST_F(CornerFlagTest, APairTooCloseTogetherGivesWayToTheOther) {
  // The opponent's flags read less than 3 m apart in sum, which two flags 20 m apart
  // cannot be; the own end line, though farther, decides.
  See("F1R", 1.0f, 0.5f);
  See("F2R", 1.2f, -0.5f);
  SeeFrom("F1L", 5.0f, 4.0f, -30.0f);
  SeeFrom("F2L", 5.0f, 4.0f, -30.0f);
  GetLocationWithoutGYR(world_, player_);
  ExpectHeading(-30.0f);
}

TEST_F(CornerFlagTest, ReadingsBeyondTheEndLineCountAsOnIt) {
  // 2 m and 3 m from two flags 20 m apart: no point in the field fits. The player is put
  // on the end line, 9.875 m from F1R, where F1R lies straight along the line.
  See("F1R", 2.0f, 0.0f, -0.5f);
  See("F2R", 3.0f, 0.0f, -0.5f);
  GetLocationWithoutGYR(world_, player_);
  ExpectHeading(90.0f);
}

TEST_F(CornerFlagTest, NothingIsWrittenWithoutAReliableSighting) {
  struct Case {
    const char* name;
    void (*prepare)(CornerFlagTest&);
  };
  const Case cases[] = {
      {"no flag seen", [](CornerFlagTest&) {}},
      {"one flag of each pair",
       [](CornerFlagTest& t) {
         t.See("F1R", 10.0f, 0.0f);
         t.See("F2L", -10.0f, 0.0f);
       }},
      {"chosen flag only 0.3 m below the camera",
       [](CornerFlagTest& t) {
         t.See("F1R", 10.0f, 0.0f, -0.3f);
         t.See("F2R", 10.0f, -20.0f, -0.3f);
       }},
      {"the other flag well below, the chosen one not",
       [](CornerFlagTest& t) {
         t.See("F1R", 10.0f, 0.0f, -0.3f);
         t.See("F2R", 10.0f, -20.0f, -0.45f);
       }},
      {"feet read in different messages",
       [](CornerFlagTest& t) {
         t.See("F1R", 10.0f, 0.0f);
         t.See("F2R", 10.0f, -20.0f);
         t.player_.mRFootFRP.mTime = 0.5f;
       }},
      // Squares of such distances overflow: no heading comes out of them.
      {"sightings beyond any distance",
       [](CornerFlagTest& t) {
         for (const char* flag : {"F1R", "F2R", "F1L", "F2L"}) {
           t.See(flag, 1.0e30f, 1.0e30f);
         }
       }},
      {"sightings at the largest float",
       [](CornerFlagTest& t) {
         t.See("F1L", 3.4e38f, -3.4e38f);
         t.See("F2L", -3.4e38f, 3.4e38f);
         t.See("F1R", 3.4e38f, 3.4e38f);
         t.See("F2R", 3.4e38f, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.mStillFlagMap.clear();
    player_.mRFootFRP.mTime = 0.0f;
    c.prepare(*this);
    GetLocationWithoutGYR(world_, player_);
    ExpectUnchanged();
    for (const auto& row : *player_.mTorseRotateMatrix) {
      for (const float value : row) {
        EXPECT_TRUE(std::isfinite(value));
      }
    }
  }
}

}  // namespace
