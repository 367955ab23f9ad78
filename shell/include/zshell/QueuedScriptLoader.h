// A console script named on the command line: the input handler of a console mode's
// script files. Its apply queues the loader and makes the console mode the
// application's mode; that mode's run takes the queued loaders in the order of apply
// and reads their scripts. `Loader` is the final class: each kind of script has its
// own queue.
//
//     class EditScriptLoader final : public ZShell::QueuedScriptLoader<EditScriptLoader> {
//     public:
//         EditScriptLoader() : QueuedScriptLoader(kApplicationModeEditClass) {}
//     };
//
//     while (ZUtils::Ptr<EditScriptLoader> loader = EditScriptLoader::takeQueued()) {
//         ZUtils::Ptr<ZIO::ReadStream> script;
//         ZUtils::Result result = loader->openScript(script.put());
//         ...
//     }
#pragma once

#include <algorithm>
#include <vector>

#include "zio/Streams.h"
#include "zshell/Application.h"
#include "zshell/InputFileHandler.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShell {

template <class Loader>
class QueuedScriptLoader : public InputFileHandler {
public:
    explicit QueuedScriptLoader(const ZUtils::UUID& modeClass) : mModeClass(modeClass) {}
    // Leaves the queue when it is still in it.
    ~QueuedScriptLoader() override
    {
        std::vector<QueuedScriptLoader*>& queue = scriptQueue();
        queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
    }

    ZUtils::Result apply(Application* application) override
    {
        if (!application)
            return ZUtils::kFailure;
        scriptQueue().push_back(this);
        ZUtils::Ptr<ApplicationMode> mode;
        ZUtils::Result result = mode.create(mModeClass);
        if (ZUtils::failed(result) || !mode)
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
        return application->setMode(mode.get());
    }
    bool needsNoMode() override { return false; }

    // The script from its start; a failure when there is no script or it does not exist.
    ZUtils::Result openScript(ZIO::ReadStream** stream)
    {
        if (!mMedia || !mMedia->exists())
            return ZUtils::kFailure;
        return mMedia->openRead(0, 0, stream);
    }

    static bool hasQueued() { return !scriptQueue().empty(); }
    // Takes the first queued loader out of the queue (null when it is empty).
    static ZUtils::Ptr<Loader> takeQueued()
    {
        std::vector<QueuedScriptLoader*>& queue = scriptQueue();
        if (queue.empty())
            return {};
        ZUtils::Ptr<Loader> first(static_cast<Loader*>(queue.front()));
        queue.erase(queue.begin());
        return first;
    }

private:
    // The loaders whose apply ran and whose script did not run yet, in the order of
    // apply. Not counted: a loader that goes away leaves the list itself.
    static std::vector<QueuedScriptLoader*>& scriptQueue()
    {
        static std::vector<QueuedScriptLoader*> queue;
        return queue;
    }

    const ZUtils::UUID mModeClass;
};

} // namespace ZShell
