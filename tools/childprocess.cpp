// Child processes for the tests that run the built programs.
#include "tools/childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

// Moves what is readable now from fd into text; closes fd (and sets it to -1) at its end.
void Drain(int& fd, std::string& text) {
  char chunk[4096];
  const ssize_t got = read(fd, chunk, sizeof(chunk));
  if (got > 0) {
    text.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    close(fd);
    fd = -1;
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("child process: pipe failed");
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    throw std::runtime_error("child process: pipe failed");
  }
  mPid = fork();
  if (mPid == 0) {
    // Only async-signal-safe calls between fork and exec.
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  mOut = outPipe[0];
  mErr = errPipe[0];
  if (mPid < 0) {
    close(mOut);
    close(mErr);
    throw std::runtime_error("child process: fork failed");
  }
}

ChildProcess::~ChildProcess() {
  if (mPid > 0) {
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

void ChildProcess::Signal(int signalNumber) {
  if (mPid > 0) {
    kill(mPid, signalNumber);
  }
}

ChildResult ChildProcess::Wait(std::chrono::milliseconds limit) {
  ChildResult result;
  const auto deadline = Clock::now() + limit;
  const auto remaining = [&] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  };
  // Both pipes reach their end when the child (and anything it started) has gone.
  while (mOut >= 0 || mErr >= 0) {
    pollfd pipes[2] = {{mOut, POLLIN, 0}, {mErr, POLLIN, 0}};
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
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(mPid, &status, WNOHANG)) == 0 && remaining() > 0) {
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

