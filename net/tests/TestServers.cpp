/*
 * Gives the networking tests their loopback servers and child processes. An Nginx object reserves
 * a port, writes a configuration into its folder, starts the program and waits until a connection
 * succeeds. A ScriptedServer accepts on one thread and serves each connection on a worker of its
 * own, so handlers of different connections can run at the same time. Both servers are ended by
 * their destructors, which wait for the process or the threads to finish.
 */
#include "TestServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>

extern char** environ;

namespace NetTest {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool canConnect(int port)
{
    int handle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    bool ok = connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(handle);
    return ok;
}

} // namespace

int freePort()
{
    // The port stays bound (not listening) for the life of the test program, so that
    // no other program on the machine can be given it between this call and the
    // server's bind: servers that bind with SO_REUSEADDR (ours and nginx) still can.
    int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose; getsockname below reads the choice back.
    sockaddr_in address = loopback(0);
    bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int on = 1;
    // Linux lets a second socket bind the same address only when both sockets have this option and
    // neither is listening.
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    socklen_t length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

SpawnedProgram spawnWithOutput(const std::vector<std::string>& arguments)
{
    SpawnedProgram program;
    int ends[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile. The copies made by
    // dup2 as descriptors 1 and 2 do not carry the flag, so the child keeps those.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return program;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const bool spawned = posix_spawn(&program.pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, a reader would never see the end of the output.
    close(ends[1]);
    if (!spawned) {
        close(ends[0]);
        // A fresh value, since a failed posix_spawn leaves the pid unspecified.
        return SpawnedProgram{};
    }
    program.output = ends[0];
    return program;
}

void appendOutput(int fd, std::string& text)
{
    char buffer[4096];
    ssize_t count;
    // End of file, an error and "nothing waiting" on a non-blocking descriptor all end the loop
    // alike; the caller cannot tell them apart.
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(count));
}

Nginx::Nginx(const std::string& folder, int connections, const std::string& httpDirectives) : mFolder(folder)
{
    mkdir((mFolder + "/www").c_str(), 0700);
    mkdir((mFolder + "/tmp").c_str(), 0700);
    mPort = freePort();
    std::string conf = mFolder + "/nginx.conf";
    std::ofstream out(conf);
    out << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
        << "error_log " << mFolder << "/error.log;\npid " << mFolder << "/nginx.pid;\n"
        << "events { worker_connections " << connections << "; }\n"
        << "http {\n  access_log off;\n  include /etc/nginx/mime.types;\n"
        << "  client_body_temp_path " << mFolder << "/tmp;\n  proxy_temp_path " << mFolder << "/tmp;\n"
        << "  fastcgi_temp_path " << mFolder << "/tmp;\n  uwsgi_temp_path " << mFolder << "/tmp;\n"
        << "  scgi_temp_path " << mFolder << "/tmp;\n"
        << "  gzip on;\n  gzip_types text/plain;\n  gzip_min_length 1;\n  keepalive_requests 100000;\n"
        << httpDirectives << "  server {\n    listen 127.0.0.1:" << mPort << ";\n    root " << mFolder << "/www;\n"
        << "    location = /moved { return 302 /hello.txt; }\n  }\n}\n";
    // Closing flushes the text to disk before nginx starts and reads it.
    out.close();
    std::string errors = mFolder + "/error.log";
    const char* arguments[] = {"/usr/sbin/nginx", "-e", errors.c_str(), "-p",
                               mFolder.c_str(),   "-c", conf.c_str(),   nullptr};
    if (posix_spawn(&mPid, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        mPid = -1;
        return;
    }
    // Up to 500 tries 10 ms apart, about 5 seconds. Until nginx listens, the reserved port refuses
    // each try at once.
    for (int i = 0; i < 500 && !canConnect(mPort); ++i)
        usleep(10000);
}

Nginx::~Nginx()
{
    // The guard matters: kill with a pid of -1 would signal every process the user may signal.
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

std::string Nginx::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

ScriptedServer::ScriptedServer(Handler handler, int port) : mHandler(std::move(handler))
{
    mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = loopback(port);
    bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // With port 0 the kernel has chosen the port, which url() needs.
    getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    listen(mListen, 16);
    // Started last, because run() uses the listening socket as soon as the thread begins.
    mThread = std::thread([this] { run(); });
}

ScriptedServer::~ScriptedServer()
{
    mStop = true;
    // The accepting thread is joined first: it is the one that adds to mWorkers, so after this the
    // list no longer changes and can be walked.
    mThread.join();
    for (std::thread& worker : mWorkers)
        worker.join();
    close(mListen);
}

std::string ScriptedServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<std::string> ScriptedServer::requests()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mRequests;
}

void ScriptedServer::send(int handle, const std::string& bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the test program. The rest of the bytes is then dropped without a report.
        ssize_t n = ::send(handle, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        at += static_cast<size_t>(n);
    }
}

void ScriptedServer::run()
{
    while (!mStop) {
        pollfd ready{mListen, POLLIN, 0};
        // The 20 ms limit bounds how long a stop request goes unseen while nobody connects.
        if (poll(&ready, 1, 20) <= 0)
            continue;
        int handle = accept(mListen, nullptr, nullptr);
        if (handle < 0)
            continue;
        ++mConnections;
        mWorkers.emplace_back([this, handle] { serve(handle); });
    }
}

void ScriptedServer::serve(int handle)
{
    std::string pending;
    // The 20 seconds cover the whole connection, not each request. They are checked between steps,
    // so a handler that blocks holds the worker, and the destructor's join, until it returns.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool open = true;
    while (open && !mStop && std::chrono::steady_clock::now() < deadline) {
        size_t end = pending.find("\r\n\r\n");
        if (end != std::string::npos) {
            // Only the head is taken, blank line included. Bytes after it stay in pending and are
            // treated as the start of the next request.
            std::string request = pending.substr(0, end + 4);
            pending.erase(0, end + 4);
            {
                std::lock_guard<std::mutex> guard(mLock);
                // Recorded before the handler runs, so requests() also lists a request that is
                // still being answered or is never answered.
                mRequests.push_back(request);
            }
            open = mHandler(request, handle);
            continue;
        }
        pollfd ready{handle, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = recv(handle, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(n));
    }
    close(handle);
}

} // namespace NetTest
