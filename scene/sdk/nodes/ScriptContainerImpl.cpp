#include "ScriptContainerImpl.h"

#include "zio/StoredVersion.h"
#include "zscene/Root.h"
#include "zscene/Transform.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The starting script of a new container: every hook, empty.
constexpr const char* kDefaultScript = "/**\n"
                                       " * Called when a node is added to the container.\n"
                                       " *\n"
                                       " * Called in ZScene::Container::addNode immediately after the node is added\n"
                                       " * and immediately before the method returns.\n"
                                       " */\n"
                                       "void onNodeAdded(ZScene.Container me,\n"
                                       "\t         ZScene.Node node)\n"
                                       "{\n"
                                       "}\n"
                                       "\n"
                                       "/**\n"
                                       " * Called when the container is activated.\n"
                                       " *\n"
                                       " * Called in ZScene::Container::activate after the contents are activated,\n"
                                       " * immediately before the method returns.\n"
                                       " */\n"
                                       "void onActivate(ZScene.Container me)\n"
                                       "{\n"
                                       "}\n"
                                       "\n"
                                       "/**\n"
                                       " * Called when the container is deactivated.\n"
                                       " *\n"
                                       " * Called in ZScene::Container::deactivate immediately before the contents\n"
                                       " * are deactivated.\n"
                                       " */\n"
                                       "void onDeactivate(ZScene.Container me)\n"
                                       "{\n"
                                       "}\n"
                                       "\n"
                                       "/**\n"
                                       " * Called at the start of an update.\n"
                                       " *\n"
                                       " * Called at the start of ZScene::Container::update, before the world matrix\n"
                                       " * and the contents are updated.\n"
                                       " */\n"
                                       "void preUpdate(ZScene.Container me,\n"
                                       "\t       ZScene.UpdateContext context,\n"
                                       "\t       ZScene.UpdateState state)\n"
                                       "{\n"
                                       "}\n"
                                       "\n"
                                       "/**\n"
                                       " * Called at the end of an update.\n"
                                       " *\n"
                                       " * Called at the end of ZScene::Container::update, after the world matrix\n"
                                       " * and the contents are updated.\n"
                                       " */\n"
                                       "void postUpdate(ZScene.Container me,\n"
                                       "\t        ZScene.UpdateContext context,\n"
                                       "\t        ZScene.UpdateState state)\n"
                                       "{\n"
                                       "}\n"
                                       "\n"
                                       "/**\n"
                                       " * Called when the container has loaded.\n"
                                       " *\n"
                                       " * Called in ZScene::Container::onLoaded, after the contents have been\n"
                                       " * finalized and immediately before the method returns.\n"
                                       " */\n"
                                       "void onLoaded(ZScene.Container me,\n"
                                       "\t      ZUtils.WorkQueue q,\n"
                                       "\t      ZUtils.WorkHandle h)\n"
                                       "{\n"
                                       "}\n";

} // namespace

void ScriptContainerImpl::declareAttributes()
{
    declareVec3fAttribute(&mPosition, kAttrPosition, 0);
    declareQuat4fAttribute(&mOrientation, kAttrOrientation, 0);
    declareVec3fAttribute(&mScale, kAttrScale, 0);
    declareMatrix4fAttribute(&mLocal, kAttrMatrix, 0, true);
}

void ScriptContainerImpl::runUpdateHook(ScriptHooks::Hook hook, UpdateContext* context, UpdateState& state,
                                        uint32_t flags)
{
    if (!mHooks.has(hook))
        return;
    ZUtils::Ptr<ZScripting::Value> self = me();
    ZUtils::Ptr<ZScripting::Value> contextValue = ScriptHooks::wrap(context, "ZScene.UpdateContext");
    ZUtils::Ptr<ZScripting::Value> stateValue = ScriptHooks::updateState(&state);
    ZUtils::Ptr<ZScripting::Value> flagsValue = ScriptHooks::integer(static_cast<int32_t>(flags));
    mHooks.call(hook, {self.get(), contextValue.get(), stateValue.get(), flagsValue.get()});
    state.wantsUpdate = true;
}

