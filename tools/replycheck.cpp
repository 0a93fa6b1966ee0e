/*
 * Checks a player reply one item at a time. CheckReply finds each top-level parenthesised item by
 * counting depth, splits its inside at single spaces with Words, and judges the first word as the
 * command. Numeric arguments go through IsFiniteNumber and say text through IsSayMessage. Joint
 * items must follow kEffectorOrder, counted across the whole reply, so a reply holds either no
 * joints or all 22 in order.
 */
#include "tools/replycheck.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace testing_tools {
namespace {

// The only order in which joint items are accepted; CheckReply matches each joint item against the
// next unused entry, so a repeated or skipped effector is rejected as misplaced.
constexpr std::array<std::string_view, 22> kEffectorOrder{
    "he1",  "he2",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1",
    "rle1", "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

// A decimal number as a text stream writes one, and finite.
bool IsFiniteNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      ++digits;
    }
  }
  // Rejects a lone '-' or '.', yet accepts forms such as '.5' and '5.', since digits on either
  // side of the point count.
  if (digits == 0) {
    return false;
  }
  // Only a lower-case 'e' starts an exponent; an 'E' is left unread and fails the final whole-text
  // check.
  if (i < text.size() && text[i] == 'e') {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    const std::size_t exponentStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
    }
    if (i == exponentStart) {
      return false;
    }
  }
  // The shape check alone lets '1e999' through; strtod turns it into infinity, which isfinite then
  // rejects.
  return i == text.size() && std::isfinite(std::strtod(std::string(text).c_str(), nullptr));
}

// Splits at every single space and keeps empty words, so 'a  b' gives 'a', '', 'b' and empty text
// gives one empty word, which keeps words.front() in CheckReply valid.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool IsSayMessage(std::string_view message) {
  if (message.empty() || message.size() > 20) {
    return false;
  }
  for (const char c : message) {
    if (c < 0x21 || c > 0x7E || c == '(' || c == ')') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CheckReply(const std::string& reply, bool initAllowed) {
  std::size_t joints = 0;
  std::size_t at = 0;
  while (at < reply.size()) {
    if (reply[at] != '(') {
      return "text between items at " + std::to_string(at);
    }
    // Depth starts at the opening parenthesis, so end stops at its matching close and nested init
    // arguments stay inside the item.
    int depth = 0;
    std::size_t end = at;
    for (; end < reply.size(); ++end) {
      depth += reply[end] == '(' ? 1 : reply[end] == ')' ? -1 : 0;
      if (depth == 0) {
        break;
      }
    }
    if (end == reply.size()) {
      return "unclosed item at " + std::to_string(at);
    }
    const std::string_view item(reply.data() + at + 1, end - at - 1);
    const std::string shown = "(" + std::string(item) + ")";
    const std::vector<std::string_view> words = Words(item);
    const std::string_view name = words.front();
    if (name == "init") {
      // The init arguments are only looked for as substrings, because splitting at spaces cuts
      // them apart.
      if (!initAllowed || item.find("(unum ") == std::string_view::npos ||
          item.find(")(teamname ") == std::string_view::npos) {
        return "unexpected init command " + shown;
      }
    } else if (name == "beam") {
      if (words.size() != 4 || !IsFiniteNumber(words[1]) || !IsFiniteNumber(words[2]) ||
          !IsFiniteNumber(words[3])) {
        return "bad beam command " + shown;
      }
    } else if (name == "say") {
      if (words.size() != 2 || !IsSayMessage(words[1])) {
        return "bad say command " + shown;
      }
    } else if (joints < kEffectorOrder.size() && name == kEffectorOrder[joints]) {
      if (words.size() != 2 || !IsFiniteNumber(words[1])) {
        return "bad joint speed " + shown;
      }
      ++joints;
    } else {
      return "unknown or misplaced item " + shown;
    }
    at = end + 1;
  }
  // An empty reply passes, but a partial joint set fails here: 'he1' and 'he2' alone give 2 of 22.
  if (joints != 0 && joints != kEffectorOrder.size()) {
    return "joint speed message with " + std::to_string(joints) + " of 22 effectors";
  }
  return {};
}

}  // namespace testing_tools
