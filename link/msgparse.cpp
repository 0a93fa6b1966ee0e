// The perception parser: scanning of the S-expression text and dispatch of its items.
// Every read is positional, and every position is checked against the text's length:
// a message from the network may be cut short or garbled anywhere.
#include "link/msgparse.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.1415926;
// Angles this close to a quarter or half turn are taken as exact, so that a sighting
// straight ahead, behind, above or below has exact zeros in the other components.
constexpr double kExactAngle = 1e-5;

bool StartsWith(const std::string& text, const std::string& name) {
  return text.compare(0, name.size(), name) == 0;
}

// What follows name and the one separator character after it; empty when nothing does.
std::string ValueAfter(const std::string& item, const std::string& name) {
  const std::size_t at = name.size() + 1;
  return at < item.size() ? item.substr(at) : std::string();
}

// The text up to (not including) the first space, and what follows that space.
std::string UpToSpace(const std::string& text) { return text.substr(0, text.find(' ')); }
std::string AfterSpace(const std::string& text) {
  const std::size_t space = text.find(' ');
  return space == std::string::npos ? std::string() : text.substr(space + 1);
}

// The first item of items that starts with name, or nullptr.
const std::string* FindItem(const std::vector<std::string>& items, const std::string& name) {
  const auto found = std::find_if(items.begin(), items.end(),
                                  [&](const std::string& item) { return StartsWith(item, name); });
  return found == items.end() ? nullptr : &*found;
}

}  // namespace

double GetNormalizedAngle(double degrees) { return NormalizeAngle(degrees); }

FlagLocation Pol2RAngle(FlagLocation polar) {
  const double distance = polar.mX;
  const double horizontal = GetNormalizedAngle(polar.mY);
  const double vertical = GetNormalizedAngle(polar.mZ);

  double cosH = std::cos(horizontal * kPi / 180);
  double sinH = std::sin(horizontal * kPi / 180);
  if (std::fabs(horizontal) < kExactAngle) {
    cosH = 1;
    sinH = 0;
  } else if (std::fabs(std::fabs(horizontal) - 180) < kExactAngle) {
    cosH = -1;
    sinH = 0;
  }
  double cosV = std::cos(vertical * kPi / 180);
  double sinV = std::sin(vertical * kPi / 180);
  if (std::fabs(std::fabs(vertical) - 90) < kExactAngle) {
    cosV = 0;
    sinV = vertical > 0 ? 1 : -1;
  }
  return FlagLocation{static_cast<float>(distance * cosV * cosH),
                      static_cast<float>(distance * cosV * sinH),
                      static_cast<float>(distance * sinV)};
}

std::vector<std::string> MsgParse::Parse(std::string text) {
  std::vector<std::string> items;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      if (++depth == 1) {
        start = i + 1;
      }
    } else if (text[i] == ')') {
      // A stray ")" takes the depth below zero; the groups after it are then read one
      // level deeper, as their children.
      if (--depth == 0) {
        items.push_back(text.substr(start, i - start));
      }
    }
  }
  return items;
}

bool MsgParse::GetValue(std::string text, std::string name, std::string& value) {
  const std::vector<std::string> items = Parse(text);
  const std::string* item = FindItem(items, name);
  if (item == nullptr) {
    return false;
  }
  value = ValueAfter(*item, name);
  return true;
}

bool MsgParse::GetValue(std::string text, std::string name, float& value) {
  std::string valueText;
  if (!GetValue(text, name, valueText)) {
    return false;
  }
  value = ReadDecimalFloat(valueText);
  return true;
}

bool MsgParse::GetValue_A(std::string item, std::string name, std::string& value) {
  value = ValueAfter(item, name);
  return true;
}

bool MsgParse::GetValue_A(std::string item, std::string name, float& value) {
  value = ReadDecimalFloat(ValueAfter(item, name));
  return true;
}

bool MsgParse::GetFlag(std::string text, std::string name, float& a, float& b, float& c,
                       std::string& head) {
  std::vector<std::string> items = Parse(text);
  if (items.empty()) {
    items.push_back(text);
  }
  head = UpToSpace(text);
  const std::string* item = FindItem(items, name);
  if (item == nullptr) {
    return false;
  }
  std::string rest = ValueAfter(*item, name);
  a = ReadDecimalFloat(UpToSpace(rest));
  rest = AfterSpace(rest);
  b = ReadDecimalFloat(UpToSpace(rest));
  // The third number is read from the space on: blanks before a number are skipped.
  const std::size_t space = rest.find(' ');
  c = space == std::string::npos ? 0.0f : ReadDecimalFloat(rest.substr(space));
  return true;
}

bool MsgParse::GetFlag(std::string text, std::string name, std::string& a, std::string& b,
                       std::string& c, std::string& head) {
  const std::vector<std::string> items = Parse(text);
  head = UpToSpace(text);
  const std::string* item = FindItem(items, name);
  if (item == nullptr) {
    return false;
  }
  std::string rest = ValueAfter(*item, name);
  a = UpToSpace(rest);
  rest = AfterSpace(rest);
  b = UpToSpace(rest);
  c = UpToSpace(AfterSpace(rest));
  return true;
}

void MsgParse::PareseMsg(std::string message, Player& player, WorldModel& worldModel) {
  for (const std::string& item : Parse(message)) {
    if (item.empty()) {
      continue;
    }
    switch (item[0]) {
      case 'A':
        if (item.compare(0, 4, "ACC ") == 0) {
          ParseACCInfo(item, player);
        }
        break;
      case 'F':
        ParseFRPInfo(item, player, worldModel);
        break;
      case 'G':
        if (item.size() > 1 && item[1] == 'S') {
          ParseTimeInfo(item, worldModel);
        } else if (item.size() > 1 && item[1] == 'Y') {
          ParseGYRInfro(item, player);
        }
        break;
      case 'H':
        ParseHingeJointInfo(item, player);
        break;
      case 'S':
        SeeInfo(item, player, worldModel);
        break;
      case 'h':
        ParseHearMsg(item, player, worldModel);
        break;
      case 't':
        ParseTotalTime(item);
        break;
      default:
        break;
    }
  }
}
