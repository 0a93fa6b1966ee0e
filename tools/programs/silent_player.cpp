// A test-only player that connects, sends the scene command, answers the first perception
// with its init command and then never answers again: a client whose cycles whoever
// drives the simulation must let go on its own.
//   silent_player PORT UNUM
#include <string>

#include "link/tcpsocket.h"
#include "link/tolvane3d.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  TcpSocket socket;
  socket.SetServerAddr("127.0.0.1", static_cast<short>(std::stoi(argv[1])));
  socket.Connect();
  std::string text;
  if (!PutMessage(socket, "(scene rsg/agent/nao/nao.rsg)") || !GetMessage(socket, text) ||
      !PutMessage(socket, std::string("(init (unum ") + argv[2] + ")(teamname Tolvane3D))")) {
    return 1;
  }
  while (GetMessage(socket, text)) {
  }
  return 0;
}
