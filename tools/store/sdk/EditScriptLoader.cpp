#include "EditScriptLoader.h"

#include <algorithm>
#include <vector>

#include "zstoretools/StoreTools.h"

namespace ZStore {

namespace {

// The loaders whose apply ran and whose script did not run yet, in the order of
// apply. Not counted: a loader that goes away leaves the list itself.
std::vector<EditScriptLoader*>& scriptQueue()
{
    static std::vector<EditScriptLoader*> queue;
    return queue;
}

} // namespace

EditScriptLoader::~EditScriptLoader()
{
    std::vector<EditScriptLoader*>& queue = scriptQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
}

ZUtils::Result EditScriptLoader::apply(ZShell::Application* application)
{
    if (!application)
        return ZUtils::kFailure;
    scriptQueue().push_back(this);
    ZUtils::Ptr<ZShell::ApplicationMode> mode;
    ZUtils::Result result = mode.create(kApplicationModeEditClass);
    if (ZUtils::failed(result) || !mode)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    return application->setMode(mode.get());
}

ZUtils::Result EditScriptLoader::setMediaObject(ZIO::MediaObject* object)
{
    mMedia = object;
    return ZUtils::kSuccess;
}

ZUtils::Result EditScriptLoader::getMediaObject(ZIO::MediaObject** object)
{
    *object = mMedia.get();
    if (*object)
        (*object)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<EditScriptLoader> EditScriptLoader::takeQueued()
{
    std::vector<EditScriptLoader*>& queue = scriptQueue();
    if (queue.empty())
        return {};
    ZUtils::Ptr<EditScriptLoader> first(queue.front());
    queue.erase(queue.begin());
    return first;
}

} // namespace ZStore
