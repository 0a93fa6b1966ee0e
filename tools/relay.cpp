// The sync relay between players and the real server.
#include "tools/relay.h"

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <sstream>

#include "tools/childprocess.h"
#include "tools/netio.h"

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

// A player past this many perceptions holds the simulation when its (syn) is withheld: the
// server does not wait for a player in its first few cycles.
constexpr long kGraceCycles = 6;
// How long the relay waits for every link to hold the simulation before it connects a
// new player anyway.
constexpr auto kAdmitLimit = std::chrono::seconds(2);

std::uint16_t PeerPort(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof(address);
  getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

struct SocketEntry {
  unsigned long inode = 0;
  unsigned long unread = 0;  // bytes the owner has not read yet
};

// The loopback TCP sockets by their own port and their peer's port.
std::map<std::pair<unsigned, unsigned>, SocketEntry> LoopbackSockets() {
  std::map<std::pair<unsigned, unsigned>, SocketEntry> sockets;
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
        timeout >> inode;
    const auto localColon = local.find(':');
    const auto remoteColon = remote.find(':');
    const auto queueColon = queues.find(':');
    if (localColon == std::string::npos || remoteColon == std::string::npos ||
        queueColon == std::string::npos) {
      continue;
    }
    const unsigned ownPort = std::stoul(local.substr(localColon + 1), nullptr, 16);
    const unsigned peerPort = std::stoul(remote.substr(remoteColon + 1), nullptr, 16);
    sockets[{ownPort, peerPort}] = {std::stoul(inode), std::stoul(queues.substr(queueColon + 1), nullptr, 16)};
  }
  return sockets;
}

// The process that holds the socket with this inode; -1 when none of ours does.
pid_t OwnerOf(unsigned long inode) {
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  DIR* processes = opendir("/proc");
  if (processes == nullptr) {
    return -1;
  }
  pid_t owner = -1;
  while (dirent* entry = readdir(processes)) {
    const pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
    if (pid <= 0) {
      continue;
    }
    const std::string folder = std::string("/proc/") + entry->d_name + "/fd";
    DIR* descriptors = opendir(folder.c_str());
    if (descriptors == nullptr) {
      continue;
    }
    while (dirent* fd = readdir(descriptors)) {
      char target[64];
      const std::string path = folder + "/" + fd->d_name;
      const ssize_t size = readlink(path.c_str(), target, sizeof(target) - 1);
      if (size > 0 && std::string(target, static_cast<std::size_t>(size)) == wanted) {
        owner = pid;
        break;
      }
    }
    closedir(descriptors);
    if (owner > 0) {
      break;
    }
  }
  closedir(processes);
  return owner;
}

// The text between "(key " and the next ')' of an init command.
std::string InitField(const std::string& init, const std::string& key) {
  const auto at = init.find("(" + key + " ");
  if (at == std::string::npos) {
    return "";
  }
  const auto start = at + key.size() + 2;
  return init.substr(start, init.find(')', start) - start);
}

}  // namespace

struct Relay::Connection {
  int player = -1;
  int server = -1;
  FrameReader fromPlayer;
  FrameReader fromServer;
  std::uint16_t playerPort = 0;  // the player's own end of its connection
  std::string rename;
  bool unanswered = false;  // a perception has been passed on since the player last sent
  bool syncing = false;     // the player has answered a perception and plays along
  bool owe = false;         // a perception has been passed on and no (syn) sent since
  bool settled = false;     // the player has answered that perception or finished without
  Clock::time_point perceptionAt{};
  bool pidSearched = false;
  RelayLink info;
};

Relay::Relay(std::uint16_t serverPort, RelayOptions options)
    : mServerPort(serverPort), mOptions(options) {
  mListener = ListenLoopback(mPort);
  if (pipe2(mWake, O_CLOEXEC) != 0) {
    close(mListener);
    throw std::runtime_error("relay: pipe failed");
  }
  mThread = std::thread([this] { Run(); });
}

