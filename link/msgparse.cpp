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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks that atof skips before a number.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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

double ReadDecimalNumber(const std::string& text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && IsBlank(text[i])) {
    ++i;
  }
  const std::size_t start = i;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  std::size_t digits = 0;
  for (; i < size && IsDigit(text[i]); ++i) {
    ++digits;
  }
  if (i < size && text[i] == '.') {
    for (++i; i < size && IsDigit(text[i]); ++i) {
      ++digits;
    }
  }
  if (digits == 0) {
    return 0.0;
  }
  std::size_t end = i;
  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < size && (text[j] == '+' || text[j] == '-')) {
      ++j;
    }
    if (j < size && IsDigit(text[j])) {
      while (j < size && IsDigit(text[j])) {
        ++j;
      }
      end = j;
    }
  }
  // Only the validated decimal prefix reaches strtod, so its result is what atof gives
  // for ordinary text and it can no longer see "nan", "inf" or "0x".
  const std::string prefix = text.substr(start, end - start);
  const double value = std::strtod(prefix.c_str(), nullptr);
  if (!std::isfinite(value)) {
    return std::copysign(DBL_MAX, value);
  }
  return value;
}

float ReadDecimalFloat(const std::string& text) {
  return static_cast<float>(std::clamp(ReadDecimalNumber(text), -double{FLT_MAX}, double{FLT_MAX}));
}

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
