// The one TCP connection to the simulation server: a thin layer over the POSIX socket
// calls. Framing lives in tolvane3d.h; this class only moves bytes.
#pragma once

#include <netinet/in.h>
#include <sys/select.h>

#include <string>

class TcpSocket {
 public:
  // Opens the socket at once; the program's global instance does so before main runs.
  TcpSocket();
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // A new TCP socket (closing any earlier one). A socket that cannot be created ends the
  // process with status 1 and prints nothing.
  int Open();
  // Dotted IPv4 text only, no name lookup: text that is no valid address gives
  // 255.255.255.255. The port is the 16-bit value, so a larger number wraps.
  void SetServerAddr(std::string host, short port);
  // Connects to the stored address; a failure ends the process with status 1 and prints
  // nothing, so a return is always true.
  bool Connect();
  // Waits until the socket is readable. Ten seconds of silence, or a failed wait, prints
  // one line and aborts; an interrupted wait resumes for the time that remains.
  bool SelectInput();
  // One send / one receive; the result of the system call, errno set on failure. A peer
  // that has gone away makes the send fail with EPIPE instead of raising SIGPIPE.
  int Send(const char* data, int length);
  int Recv(char* buffer, int length);
  // Safe to call more than once.
  void Close();

  const sockaddr_in& GetServerAddr() const { return mServerAddr; }

 private:
  sockaddr_in mServerAddr{};
  int mSocket = -1;
  fd_set mReadSet{};
};
