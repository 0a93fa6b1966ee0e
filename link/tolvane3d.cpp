// Options, framing and the main loop of the player program.
#include "link/tolvane3d.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"

TcpSocket gSocket;
std::string gHost = "127.0.0.1";
int gPort = 3100;
std::string unum = "0";
volatile std::sig_atomic_t gLoop = 1;

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kBufferSize = 16384;
constexpr std::uint32_t kMaxBodySize = kBufferSize - kHeaderSize;

// Header and body of the message being received; reused for every message.
std::array<char, kBufferSize> gReceiveBuffer{};

// The decision driver lives from the first cycle to the end of the process.
std::unique_ptr<Behavior> gBehavior;

// Fills length bytes at `at`, waiting before every receive. A receive of 0 bytes means
// the server has closed the connection; waiting on would spin, because the socket then
// stays readable for ever.
bool ReceiveExactly(TcpSocket& socket, char* at, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    socket.SelectInput();
    const int got = socket.Recv(at + done, static_cast<int>(length - done));
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got == 0) {
      std::cerr << "(GetMessage) the server closed the connection" << std::endl;
      return false;
    } else if (errno != EINTR) {
      const int error = errno;
      std::cerr << "(GetMessage) receive failed " << std::strerror(error) << std::endl;
      return false;
    }
  }
  return true;
}

// Exit status for an option value that is refused.
constexpr int kExitBadOption = 2;

// The value of text when it is decimal digits alone and at most `most`; otherwise none.
// The uniform number goes into the init command as it stands, so anything else in it would
// be sent to the server as commands of its own.
std::optional<int> DecimalUpTo(const std::string& text, int most) {
  if (text.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    if (value > most) {
      return std::nullopt;
    }
  }
  return value;
}

// At most this many characters of a refused value are printed, so that the message stays
// one short line however long the value is.
constexpr std::size_t kShownValueSize = 40;

// A byte of a refused value as printed. The value comes from the command line as it was
// typed or generated: a line break in it would split the message, and control bytes would
// reach the terminal. The backslash is escaped too (as \x5c), so that a printed \xNN always
// stands for one byte and never for the four characters typed.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
    return std::string(1, c);
  }
  constexpr char kHexDigits[] = "0123456789abcdef";
  return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0x0f]};
}

// One line naming the option and the value. A value cut short is followed by "..." after
// its closing quote, apart from the value itself; an escape is never cut in half.
[[noreturn]] void RefuseOption(const std::string& name, const std::string& value,
                               const char* expected) {
  std::string shown;
  std::size_t used = 0;
  for (; used < value.size(); ++used) {
    const std::string next = Shown(value[used]);
    if (shown.size() + next.size() > kShownValueSize) {
      break;
    }
    shown += next;
  }
  const char* const cutMark = used < value.size() ? "..." : "";
  std::cerr << name << ": \"" << shown << '"' << cutMark << " is not " << expected
            << std::endl;
  std::exit(kExitBadOption);
}

}  // namespace

void handler(int signalNumber) {
  if (signalNumber == SIGINT) {
    gLoop = 0;
  }
}

void PrintGreeting() {}

void PrintHelp() {}

void ReadOptions(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i] != nullptr ? argv[i] : "";
    if (argument == "--help") {
      PrintHelp();
      std::exit(0);
    }
    const std::string name = argument.substr(0, 6);
    if (name != "--host" && name != "--unum" && name != "--port") {
      continue;
    }
    if (argument.size() <= 7) {
      PrintHelp();
      std::exit(0);
    }
    // The seventh character is normally '=' and is not looked at.
    const std::string value = argument.substr(7);
    if (name == "--host") {
      gHost = value;
    } else if (name == "--unum") {
      if (!DecimalUpTo(value, 11)) {
        RefuseOption(name, value, "a uniform number from 0 to 11");
      }
      unum = value;
      BASIC::Unum = value;
    } else {
      const std::optional<int> port = DecimalUpTo(value, 65535);
      if (!port || *port == 0) {
        RefuseOption(name, value, "a port number from 1 to 65535");
      }
      gPort = *port;
    }
  }
}

bool Init() {
  gSocket.SetServerAddr(gHost, static_cast<short>(gPort));
  return gSocket.Connect();
}

void Done() { gSocket.Close(); }

bool Run() {
  gBehavior = std::make_unique<Behavior>(unum);
  Player player(unum);
  MsgParse parser;
  WorldModel worldModel;
  if (!PutMessage(player.Init())) {
    return false;
  }
  std::string received;
  std::string reply;
  BASIC::SetPlayerLocation();
  while (gLoop != 0) {
    if (!GetMessage(received)) {
      return false;
    }
    parser.PareseMsg(received, player, worldModel);
    player.DataAnalyse(worldModel);
    reply = gBehavior->Think(received, player, worldModel);
    ++WorldModel::circleCount;
    if (!PutMessage(reply)) {
      return false;
    }
  }
  return true;
}

bool SelectInput() { return gSocket.SelectInput(); }

bool PutMessage(const std::string& text) { return PutMessage(gSocket, text); }

bool GetMessage(std::string& text) { return GetMessage(gSocket, text); }

bool PutMessage(TcpSocket& socket, const std::string& text) {
  if (text.empty()) {
    return true;
  }
  const auto length = static_cast<std::uint32_t>(text.size());
  std::string frame;
  frame.reserve(kHeaderSize + text.size());
  for (int shift = 24; shift >= 0; shift -= 8) {
    frame.push_back(static_cast<char>((length >> shift) & 0xFFu));
  }
  frame += text;
  // A signal can cut a send short; the rest must follow at once, or the server would
  // read the next frame's bytes as part of this one.
  std::size_t sent = 0;
  while (sent < frame.size()) {
    const std::size_t remaining = frame.size() - sent;
    const int result = socket.Send(frame.data() + sent,
                                   static_cast<int>(std::min<std::size_t>(remaining, INT_MAX)));
    if (result > 0) {
      sent += static_cast<std::size_t>(result);
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      const int error = result < 0 ? errno : EPIPE;
      std::cerr << "(PutMessage) send failed " << std::strerror(error) << std::endl;
      return false;
    }
  }
  return true;
}

bool GetMessage(TcpSocket& socket, std::string& text) {
  char* const buffer = gReceiveBuffer.data();
  if (!ReceiveExactly(socket, buffer, kHeaderSize)) {
    return false;
  }
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < kHeaderSize; ++i) {
    length = (length << 8) | static_cast<unsigned char>(buffer[i]);
  }
  if (length > kMaxBodySize) {
    std::cerr << "message too long; aborting" << std::endl;
    std::abort();
  }
  char* const body = buffer + kHeaderSize;
  if (!ReceiveExactly(socket, body, length)) {
    return false;
  }
  text.assign(body, strnlen(body, length));
  return true;
}
