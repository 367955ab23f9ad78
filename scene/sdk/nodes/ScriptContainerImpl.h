// The script container: a simple container with a transform and a script whose hook
// functions run when a node is added, on activation and deactivation, around each
// update and after loading. Each update places the container's root at the container's
// world matrix, so that children bound to the root move with the container.
#pragma once

#include "ScriptHooks.h"
#include "ScriptableBase.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/ScriptContainer.h"
#include "zscenehelp/SimpleContainer.h"
#include "zscenehelp/TransformBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class ScriptContainerImpl final
    : public ZShell::AttributeProviderBase<SimpleContainer<ZUtils::ImplementAggregatable<
          Container, Cloneable, ZRender::Renderable, Intersectable, Overlappable, ZShell::AttributeProvider,
          ZShell::AttributeOwner, ZScripting::Scriptable, ZIO::Persistent>>>,
      private TransformBase {
public:
    explicit ScriptContainerImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    // Container, with the hooks around the simple container's operations.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    void activate() override;
    void deactivate() override;
    ZUtils::Result addNode(Node* node) override;

    // ZScripting::Scriptable
    ZUtils::Result callScript(const char* argument) override { return mScript.callScript(argument); }
    ZUtils::Result loadScript(ZIO::MediaObject* source) override;
    const char* defaultScript() override;
    ZUtils::Result getScriptInstance(ZScripting::Value** out) override { return mScript.getScriptInstance(out); }
    ZUtils::Result unloadScript() override;

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Persistent
    static constexpr uint32_t kVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CScriptContainer::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The world matrix of the last update.
    const ZMath::Matrix4f& worldMatrix() const { return mWorld; }

protected:
    void declareAttributes() override;

private:
    void resolveHooks() { mHooks.resolve(mScript.scriptClass(), mScript.scriptInstance()); }
    // The container as the first argument of every hook.
    ZUtils::Ptr<ZScripting::Value> me() { return ScriptHooks::wrap(containerSelf(), "ZScene.Container"); }
    // Runs the update hook with the four update values and asks for the next update.
    void runUpdateHook(ScriptHooks::Hook hook, UpdateContext* context, UpdateState& state, uint32_t flags);

    ScriptableBase mScript;
    ScriptHooks mHooks;
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    // Cleared while the update pulls generated values, so that they do not schedule
    // the container again.
    bool mReportChanges = true;
};

} // namespace ZScene
