// Child processes for the tests that run the built programs.
#include "tools/childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tools/netio.h"

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

// Moves what is readable now from fd into text; closes fd (and sets it to -1) at its end.
void Drain(int& fd, std::string& text) {
  char chunk[4096];
  // One read per call, so Wait's poll loop serves both pipes in turn.
  const ssize_t got = read(fd, chunk, sizeof(chunk));
  if (got > 0) {
    text.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    // End of file, or any read error except EINTR, ends this pipe. Setting -1 drops it from Wait's
    // loop condition, and poll ignores negative descriptors.
    close(fd);
    fd = -1;
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments) {
  int outPipe[2];
  int errPipe[2];
  // O_CLOEXEC keeps these ends out of the executed program. dup2 in the child does not copy the
  // flag, so only descriptors 1 and 2 survive exec.
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("child process: pipe failed");
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    throw std::runtime_error("child process: pipe failed");
  }
  // The parent keeps only the read ends. Launch closes the write ends after fork, which lets each
  // pipe reach end of file once the child's copies close.
  mOut = outPipe[0];
  mErr = errPipe[0];
  Launch(path, arguments, outPipe[1], errPipe[1]);
}

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments,
                           const std::string& logFile) {
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) {
    throw std::runtime_error("child process: cannot open " + logFile);
  }
  // Standard error gets its own descriptor from dup because Launch closes both out and err. mOut
  // and mErr stay -1, so Wait only waits for the exit.
  Launch(path, arguments, log, dup(log));
}

void ChildProcess::Launch(const std::string& path, const std::vector<std::string>& arguments,
                          int out, int err) {
  // words keeps the strings alive while argv points into them. execv does not search PATH, so path
  // must name the file.
  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  mPid = fork();
  if (mPid == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The signal mask is inherited through fork and exec. Emptying it lets Signal reach the
    // program whatever the calling thread had blocked.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv.data());
    // Reached only when exec failed; Wait then reports exit status 127.
    _exit(127);
  }
  close(out);
  close(err);
  if (mPid < 0) {
    if (mOut >= 0) close(mOut);
    if (mErr >= 0) close(mErr);
    mOut = mErr = -1;
    throw std::runtime_error("child process: fork failed");
  }
}

bool ChildProcess::Running() {
  if (mPid <= 0 || mReaped) {
    return false;
  }
  // The child can be reaped only once, so its status is kept here for Wait.
  if (waitpid(mPid, &mStatus, WNOHANG) == mPid) {
    mReaped = true;
  }
  return !mReaped;
}

ChildProcess::~ChildProcess() {
  if (mPid > 0 && !mReaped) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  if (mOut >= 0) {
    close(mOut);
  }
  if (mErr >= 0) {
    close(mErr);
  }
}

char SchedulerState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The command name in parentheses may itself hold spaces and parentheses.
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : '?';
}

bool ChildProcess::WaitUntilBlocked(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Running()) {
    if (SchedulerState(mPid) == 'S') {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void ChildProcess::Signal(int signalNumber) {
  if (mPid > 0) {
    kill(mPid, signalNumber);
  }
}

ChildResult ChildProcess::Wait(std::chrono::milliseconds limit) {
  ChildResult result;
  const auto deadline = Clock::now() + limit;
  const auto remaining = [&] { return RemainingMs(deadline); };
  // Both pipes reach their end when the child (and anything it started) has gone.
  while (mOut >= 0 || mErr >= 0) {
    pollfd pipes[2] = {{mOut, POLLIN, 0}, {mErr, POLLIN, 0}};
    // poll returns 0 at the deadline, leaving unread output behind; the exit loop below then makes
    // one check before killing.
    const int ready = poll(pipes, 2, remaining());
    if (ready == 0) {
      break;
    }
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (pipes[0].revents != 0) {
      Drain(mOut, result.out);
    }
    if (pipes[1].revents != 0) {
      Drain(mErr, result.err);
    }
  }
  int status = mStatus;
  pid_t done = mReaped ? mPid : 0;
  // Checks every 10 ms until the child is reaped, waitpid fails or the deadline passes.
  while (done == 0 && (done = waitpid(mPid, &status, WNOHANG)) == 0 && remaining() > 0) {
    poll(nullptr, 0, 10);
  }
  if (done == mPid) {
    result.finished = true;
  } else {
    kill(mPid, SIGKILL);
    waitpid(mPid, &status, 0);
  }
  mPid = -1;
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace testing_tools

