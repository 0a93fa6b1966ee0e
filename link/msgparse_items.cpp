// The perception item handlers: each reads one perceptor item and writes what it reports,
// stamped with the server clock, into the body and world model.
#include <iostream>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "link/msgparse.h"

namespace {

// The decision states in which the head scans and sightings count as still-head data.
constexpr int kHeadSearchState = 36;
constexpr int kLookAroundState = 46;
// Gyro increments (degrees per cycle) below which the head counts as still.
constexpr double kStillRate = 0.01;

// A child's name: its text up to the first blank.
std::string HeadOf(const std::string& child) { return child.substr(0, child.find(' ')); }

// The angle of a joint as last reported, 0 when it never was; looks without adding.
float JointAngle(const Player& player, Player::JointID joint) {
  const auto found = player.mHingeJointMap.find(joint);
  return found == player.mHingeJointMap.end() ? 0.0f : found->second.mAngle;
}

// Where the uniform number of a heard teammate message ends. The say command writes the
// number directly followed by x in the stream's default form, and that form never starts
// with "0" except for "0" itself ("0y") or a fraction ("0.5y"). So "10" followed by
// anything other than "." or "y" is the two-character number 10 with x after it, and in
// every other case the number is the one character after the marker. Number 11 never
// speaks, so "11..." is number 1 with an x that starts with 1.
std::size_t NumberLength(const std::string& message, std::size_t numberStart) {
  const std::size_t after = numberStart + 2;
  if (message.compare(numberStart, 2, "10") == 0 && after < message.size() &&
      message[after] != '.' && message[after] != 'y') {
    return 2;
  }
  return 1;
}

// The uniform numbers the server hands out, 1 to 11, written as it writes them: no sign, no
// leading zero, no blank. The player tables are keyed by this text, so anything else would
// let a garbled or hostile stream add entries without bound.
bool IsUniformNumber(const std::string& text) {
  if (text.size() == 1) {
    return text[0] >= '1' && text[0] <= '9';
  }
  return text == "10" || text == "11";
}

bool IsTeammateNumber(const std::string& number) {
  return number != "11" && IsUniformNumber(number);
}

}  // namespace

void MsgParse::ParseTotalTime(std::string item) {
  for (const std::string& child : Parse(item)) {
    // Only a child headed "now" sets the clock. The value is read at a fixed offset after the
    // name, so any other child starting with "n" ("n", "nowhere") would read as 0 or as
    // whatever text sits there, and throw the clock that stamps every sighting back.
    if (HeadOf(child) == "now") {
      GetValue_A(child, "now", MyTime::totalTime);
    }
  }
}

void MsgParse::ParseTimeInfo(const std::string& item, WorldModel& worldModel) {
  if (worldModel.mPlayMode == "BeforeKickOff") {
    GetValue(item, "unum", BASIC::Unum);
    GetValue(item, "team", BASIC::TeamSide);
  }
  for (const std::string& child : Parse(item)) {
    if (child.empty()) {
      continue;
    }
    if (child[0] == 'p') {
      GetValue_A(child, "pm", worldModel.mPlayMode);
    } else if (HeadOf(child) == "t") {
      GetValue_A(child, "t", worldModel.mGameTime);
      worldModel.mPreGameTime = static_cast<float>(worldModel.mGameTime - 0.1);
    }
  }
}

void MsgParse::ParseGYRInfro(const std::string& item, Player& player) {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  std::string head;
  if (!GetFlag(item, "rt", x, y, z, head)) {
    return;
  }
  // Degrees per second into degrees per 20 ms cycle.
  SetFlagLocation(player.mGYRRate, x / 50, y / 50, z / 50);
  player.SetGYRTMatrix_Torse();
}

void MsgParse::ParseACCInfo(const std::string& item, Player& player) {
  FlagLocation sensed;
  std::string head;
  if (!GetFlag(item, "a", sensed.mX, sensed.mY, sensed.mZ, head)) {
    return;
  }
  // The sensor's frame is the gyro's: x to the right, y forward.
  SetFlagLocation(player.mAccelerometer, sensed.mY, -sensed.mX, sensed.mZ);
  player.mAccelerometerFresh = true;
}

