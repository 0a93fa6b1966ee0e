// Reading the player's replies back: the joint speed message item by item, the all-stop
// message, and which kind of command a reply holds.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

// The order of the items in every joint speed message.
inline constexpr std::array<const char*, 22> kEffectorOrder{
    "he1",  "he2",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1",
    "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

// The 22 speeds of text that is exactly one joint speed message: every effector once, in
// order, each with a finite number. Nothing for any other text.
inline std::optional<std::array<double, 22>> JointSpeeds(const std::string& text) {
  std::array<double, 22> speeds{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < kEffectorOrder.size(); ++i) {
    const std::string head = std::string("(") + kEffectorOrder[i] + " ";
    if (text.compare(at, head.size(), head) != 0) {
      return std::nullopt;
    }
    at += head.size();
    const std::size_t close = text.find(')', at);
    if (close == std::string::npos || close == at) {
      return std::nullopt;
    }
    const std::string number = text.substr(at, close - at);
    char* end = nullptr;
    speeds[i] = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(speeds[i])) {
      return std::nullopt;
    }
    at = close + 1;
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  return speeds;
}

// Every joint told to stand still.
inline std::string AllStop() {
  std::string text;
  for (const char* effector : kEffectorOrder) {
    text += std::string("(") + effector + " 0)";
  }
  return text;
}

enum class Reply { kNothing, kJoints, kAllStop, kBeam, kOther };

inline const char* ToString(Reply kind) {
  switch (kind) {
    case Reply::kNothing:
      return "nothing";
    case Reply::kJoints:
      return "joint speeds";
    case Reply::kAllStop:
      return "all-stop";
    case Reply::kBeam:
      return "beam";
    case Reply::kOther:
      return "other";
  }
  return "?";
}

// A beam command: "(beam " and three numbers, nothing else.
inline bool IsBeam(const std::string& text) {
  if (text.rfind("(beam ", 0) != 0 || text.back() != ')') {
    return false;
  }
  const char* at = text.c_str() + 6;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    if (end == at || !std::isfinite(value)) {
      return false;
    }
    at = end;
  }
  return std::string(at) == ")";
}

inline Reply KindOf(const std::string& text) {
  if (text.empty()) {
    return Reply::kNothing;
  }
  if (text == AllStop()) {
    return Reply::kAllStop;
  }
  if (JointSpeeds(text)) {
    return Reply::kJoints;
  }
  return IsBeam(text) ? Reply::kBeam : Reply::kOther;
}