Relay::~Relay() {
  mStop = true;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(mWake[1], &byte, 1);
  mThread.join();
  for (const auto& link : mLinks) {
    if (link->player >= 0) close(link->player);
    if (link->server >= 0) close(link->server);
  }
  for (const int fd : mWaiting) {
    close(fd);
  }
  close(mListener);
  close(mWake[0]);
  close(mWake[1]);
}

void Relay::RenameTeam(const std::string& name) {
  std::lock_guard<std::mutex> hold(mLock);
  mRename = name;
}

std::vector<RelayLink> Relay::Links() const {
  std::lock_guard<std::mutex> hold(mLock);
  std::vector<RelayLink> links;
  for (const auto& link : mLinks) {
    links.push_back(link->info);
  }
  return links;
}

int Relay::Initialised() const {
  std::lock_guard<std::mutex> hold(mLock);
  return static_cast<int>(std::count_if(mLinks.begin(), mLinks.end(),
                                        [](const auto& link) { return link->info.unum >= 0; }));
}

double Relay::ServerTime() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mServerTime;
}

void Relay::SetAnswerLimit(milliseconds limit) {
  std::lock_guard<std::mutex> hold(mLock);
  mOptions.answerLimit = limit;
}

void Relay::HoldAt(double serverTime) {
  std::lock_guard<std::mutex> hold(mLock);
  mHoldAt = serverTime - kClockTolerance;
}

void Relay::Release() {
  std::lock_guard<std::mutex> hold(mLock);
  mHoldAt = std::numeric_limits<double>::infinity();
}

std::optional<double> Relay::StandsAt() const {
  std::lock_guard<std::mutex> hold(mLock);
  if (!(mServerTime >= mHoldAt)) {
    return std::nullopt;
  }
  bool open = false;
  for (const auto& link : mLinks) {
    if (link->info.closed) {
      continue;
    }
    if (!link->owe) {
      return std::nullopt;
    }
    open = true;
  }
  return open ? std::optional<double>(mServerTime) : std::nullopt;
}

bool Relay::Holding() const {
  return mAdmitting || Clock::now() < mHoldUntil || mServerTime >= mHoldAt;
}

