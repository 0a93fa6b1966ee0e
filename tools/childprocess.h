// Runs a built program as a child process with its output captured, for tests that
// check exit statuses and what a program prints. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_tools {

struct ChildResult {
  bool finished = false;  // ended by itself within the limit; otherwise it was killed
  int exitStatus = -1;    // when it exited
  int signal = 0;         // when a signal ended it
  std::string out;        // everything it wrote to the standard output
  std::string err;        // everything it wrote to the standard error stream
};

class ChildProcess {
 public:
  // Starts path with the given arguments (the program name is added as argument 0).
  ChildProcess(const std::string& path, const std::vector<std::string>& arguments);
  // The same, with both output streams appended to logFile instead of captured: for
  // programs that run long and whose output nobody reads while they run.
  ChildProcess(const std::string& path, const std::vector<std::string>& arguments,
               const std::string& logFile);
  // Kills the child if it is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Signal(int signalNumber);
  pid_t Pid() const { return mPid; }
  // True while the child has not ended; never waits.
  bool Running();
  // Waits until the child sleeps in a blocking call (such as its wait for the next
  // message), so that a test acts on a state the child is in rather than on a guess of
  // how long it needs to get there; false when it did not within the limit.
  bool WaitUntilBlocked(std::chrono::milliseconds limit = std::chrono::milliseconds(15000));
  // Collects the output until the child ends; kills it at the limit.
  ChildResult Wait(std::chrono::milliseconds limit = std::chrono::milliseconds(15000));

 private:
  void Launch(const std::string& path, const std::vector<std::string>& arguments, int out,
              int err);

  pid_t mPid = -1;
  bool mReaped = false;  // Running() has collected the child's end already
  int mStatus = 0;       // its wait status then
  int mOut = -1;
  int mErr = -1;
};

// The scheduler state letter of a process from /proc ('S' while it sleeps in a blocking
// call, 'R' while it runs or waits for a processor); '?' when it cannot be read.
char SchedulerState(pid_t pid);

}  // namespace testing_tools
