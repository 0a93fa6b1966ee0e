// The server clock that stamps every sighting and reading, and a wall-clock stopwatch.
#pragma once

#include <sys/time.h>

class MyTime {
 public:
  static inline float totalTime = -1.0f;  // seconds, server time of the last time perception

  MyTime() {}
  ~MyTime() {}

  void SetStart();
  // Stores as the interval the difference of the microsecond fields alone.
  void SetEnd();
  // Busy-waits until microseconds have passed since the call.
  void Wait(int microseconds);
  void PrintInterval();

  timeval mStartTime{};
  timeval mEndTime{};
  long mInterval = 0;  // microseconds
};
