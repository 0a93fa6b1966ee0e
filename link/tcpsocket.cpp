// The server connection over POSIX sockets.
#include "link/tcpsocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

TcpSocket::TcpSocket() { Open(); }

TcpSocket::~TcpSocket() { Close(); }

int TcpSocket::Open() {
  Close();
  mSocket = socket(AF_INET, SOCK_STREAM, 0);
  if (mSocket < 0) {
    std::exit(1);
  }
  return mSocket;
}

void TcpSocket::SetServerAddr(std::string host, short port) {
  mServerAddr = sockaddr_in{};
  mServerAddr.sin_family = AF_INET;
  mServerAddr.sin_port = htons(static_cast<uint16_t>(port));
  mServerAddr.sin_addr.s_addr = inet_addr(host.c_str());
}

bool TcpSocket::Connect() {
  if (connect(mSocket, reinterpret_cast<const sockaddr*>(&mServerAddr), sizeof(mServerAddr)) < 0) {
    std::exit(1);
  }
  return true;
}

bool TcpSocket::SelectInput() {
  // Linux leaves the time that remains in this record after an interrupted wait, so
  // reusing it keeps the whole wait at ten seconds however many interrupts arrive.
  timeval limit{10, 0};
  while (true) {
    // A descriptor outside the set's range would be written past its end.
    if (mSocket < 0 || mSocket >= FD_SETSIZE) {
      errno = EBADF;
      break;
    }
    FD_ZERO(&mReadSet);
    FD_SET(mSocket, &mReadSet);
    const int ready = select(mSocket + 1, &mReadSet, nullptr, nullptr, &limit);
    if (ready == 1) {
      return true;
    }
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready == 0) {
      // A timeout leaves errno untouched, so its text would describe some earlier call.
      std::cerr << "(SelectInput) no message from the server for 10 seconds; aborting"
                << std::endl;
      std::abort();
    }
    break;
  }
  const int error = errno;
  std::cerr << "(SelectInput) select failed " << std::strerror(error) << std::endl;
  std::abort();
}

int TcpSocket::Send(const char* data, int length) {
  return static_cast<int>(send(mSocket, data, static_cast<size_t>(length), MSG_NOSIGNAL));
}

int TcpSocket::Recv(char* buffer, int length) {
  return static_cast<int>(recv(mSocket, buffer, static_cast<size_t>(length), 0));
}

void TcpSocket::Close() {
  if (mSocket >= 0) {
    close(mSocket);
    mSocket = -1;
  }
}