void MsgParse::ParseHingeJointInfo(const std::string& item, Player& player) {
  Player::HingeJointSense sense;
  bool haveJoint = false;
  Player::JointID joint = Player::hj1;
  for (const std::string& child : Parse(item)) {
    if (child.empty()) {
      continue;
    }
    if (child[0] == 'n') {
      std::string name;
      GetValue_A(child, "n", name);
      const auto found = player.mJointIDMap.find(name);
      if (found == player.mJointIDMap.end()) {
        std::cerr << "(Behavior) unknown joint id!" << std::endl;
        return;
      }
      joint = found->second;
      haveJoint = true;
    } else if (child[0] == 'a') {
      GetValue_A(child, "ax", sense.mAngle);
      // An angle before any joint name belongs to no joint.
      if (haveJoint) {
        player.mHingeJointMap[joint] = Player::HingeJointSense{sense.mAngle, 0.0f};
      }
    }
  }
}

void MsgParse::ParseFRPInfo(std::string item, Player& player, WorldModel& /*worldModel*/) {
  FRPFlagLocation reading;
  // The three numbers carry over from child to child of this item.
  float a = 1.0f;
  float b = 1.0f;
  float c = 1.0f;
  std::string head;
  std::string footName;
  for (const std::string& child : Parse(item)) {
    if (child.empty()) {
      continue;
    }
    if (child[0] == 'f') {
      GetFlag(child, "f", a, b, c, head);
      SetFlagLocation(reading.mForce, a, b, c);
    } else if (child[0] == 'c') {
      GetFlag(child, "c", a, b, c, head);
      SetFlagLocation(reading.mContact, a, b, c);
    } else if (child[0] == 'n') {
      GetValue_A(child, "n", footName);
      reading.mTime = MyTime::totalTime;
    }
  }
  if (footName == "rf") {
    player.mRFootFRP = reading;
  } else {
    player.mLFootFRP = reading;
  }
}

void MsgParse::SeeInfo(const std::string& item, Player& player, WorldModel& worldModel) {
  const std::vector<std::string> children = Parse(item);
  if (children.empty()) {
    return;
  }
  worldModel.mSeeFlagMap.clear();
  float nearestDistance = 65536.0f;
  std::string nearestName;
  FlagLocation polar{1.0f, 1.0f, 1.0f};  // carries over to a child without "pol"
  for (const std::string& child : children) {
    if (child.empty()) {
      continue;
    }
    if (child[0] == 'P') {
      ParsePlayerInfo(child, player, worldModel);
      continue;
    }
    std::string name;
    GetFlag(child, "pol", polar.mX, polar.mY, polar.mZ, name);
    if (name == "L") {
      continue;  // field lines are not used
    }
    if (name == "B") {
      WorldModel::BallLocation& ball = worldModel.mBall;
      ball.mHeadRelative = Pol2RAngle(polar);
      ball.mSeeNeckAngle = JointAngle(player, Player::hj1);
      ball.mSeeHeadAngle = JointAngle(player, Player::hj2);
      ball.mSeeTime = MyTime::totalTime;
      player.mBallSeeAngle = polar.mY;
      Player::sphereAngleBallToHead1 = polar.mY;
      continue;
    }
    if (polar.mX < nearestDistance) {
      nearestDistance = polar.mX;
      nearestName = name;
    }
    worldModel.mSeeFlagMap[name] = FRPFlagLocation{Pol2RAngle(polar), polar, MyTime::totalTime};
    // The still-head table outlives the message, so only the field's own landmarks enter it;
    // made-up names in a garbled stream would otherwise add entries without bound.
    const bool scanning =
        Behavior::mState == kHeadSearchState || Behavior::mState == kLookAroundState;
    if (scanning && worldModel.mFlagOriginLeftMap.count(name) != 0) {
      GYRCalFlagLocation& still = worldModel.mStillFlagMap[name];
      // Signed on purpose: any turn the other way passes as still.
      const FlagLocation& rate = player.mGYRRate;
      if (rate.mX < kStillRate && rate.mY < kStillRate && rate.mZ < kStillRate) {
        still.mHeadRelative = Pol2RAngle(polar);
      }
      still.mPol = polar;
      still.mSeeTime = MyTime::totalTime;
      still.mSeeNeckAngle = JointAngle(player, Player::hj1);
      still.mSeeHeadAngle = JointAngle(player, Player::hj2);
    }
  }
  player.mNearestFlagName = nearestName;
}

