// The program's runtime: command-line options, the server link's framing and the
// perceive-decide-act loop. main (link/main.cpp) only strings these together, so tests
// can drive every piece on its own.
#pragma once

#include <csignal>
#include <string>

#include "link/tcpsocket.h"

// The one connection to the server, opened before main runs.
extern TcpSocket gSocket;
extern std::string gHost;  // dotted IPv4 text, "127.0.0.1" by default
extern int gPort;          // 3100 by default; used as a 16-bit number
extern std::string unum;   // uniform-number text of the command line, "0" by default
// The loop runs while this is non-zero; only the interrupt handler clears it.
extern volatile std::sig_atomic_t gLoop;

// Exit status when the server closes the connection or the link fails during the run:
// the same as for a connection that cannot be made, since either way the player has no
// server to play with; the line on the standard error stream tells the two apart.
inline constexpr int kExitLinkLost = 1;

// Clears gLoop on SIGINT; any other signal number does nothing.
void handler(int signalNumber);
void PrintGreeting();
void PrintHelp();
// Reads --host=, --port= and --unum=; --help, or one of those options with no value,
// ends the process with status 0. A --unum value other than decimal digits from 0 to 11,
// or a --port value other than decimal digits from 1 to 65535, ends it with status 2
// after one line on the standard error stream.
void ReadOptions(int argc, char** argv);
// Connects gSocket to gHost:gPort; a failure ends the process with status 1.
bool Init();
void Done();
// Creates the long-lived objects, sends the scene command and answers one message per
// cycle until gLoop is cleared (true) or the link is lost (false, after one line on the
// standard error stream).
bool Run();

// Framing on gSocket: a 4-byte big-endian length, then the text.
bool SelectInput();
// An empty text sends nothing. False when the frame could not be sent whole; one line
// on the standard error stream says why.
bool PutMessage(const std::string& text);
// Waits for one whole message and stores its text up to the first NUL byte. False when
// the server closed the connection or the receive failed, after one line on the
// standard error stream. A length above 16380 bytes prints "message too long; aborting"
// and aborts.
bool GetMessage(std::string& text);

// The same framing on any connected socket.
bool PutMessage(TcpSocket& socket, const std::string& text);
bool GetMessage(TcpSocket& socket, std::string& text);
