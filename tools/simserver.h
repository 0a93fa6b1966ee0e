// The real simulation server for tests of real play: started headless through its
// rcssserver3d-run launcher on two ports of its own, its output kept in a log file, and
// stopped by its process id. A watchdog process kills it should the test process die
// first, so no server outlives its test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_tools {

struct SimServerOptions {
  bool sync = true;      // wait every cycle for each player's (syn): see Relay
  bool fast = true;      // no real-time pacing
  bool oneType = false;  // eleven robots of the standard type per team
};

class SimServer {
 public:
  // RCSSSERVER3D_PREFIX, or /opt/rcssserver3d.
  static std::string Prefix();
  // Empty when a server is installed under Prefix(); otherwise the one line that says why
  // the real-server tests are skipped.
  static std::string MissingReason();

  SimServer() = default;
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  // Starts the server and returns once both ports listen; false (with the reason in
  // Error()) when it could not be started within a minute.
  bool Start(const SimServerOptions& options = {});
  // Kills the server by its process id and reaps it. Safe to call more than once.
  void Stop();

  bool Running() const;
  pid_t Pid() const { return mPid; }
  std::uint16_t AgentPort() const { return mAgentPort; }
  std::uint16_t MonitorPort() const { return mMonitorPort; }
  const std::string& LogPath() const { return mLogPath; }
  const std::string& Error() const { return mError; }
  std::string Log() const;
  // The log's error lines that a player's message can cause: everything marked as an error
  // except what a headless server prints for every robot (no renderer) and the complaint
  // about the connections that the kill cuts.
  std::vector<std::string> ErrorLines() const;

 private:
  bool StartOnce(const SimServerOptions& options);
  void StartWatchdog();

  pid_t mPid = -1;
  pid_t mWatchdog = -1;
  int mWatchdogPipe = -1;  // write end; the watchdog acts when it closes
  std::uint16_t mAgentPort = 0;
  std::uint16_t mMonitorPort = 0;
  std::string mDirectory;  // this run's own folder: the log and the launcher's output
  std::string mLogPath;
  std::string mRunDirectory;  // the launcher's per-run configuration copy
  std::string mError;
};

// Resident memory of a process in KiB, from /proc; -1 when it cannot be read.
long ResidentKiB(pid_t pid);

}  // namespace testing_tools
