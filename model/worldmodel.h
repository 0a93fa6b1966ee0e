// The player's record of the field and the game: clock, play mode, landmarks, other
// players and the ball. A plain value; every copy is independent.
#pragma once

#include <array>
#include <map>
#include <string>

#include "foundation/flaglocation.h"

class WorldModel {
 public:
  struct BallLocation {
    FlagLocation mHeadRelative;  // metres, camera frame, last sighting
    FlagLocation mBodyRelative;  // metres, turned by the neck and head angles of the sighting
    FlagLocation mGlobal;        // metres, field position
    FlagLocation mPreGlobal;     // metres, field position at the previous velocity sample
    FlagLocation mVelocity;      // metres per second
    FlagLocation mStopLocation;  // metres, predicted resting point (x, y)
    float mSeeTime = 0.0f;       // seconds, server clock of the last sighting
    float mPreSeeTime = 0.0f;    // seconds, sighting time of the previous velocity sample
    float mSeeNeckAngle = 0.0f;  // degrees, hj1 at the sighting
    float mSeeHeadAngle = 0.0f;  // degrees, hj2 at the sighting
    float mSpare = 0.0f;

    BallLocation() = default;
  };

  struct BallToGoal {
    float mDistance = 0.0f;        // metres, ball to goal centre
    float mAngle = 0.0f;           // degrees, ball to goal centre
    float mLeftPostAngle = 0.0f;   // degrees, ball to the post at y = +GoalWidth/2
    float mRightPostAngle = 0.0f;  // degrees, ball to the post at y = -GoalWidth/2
  };

  WorldModel();

  // Landmark field positions for both sides from the current field constants.
  void SetmFlagOriginMap();
  // The three fixed formation arrays.
  void SetPlayerLocation();

  float mPreGameTime = 0.0f;  // seconds, game time minus 0.1
  float mGameTime = 0.0f;     // seconds
  std::string mPlayMode = "BeforeKickOff";
  std::map<std::string, FRPFlagLocation> mSeeFlagMap;
  std::map<std::string, GYRCalFlagLocation> mStillFlagMap;
  std::map<std::string, FlagLocation> mFlagOriginLeftMap;
  std::map<std::string, FlagLocation> mFlagOriginRightMap;
  std::map<std::string, PlayerSeeInfoFlagLocation> mFriendSeeMap;
  std::map<std::string, PlayerSeeInfoFlagLocation> mOppositeSeeMap;
  std::map<std::string, headFlagLocation> mFriendGlobalMap;
  std::map<std::string, headFlagLocation> mOppositeGlobalMap;
  std::map<std::string, headFlagLocation> mOppositeRelativeMap;
  std::map<std::string, headFlagLocation> mFriendRelativeMap;
  BallLocation mBall;
  BallToGoal mBallToOppositeGoal;
  BallToGoal mBallToOwnGoal;
  std::array<PlayerFlagLocation, 4> mFormationBack{};
  std::array<PlayerFlagLocation, 2> mFormationFront{};
  std::array<PlayerFlagLocation, 6> mFormationAll{};

  static inline int circleCount = 0;  // decisions made so far
};
