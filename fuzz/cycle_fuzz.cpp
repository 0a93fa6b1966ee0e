// Feeds arbitrary bytes through a whole cycle: parser, analysis and the decision driver,
// on long-lived records and one driver, as in a run. Whatever arrives, the driver must stay
// in one of its states and every reply must be one the server accepts (no unknown item, no
// number that is not finite, no say message it would refuse).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>

#include "decision/behavior.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "tools/replycheck.h"

namespace {

const std::set<int> kStates = {0,  1,  6,  8,  9,  12, 27, 28, 29, 30, 33,
                               34, 35, 36, 41, 43, 44, 45, 46, 47, 49, 50};

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Behavior behavior("3");
  static Player player("3");
  static WorldModel world;
  static MsgParse parse;
  static bool first = true;

  // The first two bytes put the driver into any of its states at any counter, so that a
  // short input reaches the deep states as well as the start-up road.
  if (size >= 2) {
    auto state = kStates.begin();
    std::advance(state, data[0] % kStates.size());
    Behavior::mState = *state;
    behavior.mCount = data[1] % 64;
    data += 2;
    size -= 2;
  }
  // One message per line, each a cycle.
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string message = input.substr(start, end - start);
    parse.PareseMsg(message, player, world);
    player.DataAnalyse(world);
    const std::string reply = behavior.Think(message, player, world);
    const std::string problem = testing_tools::CheckReply(reply, first);
    first = false;
    if (!problem.empty()) {
      Fail("malformed reply: " + problem);
    }
    if (kStates.count(Behavior::mState) == 0) {
      Fail("unknown decision state " + std::to_string(Behavior::mState));
    }
    start = end + 1;
  }
  return 0;
}
