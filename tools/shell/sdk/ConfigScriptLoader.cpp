/*
 * Keeps one first-in, first-out queue of script loaders: apply appends the loader and then makes
 * the config mode the application's mode, and takeQueued hands the loaders out one at a time from
 * the front. The queue holds plain pointers, so a loader destroyed while it still waits has to
 * take itself out.
 */
#include "ConfigScriptLoader.h"

#include <algorithm>
#include <vector>

#include "zshelltools/ShellTools.h"

namespace ZShell {

namespace {

// The loaders whose apply ran and whose script did not run yet, in the order of
// apply. Not counted: a loader that goes away leaves the list itself.
std::vector<ConfigScriptLoader*>& scriptQueue()
{
    static std::vector<ConfigScriptLoader*> queue;
    return queue;
}

} // namespace

ConfigScriptLoader::~ConfigScriptLoader()
{
    std::vector<ConfigScriptLoader*>& queue = scriptQueue();
    auto found = std::find(queue.begin(), queue.end(), this);
    if (found != queue.end())
        queue.erase(found);
}

ZUtils::Result ConfigScriptLoader::apply(Application* application)
{
    // Checked before the push, so a call without an application leaves the queue as it was.
    if (!application)
        return ZUtils::kFailure;
    scriptQueue().push_back(this);
    ZUtils::Ptr<ApplicationMode> mode;
    ZUtils::Result result = mode.create(kApplicationModeConfigClass);
    if (ZUtils::failed(result) || !mode)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    return application->setMode(mode.get());
}

ZUtils::Result ConfigScriptLoader::setMediaObject(ZIO::MediaObject* object)
{
    mMedia = object;
    return ZUtils::kSuccess;
}

ZUtils::Result ConfigScriptLoader::getMediaObject(ZIO::MediaObject** object)
{
    *object = mMedia.get();
    // The caller gets a reference of its own to release. With no media object set the result is
    // null and still success.
    if (*object)
        (*object)->addRef();
    return ZUtils::kSuccess;
}

bool ConfigScriptLoader::hasQueued()
{
    return !scriptQueue().empty();
}

ZUtils::Ptr<ConfigScriptLoader> ConfigScriptLoader::takeQueued()
{
    std::vector<ConfigScriptLoader*>& queue = scriptQueue();
    if (queue.empty())
        return {};
    ZUtils::Ptr<ConfigScriptLoader> first(queue.front());
    queue.erase(queue.begin());
    return first;
}

} // namespace ZShell
