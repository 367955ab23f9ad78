/*
 * Lets descriptions of scene classes and interfaces answer from a handler plug-in found by the
 * description's own id. A call through forward() reads the id, asks the link for the handler and
 * runs a lambda on it, or returns the given default when there is none. The link keeps the handler
 * it finds, so a successful search is not repeated. Name, description and icon come from the
 * description itself first, with the handler as the fallback.
 */
#include "zsframework/SceneDescBases.h"

#include "zsdescriptions/HostEntries.h"

namespace ZStudio {

namespace {

template <class Description>
ZUtils::UUID describedId(Description* description)
{
    ZUtils::UUID id{};
    description->getUUID(&id);
    return id;
}

} // namespace

// The id counts only until a handler is held; after that the same one is returned whatever the id.
// A failed search is not remembered, so the next call searches again.
ZUtils::Ptr<SceneHandler> SceneHandlerLink::find(const ZUtils::UUID& id)
{
    if (!mHandler) {
        ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
        if (manager && ZUtils::failed(manager->findPlugin(id, SceneHandler::kIID, mHandler.putVoid())))
            mHandler.reset();
        // The registered plug-ins are tried when the entry manager is missing or has no match.
        if (!mHandler && ZUtils::failed(findRegisteredPlugin(id, SceneHandler::kIID, mHandler.putVoid())))
            mHandler.reset();
    }
    return mHandler;
}

template <class DescBase>
ZUtils::Ptr<SceneHandler> SceneDescForwarding<DescBase>::handler()
{
    return mLink.find(describedId(this));
}

template <class DescBase>
template <class Answer, class Call>
Answer SceneDescForwarding<DescBase>::forward(Answer none, Call call)
{
    const ZUtils::UUID id = describedId(this);
    // Held in a local pointer so that the handler stays alive during the call made on it.
    ZUtils::Ptr<SceneHandler> found = mLink.find(id);
    return found ? call(found.get(), id) : none;
}

// The description's own text when it has one, else the handler's (null without one).
template <class DescBase>
const char* SceneDescForwarding<DescBase>::getName()
{
    // The qualified call reaches the base's text; a plain getName() would call this method again.
    // An empty string counts as having none.
    const char* own = DescBase::getName();
    return own && *own ? own : forward<const char*>(nullptr, [](SceneHandler* found, const ZUtils::UUID&) {
        return found->getName();
    });
}

template <class DescBase>
const char* SceneDescForwarding<DescBase>::getDescription()
{
    const char* own = DescBase::getDescription();
    return own && *own ? own : forward<const char*>(nullptr, [](SceneHandler* found, const ZUtils::UUID&) {
        return found->getDescription();
    });
}

template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::getIcon(ZUtils::Unknown** out)
{
    const ZUtils::Result own = DescBase::getIcon(out);
    // A base that succeeds with a null icon counts as having none. Without a handler the base's
    // own result is returned.
    if (ZUtils::succeeded(own) && *out)
        return own;
    return forward(own, [out](SceneHandler* found, const ZUtils::UUID&) { return found->getIcon(out); });
}

// Fails without a handler, where handleObject() and createControls() answer success and do
// nothing.
template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::createContext(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    *out = nullptr;
    return forward(ZUtils::kFailure,
                   [&](SceneHandler* found, const ZUtils::UUID& id) { return found->createContext(id, object, out); });
}

template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::handleObject(ZUtils::Unknown* argument)
{
    return forward(ZUtils::kSuccess,
                   [&](SceneHandler* found, const ZUtils::UUID& id) { return found->handleObject(id, argument); });
}

template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    return forward(ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->createControls(id, object, page);
    });
}

template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::createConstraints(ZUtils::Unknown* page, ZUtils::Unknown* constraints)
{
    return forward(ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->createConstraints(id, page, constraints);
    });
}

// Success without a handler comes with a null out, so callers must test out too.
template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* a,
                                                                   ZUtils::Unknown* b, ZUtils::Unknown** out)
{
    *out = nullptr;
    return forward(ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->getReferencedObjects(id, object, a, b, out);
    });
}

template <class DescBase>
ZUtils::Result SceneDescForwarding<DescBase>::addContextCommands(ZUtils::Unknown* object, ContextMenu* menu)
{
    // The base adds its commands first, and its result has no effect on the answer.
    DescBase::addContextCommands(object, menu);
    return forward(ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->addContextCommands(id, object, menu);
    });
}

// The member templates are defined in this source file, so other files can link only to the two
// forms instantiated here. A further base class needs its own line.
template class SceneDescForwarding<ClassDescBase>;
template class SceneDescForwarding<InterfaceDescBase>;

// AttrClassDesc is answered here, with a reference added for the caller; other ids go to the base.
// _getIds() has to report the same interface.
ZUtils::Result SceneClassDescBase::queryInterface(const ZUtils::UUID& id, void** out)
{
    if (id == AttrClassDesc::kIID) {
        *out = static_cast<AttrClassDesc*>(this);
        addRef();
        return ZUtils::kSuccess;
    }
    return ClassDescBase::queryInterface(id, out);
}

void SceneClassDescBase::_getIds(ZUtils::IIDAccumulator* accumulator)
{
    ClassDescBase::_getIds(accumulator);
    ZUtils::InterfaceChain::report<AttrClassDesc>(accumulator);
}

// Without a handler the class is reported as not visible.
bool SceneClassDescBase::isVisible()
{
    return forward(false, [](SceneHandler* found, const ZUtils::UUID&) { return found->isVisible(); });
}

const char* SceneClassDescBase::getColumnText(Entry* entry, const char* column)
{
    ZUtils::Ptr<SceneHandler> found = handler();
    return found ? found->getColumnText(entry, column) : columnText(entry, column);
}

// The flag reaches only the handler; the fallback comparison goes without it.
int32_t SceneClassDescBase::compareColumn(Entry* first, Entry* second, const char* column, bool flag)
{
    ZUtils::Ptr<SceneHandler> found = handler();
    return found ? found->compareColumn(first, second, column, flag) : compareColumns(first, second, column);
}

ZUtils::Result SceneClassDescBase::activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                                  ZUtils::Unknown* argument)
{
    return forward(ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->activateObject(id, object, verb, argument);
    });
}

// attributeId is a reference, so a handler can change the caller's variable.
ZUtils::Result SceneClassDescBase::getAttrDesc(ZUtils::Unknown* object, uint32_t& attributeId, AttrDesc** out)
{
    *out = nullptr;
    return forward(ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->getAttrDesc(id, object, attributeId, out);
    });
}

} // namespace ZStudio
