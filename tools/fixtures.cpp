/*
 * Resolves fixture paths under the compile-time AGENT_FIXTURES_DIR folder and reads a recorded
 * traffic file line by line, taking each line as one message body.
 */
#include "tools/fixtures.h"

#include <fstream>

namespace testing_tools {

std::string FixturePath(const std::string& relative) {
  return std::string(AGENT_FIXTURES_DIR) + "/" + relative;
}

std::vector<std::string> ReadTraffic(const std::string& fileName) {
  std::vector<std::string> messages;
  std::ifstream in(FixturePath("server-traffic/" + fileName));
  std::string line;
  while (std::getline(in, line)) {
    messages.push_back(line);
  }
  return messages;
}

}  // namespace testing_tools
