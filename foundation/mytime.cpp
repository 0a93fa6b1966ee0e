// Wall-clock stopwatch.
#include "foundation/mytime.h"

namespace {

long MicrosecondFieldDifference(const timeval& start, const timeval& end) {
  long difference = static_cast<long>(end.tv_usec) - static_cast<long>(start.tv_usec);
  if (difference < 0) {
    difference += 1000000;
  }
  return difference;
}

}  // namespace

void MyTime::SetStart() { gettimeofday(&mStartTime, nullptr); }

void MyTime::SetEnd() {
  gettimeofday(&mEndTime, nullptr);
  mInterval = MicrosecondFieldDifference(mStartTime, mEndTime);
}

void MyTime::Wait(int microseconds) {
  timeval start{};
  gettimeofday(&start, nullptr);
  // The whole elapsed time, seconds included: the microsecond fields alone never reach a
  // second, so a wait of a second or more would never end.
  for (;;) {
    timeval now{};
    gettimeofday(&now, nullptr);
    const long long elapsed =
        (static_cast<long long>(now.tv_sec) - start.tv_sec) * 1000000LL + (now.tv_usec - start.tv_usec);
    if (elapsed >= microseconds) {
      return;
    }
  }
}

void MyTime::PrintInterval() {}
