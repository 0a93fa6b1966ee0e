// Feeds arbitrary bytes through the perception parser and the per-cycle analysis, on one
// body and world model that live across inputs as they do across cycles in a run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decision/behavior.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Player player("1");
  static WorldModel worldModel;
  static MsgParse parse;

  // The first byte picks the decision state, so the still-head paths of the vision item
  // (states 36 and 46) are reached as well as the normal ones.
  constexpr int kStates[] = {12, 36, 46};
  Behavior::mState = size > 0 ? kStates[data[0] % 3] : 12;

  const std::string message(reinterpret_cast<const char*>(data), size);
  parse.PareseMsg(message, player, worldModel);
  player.DataAnalyse(worldModel);
  return 0;
}