void MsgParse::ParsePlayerInfo(const std::string& playerChild, Player& player,
                               WorldModel& worldModel) {
  PlayerSeeInfoFlagLocation seen;
  std::string teamName;
  std::string id;
  FlagLocation polar{1.0f, 1.0f, 1.0f};  // carries over to a part without "pol"
  std::string head;
  // Reads one body part's position and stamps it with the server clock.
  const auto store = [&](const std::string& part, FlagLocation& location, float& time) {
    GetFlag(part, "pol", polar.mX, polar.mY, polar.mZ, head);
    location = Pol2RAngle(polar);
    time = MyTime::totalTime;
    seen.mLastTime = MyTime::totalTime;
  };
  for (const std::string& part : Parse(playerChild)) {
    if (part.empty()) {
      continue;
    }
    const char second = part.size() > 1 ? part[1] : '\0';
    switch (part[0]) {
      case 'h':
        store(part, seen.mHead, seen.mHeadTime);
        break;
      case 'l':
        if (second == 'l') {
          store(part, seen.mLLowerArm, seen.mLLowerArmTime);
        } else if (second == 'f') {
          store(part, seen.mLFoot, seen.mLFootTime);
        }
        break;
      case 'r':
        if (second == 'l') {
          store(part, seen.mRLowerArm, seen.mRLowerArmTime);
        } else if (second == 'f') {
          store(part, seen.mRFoot, seen.mRFootTime);
        }
        break;
      case 'i':
        GetValue_A(part, "id", id);
        break;
      case 't':
        GetValue_A(part, "team", teamName);
        break;
      default:
        break;
    }
  }
  if (!IsUniformNumber(id)) {
    return;
  }
  // Every team name other than our own is the one opponent, so a stream of made-up team
  // names cannot widen the tables either.
  if (teamName != BASIC::TeamName) {
    worldModel.mOppositeSeeMap[id] = seen;
  } else if (id != BASIC::Unum) {
    worldModel.mFriendSeeMap[id] = seen;
  } else {
    player.mSelfSeeInfo = seen;
  }
}

void MsgParse::ParseHearMsg(const std::string& item, Player& /*player*/,
                            WorldModel& worldModel) {
  const std::string& marker = BASIC::hearMsgKey;
  const std::size_t at = item.find(marker);
  if (marker.empty() || at == std::string::npos || at < 2 || at > 199) {
    return;
  }
  const std::string message = item.substr(at);
  const std::size_t numberStart = marker.size();
  if (message.size() <= numberStart) {
    return;  // too short to name a sender
  }
  const std::size_t numberLength = NumberLength(message, numberStart);
  const std::string sender = message.substr(numberStart, numberLength);
  if (sender == BASIC::Unum || !IsTeammateNumber(sender)) {
    return;
  }
  const std::size_t xStart = numberStart + numberLength;
  const std::size_t yAt = message.find('y', xStart);
  const float x = ReadDecimalFloat(message.substr(xStart, yAt - xStart));
  const float y = yAt == std::string::npos ? 0.0f : ReadDecimalFloat(message.substr(yAt + 1));
  headFlagLocation& heard = worldModel.mFriendGlobalMap[sender];
  heard.mLocation = FlagLocation{x, y, 0.0f};
  heard.mValue = MyTime::totalTime;
}