void Relay::Run() {
  while (!mStop) {
    std::vector<pollfd> watched{{mWake[0], POLLIN, 0}, {mListener, POLLIN, 0}};
    bool pending = false;
    {
      std::lock_guard<std::mutex> hold(mLock);
      for (const auto& link : mLinks) {
        watched.push_back({link->server, POLLIN, 0});
        watched.push_back({link->player, POLLIN, 0});
        pending = pending || (link->owe && !link->settled);
      }
      pending = pending || !mWaiting.empty() || Holding();
    }
    // Settling a silent player and admitting a new one are checked often while they wait.
    if (poll(watched.data(), watched.size(), pending ? 1 : 100) < 0 && errno != EINTR) {
      break;
    }
    if (watched[0].revents != 0) {
      break;
    }
    std::lock_guard<std::mutex> hold(mLock);
    if (watched[1].revents != 0) {
      const int player = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (player >= 0) {
        const int on = 1;
        setsockopt(player, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        mWaiting.push_back(player);
      }
    }
    for (std::size_t i = 0; i < mLinks.size(); ++i) {
      Connection& link = *mLinks[i];
      if (watched[2 + 2 * i].revents != 0) PassOnFromServer(link);
      if (watched[3 + 2 * i].revents != 0) PassOnFromPlayer(link);
    }
    SettleSilentPlayers();
    Admit();
    if (!Holding()) {
      for (const auto& link : mLinks) {
        if (link->owe && link->settled && !link->info.closed) SendSyn(*link);
      }
    }
  }
}

void Relay::Admit() {
  if (mWaiting.empty()) {
    return;
  }
  const auto now = Clock::now();
  if (!mAdmitting) {
    // Every player must already hold the simulation when its (syn) is withheld.
    for (const auto& link : mLinks) {
      if (!link->info.closed && (!link->syncing || link->info.perceptions < kGraceCycles)) {
        return;
      }
    }
    mAdmitting = true;
    mAdmitStart = now;
  }
  // The server has finished its cycle and waits once every link owes a (syn).
  const bool serverWaits = std::all_of(mLinks.begin(), mLinks.end(), [](const auto& link) {
    return link->info.closed || link->owe;
  });
  if (!serverWaits && now - mAdmitStart < kAdmitLimit) {
    return;
  }
  auto link = std::make_unique<Connection>();
  link->player = mWaiting.front();
  mWaiting.erase(mWaiting.begin());
  link->playerPort = PeerPort(link->player);
  link->rename = mRename;
  link->server = ConnectLoopback(mServerPort, milliseconds(5000));
  if (link->server < 0) {
    close(link->player);
    link->player = -1;
    link->info.closed = true;
  }
  mLinks.push_back(std::move(link));
  mAdmitting = false;
  mHoldUntil = Clock::now() + mOptions.connectHold;
}

namespace {

void CloseBoth(int& player, int& server) {
  if (player >= 0) close(player);
  if (server >= 0) close(server);
  player = -1;
  server = -1;
}

}  // namespace

void Relay::PassOnFromServer(Connection& link) {
  if (link.info.closed) {
    return;
  }
  const bool open = link.fromServer.ReadFrom(link.server);
  while (auto perception = link.fromServer.Next()) {
    if (!SendAll(link.player, FrameOf(*perception))) {
      break;
    }
    ++link.info.perceptions;
    mServerTime = std::max(mServerTime, PerceptionClock(*perception));
    link.unanswered = true;
    // Every perception owes a (syn), the first ones too: the server lets a new player's
    // first cycles go without one, but a player slower than that grace answers its first
    // perception only after the next has come, and the cycle of that next one needs it.
    link.owe = true;
    link.settled = false;
    link.perceptionAt = Clock::now();
  }
  if (!open) {
    link.info.closed = true;
    CloseBoth(link.player, link.server);
  }
}

void Relay::PassOnFromPlayer(Connection& link) {
  if (link.info.closed) {
    return;
  }
  const bool open = link.fromPlayer.ReadFrom(link.player);
  while (auto message = link.fromPlayer.Next()) {
    std::string text = *message;
    if (text.rfind("(init", 0) == 0) {
      if (!link.rename.empty()) {
        const std::string old = "(teamname " + InitField(text, "teamname") + ")";
        if (const auto at = text.find(old); at != std::string::npos) {
          text.replace(at, old.size(), "(teamname " + link.rename + ")");
        }
      }
      link.info.team = InitField(text, "teamname");
      link.info.unum = static_cast<int>(std::strtol(InitField(text, "unum").c_str(), nullptr, 10));
    }
    if (const std::string problem = CommandProblem(text); !problem.empty()) {
      link.info.malformed.push_back(problem + ": " + text.substr(0, 200));
    }
    if (link.unanswered) {
      link.unanswered = false;
      ++link.info.answers;
      if (link.owe && !link.settled) {
        link.settled = true;
        if (!Holding()) {
          text += "(syn)";
          link.owe = false;
        }
      } else if (link.syncing) {
        ++link.info.lateAnswers;
      }
      link.syncing = true;
    }
    if (!SendAll(link.server, FrameOf(text))) {
      break;
    }
  }
  if (!open) {
    link.info.closed = true;
    CloseBoth(link.player, link.server);
  }
}

void Relay::SettleSilentPlayers() {
  const auto now = Clock::now();
  std::map<std::pair<unsigned, unsigned>, SocketEntry> sockets;
  bool socketsRead = false;
  for (const auto& owned : mLinks) {
    Connection& link = *owned;
    if (link.info.closed || !link.owe || link.settled) {
      continue;
    }
    if (now - link.perceptionAt >= mOptions.answerLimit) {
      link.settled = true;
      ++link.info.timedOutCycles;
      continue;
    }
    if (!socketsRead) {
      sockets = LoopbackSockets();
      socketsRead = true;
    }
    const auto entry = sockets.find({link.playerPort, mPort});
    if (entry == sockets.end()) {
      continue;
    }
    if (!link.pidSearched) {
      link.pidSearched = true;
      link.info.pid = OwnerOf(entry->second.inode);
    }
    // A player of this very process (a test's own client) cannot be watched this way; it
    // answers every perception, or its cycle goes at the answer limit.
    if (link.info.pid <= 0 || link.info.pid == getpid()) {
      continue;
    }
    // Read the perception and gone back to waiting: finished with this cycle. An answer it
    // sent before that is already in this end's buffer.
    if (entry->second.unread == 0 && SchedulerState(link.info.pid) == 'S') {
      PassOnFromPlayer(link);
      if (!link.settled) {
        link.settled = true;
        ++link.info.silentCycles;
      }
    }
  }
}

void Relay::SendSyn(Connection& link) {
  if (!SendAll(link.server, FrameOf("(syn)"))) {
    link.info.closed = true;
    CloseBoth(link.player, link.server);
    return;
  }
  link.owe = false;
}

namespace {

bool IsNumber(const std::string& atom) {
  char* end = nullptr;
  std::strtod(atom.c_str(), &end);
  return !atom.empty() && end == atom.c_str() + atom.size();
}

// Items of a command message: the atoms and nested lists of each top-level item, as text.
struct Item {
  std::string head;
  std::vector<std::string> arguments;  // atoms and, for nested lists, their whole text
};

bool SplitItems(const std::string& text, std::vector<Item>& items) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    if (text[at] != '(') {
      return false;
    }
    Item item;
    ++at;
    while (at < text.size() && text[at] != ')') {
      if (text[at] == ' ') {
        ++at;
      } else if (text[at] == '(') {
        const std::size_t start = at;
        int depth = 0;
        do {
          depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
          ++at;
        } while (at < text.size() && depth > 0);
        if (depth != 0) return false;
        item.arguments.push_back(text.substr(start, at - start));
      } else {
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '(' && text[at] != ')') ++at;
        (item.head.empty() ? item.head : item.arguments.emplace_back()) =
            text.substr(start, at - start);
      }
    }
    if (at >= text.size()) return false;
    ++at;
    items.push_back(std::move(item));
  }
  return true;
}

