/*
 * Carries a signal from its handler to the event loop through a pipe: the handler writes a byte,
 * the notifier wakes on it, and the callback runs there as ordinary code. The pipe is global
 * because a handler receives no object.
 */
#include "TerminationWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace ZSetupApp {
namespace {

// The pipe the handler writes a byte into (a handler may do little more).
int gPipe[2] = {-1, -1};

void noteSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(gPipe[1], &byte, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

TerminationWatch::TerminationWatch(std::function<void()> asked) : asked_(std::move(asked))
{
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Emptying the pipe first merges signals that arrived close together into one call; the
        // read end does not block, so the loop ends when nothing is left.
        while (::read(gPipe[0], bytes, sizeof bytes) > 0) {}
        if (asked_)
            asked_();
    });
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationWatch::~TerminationWatch()
{
    // The handlers go before the pipe they write into is closed.
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
    notifier_.reset();
    for (int& end : gPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

} // namespace ZSetupApp
