// Entry point of the player program, shared by all three builds.
#include <csignal>

#include "link/tolvane3d.h"

int main(int argc, char** argv) {
  std::signal(SIGINT, handler);
  PrintGreeting();
  ReadOptions(argc, argv);
  Init();
  const bool interrupted = Run();
  Done();
  return interrupted ? 0 : kExitLinkLost;
}
