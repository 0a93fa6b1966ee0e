// The decision driver: the init command, the order of one cycle, the rules that run
// before the state step, and the beam and say commands.
#include "decision/behavior.h"

#include <array>
#include <sstream>
#include <utility>

#include "decision/strategy.h"
#include "foundation/basic.h"
#include "foundation/decimalnumber.h"
#include "foundation/flaglocation.h"
#include "foundation/mytime.h"

int waitCount = 40;

namespace {

// Before kick-off and after a goal every player goes back to the zero pose and the beam.
bool IsPlacementMode(const std::string& playMode) {
  return playMode == "BeforeKickOff" || playMode.starts_with("Goal");
}

// The opponent's side as it appears in play-mode names, in the three spellings the
// modes use.
constexpr std::array<const char*, 3> kRightNames{"Right", "RIGHT", "right"};
constexpr std::array<const char*, 3> kLeftNames{"Left", "LEFT", "left"};

// Only the start of a mode names the side that plays; what lies beyond character 100 of
// an overlong text does not count.
constexpr std::size_t kLastSidePosition = 100;

bool IsOpponentSetPlay(const std::string& playMode, const std::string& side) {
  if (playMode == "PlayOn" || playMode == "BeforeKickOff") {
    return false;
  }
  const std::array<const char*, 3>* names = nullptr;
  if (side == "left") {
    names = &kRightNames;
  } else if (side == "right") {
    names = &kLeftNames;
  } else {
    return false;
  }
  for (const char* name : *names) {
    const std::size_t at = playMode.find(name);
    if (at != std::string::npos && at <= kLastSidePosition) {
      return true;
    }
  }
  return false;
}

// The say message goes into a command unchecked, and the game state can set the number
// from the network: only a plain number of one or two digits may pass.
bool IsPlainUniformNumber(const std::string& unum) {
  if (unum.empty() || unum.size() > 2) {
    return false;
  }
  for (const char c : unum) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// A coordinate cut to whole hundredths (truncated toward zero, in single precision), as
// teammates read it back; false when the hundredths do not fit an int.
bool ToHundredths(float value, float& out) {
  const float scaled = value * 100.0f;
  if (!FitsInInt(scaled)) {
    return false;
  }
  out = static_cast<float>(static_cast<int>(scaled)) / 100.0f;
  return true;
}

// The server drops longer say messages without a word.
constexpr std::size_t kLongestSayMessage = 20;

}  // namespace

Behavior::Behavior() = default;

Behavior::Behavior(std::string unum)
    : mUnum(std::move(unum)), mAction(std::make_unique<Action>()) {
  mState = 12;
}

std::string Behavior::Think([[maybe_unused]] std::string msg, Player player, WorldModel wm) {
  if (!mInitSent) {
    mInitSent = true;
    return "(init (unum " + mUnum + ")(teamname " + BASIC::TeamName + "))";
  }
  std::stringstream reply;
  Strategy strategy(player, wm);
  mAction->SetPlayerInfo(player, wm);
  ApplyPlayModeRules(wm.mPlayMode);
  ApplyGyroErrorRule(player, wm.mPlayMode);
  StepState(reply, strategy, player, wm);
  ++mCount;
  AppendSay(reply, player);
  return std::move(reply).str();
}

void Behavior::ApplyPlayModeRules(const std::string& playMode) {
  if (IsPlacementMode(playMode)) {
    if (mState != 0) {
      mState = 12;
    }
    return;
  }
  // A walk decided during the opponent's set play turns into a stand before its first step.
  if (mState == 9 && IsOpponentSetPlay(playMode, BASIC::TeamSide)) {
    mState = 6;
  }
}

void Behavior::ApplyGyroErrorRule(const Player& player, const std::string& playMode) {
  // Beams and goals move the player on purpose; only a jump in play means a lost heading.
  if (!Player::s_ISErrorGYR && player.IsBound() && !IsPlacementMode(playMode)) {
    Player::s_ISErrorGYR = true;
  }
}

void Behavior::AppendSay(std::stringstream& reply, const Player& player) {
  const std::string& unum = BASIC::Unum;
  if (!IsPlainUniformNumber(unum)) {
    return;
  }
  const double hundredths = (static_cast<double>(MyTime::totalTime) + 0.005) * 100.0;
  if (!FitsInInt(hundredths)) {
    return;
  }
  // Each number from 1 to 10 has two cycles of its own in every 0.4 s.
  const int slot = (static_cast<int>(hundredths) / 4) % 10;
  const int own = static_cast<int>(ReadDecimalNumber(unum) - 1.0);
  if (slot != own) {
    return;
  }
  float x = 0.0f;
  float y = 0.0f;
  if (!ToHundredths(player.mTorseLocation.mX, x) || !ToHundredths(player.mTorseLocation.mY, y)) {
    return;
  }
  std::ostringstream message;
  message << BASIC::hearMsgKey << unum << x << 'y' << y;
  const std::string text = std::move(message).str();
  if (text.size() > kLongestSayMessage) {
    return;
  }
  reply << "(say " << text << ")";
}

float BeamTurn(const std::string& beam) {
  const std::size_t lastSpace = beam.rfind(' ');
  return lastSpace == std::string::npos ? 0.0f : ReadDecimalFloat(beam.substr(lastSpace + 1));
}

std::string KickOffTableBeam(const std::string& playMode) {
  const std::string& side = BASIC::TeamSide;
  const bool ownKickOff = (playMode == "BeforeKickOff" && side == "left") ||
                          (playMode == "Goal_Left" && side == "right") ||
                          (playMode == "Goal_Right" && side == "left");
  if (BASIC::Unum == "9" && ownKickOff) {
    return "(beam -1.8 2.0 -60)";
  }
  // The table has places for the numbers 1 to 11 only; any other number stays unbeamed.
  std::istringstream text(BASIC::Unum);
  int number = 0;
  if (!(text >> number) || number < 1 || number > 11) {
    return {};
  }
  const FlagLocation& place = BASIC::BeamplayerGroup[static_cast<std::size_t>(11 - number)].mLocation;
  std::ostringstream beam;
  beam << "(beam " << place.mX << " " << place.mY << " " << place.mZ << ")";
  return beam.str();
}
