// The perception parser: cuts each server message into its perceptor items by
// positional text search and writes what they report into the body and world model.
#pragma once

#include <string>
#include <vector>

#include "foundation/decimalnumber.h"
#include "foundation/flaglocation.h"
#include "model/player.h"
#include "model/worldmodel.h"

// A polar sighting (distance, horizontal and vertical angle in degrees) as a camera-frame
// position: x forward, y left, z up.
FlagLocation Pol2RAngle(FlagLocation polar);
// Degrees into [-180, 180].
double GetNormalizedAngle(double degrees);

class MsgParse {
 public:
  // The bodies of the top-level groups of text, in order.
  std::vector<std::string> Parse(std::string text);

  // Searches the groups of text for the first item that starts with name and stores the
  // text after name and its separator; value is left alone when none matches.
  bool GetValue(std::string text, std::string name, std::string& value);
  bool GetValue(std::string text, std::string name, float& value);
  // Takes item as starting with name without checking it; always true.
  bool GetValue_A(std::string item, std::string name, std::string& value);
  bool GetValue_A(std::string item, std::string name, float& value);

  // Stores the head of text (up to its first space), then reads the three values of the
  // first item that starts with name; a, b, c are left alone when none matches.
  bool GetFlag(std::string text, std::string name, float& a, float& b, float& c,
               std::string& head);
  bool GetFlag(std::string text, std::string name, std::string& a, std::string& b,
               std::string& c, std::string& head);

  // Hands each item of one perception message to its handler, in message order.
  void PareseMsg(std::string message, Player& player, WorldModel& worldModel);

  void ParseTotalTime(std::string item);
  void ParseTimeInfo(const std::string& item, WorldModel& worldModel);
  void ParseGYRInfro(const std::string& item, Player& player);
  // The torso accelerometer, "ACC (n torso) (a X Y Z)", in m/s².
  void ParseACCInfo(const std::string& item, Player& player);
  void ParseHingeJointInfo(const std::string& item, Player& player);
  void ParseFRPInfo(std::string item, Player& player, WorldModel& worldModel);
  void SeeInfo(const std::string& item, Player& player, WorldModel& worldModel);
  void ParsePlayerInfo(const std::string& playerChild, Player& player, WorldModel& worldModel);
  void ParseHearMsg(const std::string& item, Player& player, WorldModel& worldModel);
};
