// Access to the recorded server traffic that the tests replay.
#pragma once

#include <string>
#include <vector>

namespace testing_tools {

// Every message body of one recorded traffic file (for example "left1.log"), in the
// order the server sent them. Empty when the file cannot be read.
std::vector<std::string> ReadTraffic(const std::string& fileName);

// Absolute path of a file under the fixtures folder.
std::string FixturePath(const std::string& relative);

}  // namespace testing_tools
