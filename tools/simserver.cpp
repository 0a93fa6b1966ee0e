// Starting and stopping the real simulation server.
#include "tools/simserver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/childprocess.h"
#include "tools/fakeserver.h"

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// A free port that is neither of the ports a server started by hand would use.
std::uint16_t PortOfOurOwn(std::uint16_t other) {
  while (true) {
    const std::uint16_t port = ClosedPort();
    if (port != 3100 && port != 3200 && port != other) {
      return port;
    }
  }
}

bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  // A zombie that is not ours to reap counts as gone as well.
  return !(stat >> pidText >> name >> state) || state == "Z";
}

}  // namespace

std::string SimServer::Prefix() {
  const char* prefix = std::getenv("RCSSSERVER3D_PREFIX");
  return prefix != nullptr && *prefix != '\0' ? prefix : "/opt/rcssserver3d";
}

std::string SimServer::MissingReason() {
  const std::string prefix = Prefix();
  if (Executable(prefix + "/bin/rcssserver3d") && Executable(prefix + "/bin/rcssserver3d-run")) {
    return "";
  }
  return "no simulation server installed under " + prefix +
         " (set RCSSSERVER3D_PREFIX, or run ../shared/simserver/install.sh): "
         "real-server tests skipped";
}

SimServer::~SimServer() {
  Stop();
  if (!mDirectory.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(mDirectory, ignored);
  }
}

bool SimServer::Start(const SimServerOptions& options) {
  if (const std::string missing = MissingReason(); !missing.empty()) {
    mError = missing;
    return false;
  }
  // The launcher leaves the server running as an orphan; as a subreaper this process
  // inherits it, so Stop can reap it.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (mDirectory.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "agent-realserver.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      mError = "cannot make a temporary folder";
      return false;
    }
    mDirectory = pattern;
  }
  // A port handed out by the system can be taken by someone else before the server binds
  // it; fresh ports then do.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (StartOnce(options)) {
      return true;
    }
  }
  return false;
}

bool SimServer::StartOnce(const SimServerOptions& options) {
  mAgentPort = PortOfOurOwn(0);
  mMonitorPort = PortOfOurOwn(mAgentPort);
  mLogPath = mDirectory + "/rcssserver3d.log";
  std::vector<std::string> arguments;
  if (options.sync) arguments.push_back("--sync");
  if (options.fast) arguments.push_back("--fast");
  if (options.oneType) arguments.push_back("--one-type");
  arguments.insert(arguments.end(), {"--agent-port", std::to_string(mAgentPort), "--monitor-port",
                                     std::to_string(mMonitorPort), "--log", mLogPath});
  ChildProcess launcher(Prefix() + "/bin/rcssserver3d-run", arguments);
  const ChildResult result = launcher.Wait(std::chrono::seconds(60));
  std::istringstream out(result.out);
  long pid = -1;
  out >> pid;
  const auto at = result.err.find("rundir ");
  if (at != std::string::npos) {
    mRunDirectory = result.err.substr(at + 7, result.err.find(',', at) - at - 7);
  }
  if (pid > 0) {
    mPid = static_cast<pid_t>(pid);
    StartWatchdog();
  }
  if (!result.finished || result.exitStatus != 0 || pid <= 0) {
    mError = "the launcher failed: " + result.err;
    Stop();
    return false;
  }
  return true;
}

void SimServer::StartWatchdog() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return;
  }
  const pid_t server = mPid;
  mWatchdog = fork();
  if (mWatchdog == 0) {
    // Only async-signal-safe calls: this process may have had other threads. It keeps no
    // other descriptor, or a socket closed by the test would stay open here.
    dup2(ends[0], 3);
    close_range(4, ~0U, 0);
    char byte;
    while (read(3, &byte, 1) < 0 && errno == EINTR) {
    }
    kill(server, SIGKILL);
    _exit(0);
  }
  close(ends[0]);
  // Nothing is ever written: the write end closing, by Stop or with this process, is the
  // watchdog's signal.
  mWatchdogPipe = ends[1];
}

void SimServer::Stop() {
  if (mWatchdog > 0) {
    kill(mWatchdog, SIGKILL);
    waitpid(mWatchdog, nullptr, 0);
    mWatchdog = -1;
  }
  if (mWatchdogPipe >= 0) {
    close(mWatchdogPipe);
    mWatchdogPipe = -1;
  }
  if (mPid > 0) {
    kill(mPid, SIGKILL);
    if (waitpid(mPid, nullptr, 0) != mPid) {
      // Not this process's child after all: wait, bounded, until it is gone.
      const auto deadline = Clock::now() + std::chrono::seconds(10);
      while (!Gone(mPid) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    mPid = -1;
  }
  if (!mRunDirectory.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(mRunDirectory, ignored);
    mRunDirectory.clear();
  }
}

bool SimServer::Running() const { return mPid > 0 && !Gone(mPid); }

std::string SimServer::Log() const {
  std::ifstream in(mLogPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SimServer::ErrorLines() const {
  static const char* const kHarmless[] = {"(Material2DTexture) ERROR", "(Light) ERROR",
                                          "(InputControl) ERROR", "recv returned error"};
  std::vector<std::string> lines;
  std::istringstream log(Log());
  std::string line;
  while (std::getline(log, line)) {
    if (line.find("ERROR") == std::string::npos) {
      continue;
    }
    bool harmless = false;
    for (const char* pattern : kHarmless) {
      harmless = harmless || line.find(pattern) != std::string::npos;
    }
    if (!harmless) {
      lines.push_back(line);
    }
  }
  return lines;
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kib = -1;
      status >> kib;
      return kib;
    }
    status.ignore(1 << 20, '\n');
  }
  return -1;
}

}  // namespace testing_tools
