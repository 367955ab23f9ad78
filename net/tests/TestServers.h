// Servers of the networking tests, all on 127.0.0.1 and stopped by their owner:
// nginx in user mode with a configuration written by the test, and a scripted server
// on its own thread whose answers a test writes by hand; and programs started with
// their output caught in a pipe.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTest {

// A program started with its standard output and error going into a pipe.
struct SpawnedProgram {
    pid_t pid = -1;  // -1 when it could not be started
    int output = -1; // the pipe's read end, closed on exec; the caller closes it
};

// Starts the program at arguments[0] with the arguments and this process's environment.
SpawnedProgram spawnWithOutput(const std::vector<std::string>& arguments);
// Appends to `text` what the descriptor gives until its end (on a non-blocking one,
// until nothing more is waiting).
void appendOutput(int fd, std::string& text);

// A free TCP port on 127.0.0.1, kept reserved for the test program: a server that
// binds with SO_REUSEADDR takes it, and a connection to it is refused until then.
int freePort();

class Nginx {
public:
    // Serves `root` on a free port with one worker taking up to `connections` at once,
    // with `httpDirectives` added to its http block; started() tells whether it came up.
    explicit Nginx(const std::string& folder, int connections = 64, const std::string& httpDirectives = "");
    ~Nginx();
    bool started() const { return mPid > 0 && mPort > 0; }
    int port() const { return mPort; }
    pid_t pid() const { return mPid; }
    std::string url(const std::string& path) const;
    std::string root() const { return mFolder + "/www"; }

private:
    std::string mFolder;
    int mPort = 0;
    pid_t mPid = -1;
};

// Answers each request (its header block) with what the handler writes to the
// connection's handle; the connection stays open for more requests while the
// handler returns true.
class ScriptedServer {
public:
    using Handler = std::function<bool(const std::string& request, int handle)>;
    // On a free port, or on `port` (a server started again where one stopped).
    explicit ScriptedServer(Handler handler, int port = 0);
    ~ScriptedServer();
    int port() const { return mPort; }
    std::string url(const std::string& path) const;
    int connections() const { return mConnections; }
    std::vector<std::string> requests();

    // Writes every byte to a handle.
    static void send(int handle, const std::string& bytes);

private:
    void run();
    void serve(int handle);

    Handler mHandler;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mConnections{0};
    std::mutex mLock;
    std::vector<std::string> mRequests;
    std::vector<std::thread> mWorkers;
    std::thread mThread;
};

} // namespace NetTest
