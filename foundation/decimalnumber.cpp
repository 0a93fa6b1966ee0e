#include "foundation/decimalnumber.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks that atof skips before a number.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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