const std::set<std::string>& JointEffectors() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all{"he1", "he2"};
    for (const char* limb : {"lae", "rae"}) {
      for (int i = 1; i <= 4; ++i) all.insert(limb + std::to_string(i));
    }
    for (const char* limb : {"lle", "rle"}) {
      for (int i = 1; i <= 6; ++i) all.insert(limb + std::to_string(i));
    }
    return all;
  }();
  return names;
}

std::string ItemProblem(const Item& item) {
  const auto& args = item.arguments;
  if (JointEffectors().count(item.head) != 0) {
    return args.size() == 1 && IsNumber(args[0]) ? "" : "joint speed without one number";
  }
  if (item.head == "beam") {
    return args.size() == 3 && std::all_of(args.begin(), args.end(), IsNumber)
               ? ""
               : "beam without three numbers";
  }
  if (item.head == "say") {
    if (args.size() != 1 || args[0].size() > 20) return "say without one short message";
    for (const char c : args[0]) {
      if (c < 0x21 || c > 0x7E || c == '(' || c == ')') return "say with an illegal character";
    }
    return "";
  }
  if (item.head == "init") {
    for (const std::string& part : args) {
      if (part.rfind("(unum ", 0) != 0 && part.rfind("(teamname ", 0) != 0) {
        return "init with an unknown part";
      }
    }
    return "";
  }
  if (item.head == "scene") return args.empty() ? "scene without a model" : "";
  if (item.head == "syn") return args.empty() ? "" : "syn with arguments";
  return "unknown command '" + item.head + "'";
}

}  // namespace

std::string CommandProblem(const std::string& text) {
  std::vector<Item> items;
  if (!SplitItems(text, items)) {
    return "unbalanced or stray text";
  }
  for (const Item& item : items) {
    if (const std::string problem = ItemProblem(item); !problem.empty()) {
      return problem;
    }
  }
  return "";
}

}  // namespace testing_tools
