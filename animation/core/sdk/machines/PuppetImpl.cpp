/*
 * Runs a machine on an attribute provider with a set of animations and passes the messages of the
 * run on as its own. Two flags decide whether a run exists: executing_, chosen by callers and
 * stored, and active_, switched by activate and deactivate. The methods that switch them call
 * updateExecution, which creates or drops the execution to match. While executing_ is set, the
 * provider, animations and machine cannot be replaced, so they have to be set before the run is
 * started.
 */
#include "PuppetImpl.h"
#include "OutArguments.h"

#include "MarkModified.h"
#include "PersistObject.h"
#include "zio/StoredVersion.h"
#include "zmessage/MessageManager.h"
#include "zscene/CloneContext.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZAnimation {

PuppetImpl::~PuppetImpl()
{
    // With active_ cleared, updateExecution takes its ending branch and unsubscribes this puppet
    // before it is gone.
    active_ = false;
    updateExecution();
}

void PuppetImpl::changed()
{
    markModified(static_cast<Puppet*>(this));
}

void PuppetImpl::activate()
{
    active_ = true;
    updateExecution();
}

void PuppetImpl::deactivate()
{
    active_ = false;
    updateExecution();
}

void PuppetImpl::updateExecution()
{
    auto* receiver = static_cast<ZMessage::Receiver*>(this);
    if (executing_ && active_) {
        // A running execution is kept as it is, so a repeated activate does not start the machine
        // over.
        if (execution_ || !machine_)
            return;
        machine_->createExecution(provider_.get(), animations_.get(), execution_.put());
        if (!execution_)
            return;
        ZMessage::CMessageManager messages;
        // Subscribing comes before the start state is entered, so that messages sent during that
        // change can already reach receive.
        if (messages)
            messages->subscribe(execution_.get(), receiver, 0, 0, nullptr);
        ZUtils::Ptr<LayerExecution> first;
        ZUtils::Ptr<Layer> layer;
        ZUtils::Ptr<State> start;
        // Only the first layer is started here. It goes to its start state; if it has none,
        // changeState gets null.
        if (ZUtils::succeeded(execution_->getLayerExecution(0, first.put())) && first &&
            ZUtils::succeeded(first->getLayer(layer.put())) && layer) {
            layer->getStartState(start.put());
            first->changeState(start.get());
        }
    } else if (execution_) {
        ZMessage::CMessageManager messages;
        if (messages)
            messages->unsubscribe(execution_.get(), receiver);
        execution_ = nullptr;
    }
}

ZUtils::Result PuppetImpl::getAttributeProvider(ZShell::AttributeProvider** out)
{
    return handOut(provider_.get(), out);
}

ZUtils::Result PuppetImpl::setAttributeProvider(ZShell::AttributeProvider* provider)
{
    if (executing_) {
        Z_LOG_ERROR("animation", "Cannot set the attribute provider when puppet %p is animating",
                    static_cast<void*>(this));
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    provider_ = provider;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetImpl::getAnimations(ZShell::ObjectSet** out)
{
    return handOut(animations_.get(), out);
}

ZUtils::Result PuppetImpl::setAnimations(ZShell::ObjectSet* animations)
{
    // Setting the same object again succeeds even while executing and does not mark the puppet
    // modified; setMachine does likewise.
    if (animations == animations_.get())
        return ZUtils::kSuccess;
    if (executing_) {
        Z_LOG_ERROR("animation", "Cannot set animations when puppet %p is animating", static_cast<void*>(this));
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    animations_ = animations;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetImpl::getMachine(Machine** out)
{
    return handOut(machine_.get(), out);
}

ZUtils::Result PuppetImpl::setMachine(Machine* machine)
{
    if (machine == machine_.get())
        return ZUtils::kSuccess;
    if (executing_) {
        Z_LOG_ERROR("animation", "Cannot set machine when puppet %p is animating", static_cast<void*>(this));
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    machine_ = machine;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetImpl::setMode(uint32_t mode)
{
    // The puppet does not keep the mode: without an execution the call fails, and the mode has to
    // be set again once one exists.
    return execution_ ? execution_->setMode(mode) : ZUtils::kFailure;
}

ZUtils::Result PuppetImpl::setExecuting(bool executing)
{
    if (executing == executing_)
        return ZUtils::kSuccess;
    if (executing) {
        // These checks apply to starting only. The flag may be set while the puppet is inactive;
        // the execution is then made by the next activate.
        if (!provider_ || !animations_ || !machine_)
            return ZUtils::kFailure;
        uint32_t layers = 0;
        if (ZUtils::failed(machine_->getLayers(&layers, nullptr)) || layers == 0) {
            Z_LOG_ERROR("animation", "Cannot execute, the machine of puppet %p must have at least one layer",
                        static_cast<void*>(this));
            return ZUtils::kFailure;
        }
    }
    executing_ = executing;
    updateExecution();
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetImpl::getExecution(MachineExecution** out)
{
    return handOut(execution_.get(), out);
}

ZUtils::Result PuppetImpl::receive(ZMessage::MessageManager* service, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!service)
        return ZUtils::kFailure;
    // The puppet takes the place of the execution in the call, so listeners can subscribe to the
    // puppet and need not follow executions as they come and go.
    return service->send(static_cast<Puppet*>(this), nullptr, message);
}

ZUtils::Result PuppetImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<Puppet> made;
    ZUtils::Result result =
        context->createClone(CPuppet::kCLSID, Puppet::kIID, static_cast<Puppet*>(this), made.putVoid());
    if (ZUtils::failed(result) || !made)
        return ZUtils::succeeded(result) ? ZUtils::kFailure : result;
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    if (ZUtils::failed(result = cloneable.query(made.get())))
        return result;
    // Machine and animations are shared with the original, not copied.
    made->setMachine(machine_.get());
    made->setAnimations(animations_.get());
    ZUtils::Ptr<ZScene::Cloneable> cloneableProvider;
    if (provider_ && ZUtils::succeeded(cloneableProvider.query(provider_.get()))) {
        ZUtils::Ptr<ZUtils::Unknown> providerCopy;
        // A clone that the context already has is used unless it is the original itself; otherwise
        // the provider is cloned now. A provider that is not cloneable is not given to the copy.
        if (ZUtils::failed(context->getClone(provider_.get(), providerCopy.put())) || !providerCopy ||
            providerCopy.get() == static_cast<ZUtils::Unknown*>(provider_.get())) {
            providerCopy = nullptr;
            cloneableProvider->clone(context, providerCopy.put());
        }
        ZUtils::Ptr<ZShell::AttributeProvider> copiedProvider;
        if (providerCopy && ZUtils::succeeded(copiedProvider.query(providerCopy.get())))
            made->setAttributeProvider(copiedProvider.get());
    }
    // Comes last, since the setters above refuse changes while executing and starting needs all
    // three parts. If starting is refused, the copy is still returned, not executing.
    made->setExecuting(executing_);
    *copy = cloneable.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PuppetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result;
    if (ZUtils::failed(result = persistObject(codec, "attribute provider", provider_, 9)) ||
        ZUtils::failed(result = persistObject(codec, "animations", animations_, 4)) ||
        ZUtils::failed(result = persistObject(codec, "machine", machine_, 4)))
        return result;
    // Reading sets the flag directly, without the checks and the update made by setExecuting, so
    // the execution is created when updateExecution next runs, as from activate.
    return codec->codeBool("executing", &executing_);
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<PuppetImpl>> sPuppet(CPuppet::kCLSID,
                                                                                       "ZAnimation::CPuppet", "Puppet",
                                                                                       "zanimation");

} // namespace

} // namespace ZAnimation
