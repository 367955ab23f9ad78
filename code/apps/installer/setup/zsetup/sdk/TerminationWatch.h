// SIGTERM, SIGHUP (the session ending) and SIGINT turned into a call on the GUI thread,
// so that the installer can stop its work and clean up before it ends instead of being
// cut off in the middle of a copy.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace ZSetupApp {

class TerminationWatch : public QObject {
public:
    // One watch per process; `asked` runs on the GUI thread at each signal.
    explicit TerminationWatch(std::function<void()> asked);
    ~TerminationWatch() override;

private:
    std::function<void()> asked_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace ZSetupApp