void ScriptContainerImpl::update(UpdateContext* context, UpdateState& state, uint32_t flags)
{
    runUpdateHook(ScriptHooks::PreUpdate, context, state, flags);
    mReportChanges = false;
    if (updateAttributes())
        state.wantsUpdate = true;
    mReportChanges = true;
    mWorld.product(localMatrix(), *mInput.parentMatrix());
    ZUtils::Ptr<Node> rootNode;
    ZUtils::Ptr<Root> root;
    if (ZUtils::succeeded(getRoot(rootNode.put())) && ZUtils::succeeded(root.query(rootNode.get())))
        root->setWorldMatrix(mWorld);
    SimpleContainer::update(context, state, flags);
    runUpdateHook(ScriptHooks::PostUpdate, context, state, flags);
}

void ScriptContainerImpl::activate()
{
    SimpleContainer::activate();
    if (mHooks.has(ScriptHooks::Activate))
        mHooks.call(ScriptHooks::Activate, {me().get()});
}

void ScriptContainerImpl::deactivate()
{
    if (mHooks.has(ScriptHooks::Deactivate))
        mHooks.call(ScriptHooks::Deactivate, {me().get()});
    SimpleContainer::deactivate();
}

ZUtils::Result ScriptContainerImpl::addNode(Node* node)
{
    ZUtils::Result added = SimpleContainer::addNode(node);
    if (ZUtils::succeeded(added) && mHooks.has(ScriptHooks::NodeAdded))
        mHooks.call(ScriptHooks::NodeAdded, {me().get(), ScriptHooks::wrap(node, "ZScene.Node").get()});
    return added;
}

ZUtils::Result ScriptContainerImpl::loadScript(ZIO::MediaObject* source)
{
    if (!source)
        return ZUtils::kFailure;
    ZUtils::Result loaded = mScript.loadScript(source);
    notifyStorage(true);
    if (loaded == 1)
        return loaded;
    resolveHooks();
    // The container's container updates it again, now with the new script.
    if (ZUtils::succeeded(loaded) && mContainer)
        mContainer->onChildChanged(this, 1, mEntry);
    return loaded;
}

ZUtils::Result ScriptContainerImpl::unloadScript()
{
    mScript.unload();
    notifyStorage(true);
    resolveHooks();
    // Its container updates it again, now without the script's update hooks.
    if (mContainer)
        mContainer->onChildChanged(this, 1, mEntry);
    return ZUtils::kSuccess;
}

const char* ScriptContainerImpl::defaultScript()
{
    return kDefaultScript;
}

ZUtils::Result ScriptContainerImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    AttributeProviderBase::attributeChanged(id, slot, attribute);
    transformChanged();
    if (mReportChanges && mContainer)
        mContainer->onChildChanged(this, 1, mEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptContainerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistContainer(codec, "container");
    if (ZUtils::succeeded(result))
        result = mScript.persistScript(codec, "script");
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("transform");
    if (ZUtils::succeeded(result))
        result = persistTransform(codec);
    if (ZUtils::succeeded(result))
        result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = codec->endGroup("transform");
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result ScriptContainerImpl::onLoaded()
{
    onEntriesLoaded();
    applyPendingGenerators();
    mScript.scriptLoaded();
    resolveHooks();
    if (mHooks.has(ScriptHooks::Loaded)) {
        // Loaded through the object store, the container knows no work queue: the
        // queue and handle arguments are empty.
        ZUtils::Ptr<ZScripting::Value> queue = newScriptValue();
        ZUtils::Ptr<ZScripting::Value> handle = newScriptValue();
        mHooks.call(ScriptHooks::Loaded, {me().get(), queue.get(), handle.get()});
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
