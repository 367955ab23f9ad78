/*
 * Lets class and interface descriptions answer from their own data where they have some, and
 * otherwise pass the request to a SceneHandler plugin found by the description's id. Each
 * description keeps a SceneHandlerLink, which looks the handler up on first need and then holds on
 * to it. Most methods go through forward, which reads the id, finds the handler and makes the
 * call, or returns a fallback chosen by the method. Names, descriptions and icons try the base
 * class first. The class and interface versions follow the same pattern and need to be changed
 * together.
 */
#include "zsframework/SceneDescBases.h"

#include "zsdescriptions/HostEntries.h"

namespace ZStudio {

namespace {

// The description's own text when it has one, else the handler's (null without one).
template <class Text>
const char* ownOrHandlers(const char* own, SceneHandlerLink& link, const ZUtils::UUID& id, Text text)
{
    // An empty text counts as missing, so the handler is asked for null and "" alike.
    if (own && *own)
        return own;
    ZUtils::Ptr<SceneHandler> found = link.find(id);
    return found ? text(found.get()) : nullptr;
}

// The call on the handler of the description's id, or `none` without a handler.
template <class Description, class Answer, class Call>
Answer forward(Description* description, SceneHandlerLink& link, Answer none, Call call)
{
    ZUtils::UUID id{};
    description->getUUID(&id);
    ZUtils::Ptr<SceneHandler> found = link.find(id);
    return found ? call(found.get(), id) : none;
}

template <class Description>
ZUtils::UUID describedId(Description* description)
{
    ZUtils::UUID id{};
    description->getUUID(&id);
    return id;
}

} // namespace

// Once a handler is found, the id is no longer looked at, so one link must serve one description
// id. A failed search is not remembered, and the next call searches again.
ZUtils::Ptr<SceneHandler> SceneHandlerLink::find(const ZUtils::UUID& id)
{
    if (!mHandler) {
        ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
        // The entry manager is asked first, and the registered plugins only if that gave no
        // handler. The resets drop whatever a failed call may have left in the pointer, which
        // would otherwise pass for a found handler.
        if (manager && ZUtils::failed(manager->findPlugin(id, SceneHandler::kIID, mHandler.putVoid())))
            mHandler.reset();
        if (!mHandler && ZUtils::failed(findRegisteredPlugin(id, SceneHandler::kIID, mHandler.putVoid())))
            mHandler.reset();
    }
    return mHandler;
}

ZUtils::Result SceneClassDescBase::queryInterface(const ZUtils::UUID& id, void** out)
{
    if (id == AttrClassDesc::kIID) {
        *out = static_cast<AttrClassDesc*>(this);
        // The caller receives a reference of its own and has to release it. The cast matters
        // because *out must point at the AttrClassDesc part of the object.
        addRef();
        return ZUtils::kSuccess;
    }
    return ClassDescBase::queryInterface(id, out);
}

// Has to stay in step with queryInterface: an interface answered there is reported here, after
// those of the base class.
void SceneClassDescBase::_getIds(ZUtils::IIDAccumulator* accumulator)
{
    ClassDescBase::_getIds(accumulator);
    ZUtils::InterfaceChain::report<AttrClassDesc>(accumulator);
}

ZUtils::Ptr<SceneHandler> SceneClassDescBase::handler()
{
    return mLink.find(describedId(this));
}

const char* SceneClassDescBase::getName()
{
    return ownOrHandlers(ClassDescBase::getName(), mLink, describedId(this),
                         [](SceneHandler* found) { return found->getName(); });
}

const char* SceneClassDescBase::getDescription()
{
    return ownOrHandlers(ClassDescBase::getDescription(), mLink, describedId(this),
                         [](SceneHandler* found) { return found->getDescription(); });
}

ZUtils::Result SceneClassDescBase::getIcon(ZUtils::Unknown** out)
{
    const ZUtils::Result own = ClassDescBase::getIcon(out);
    // A success that leaves *out null still counts as having no icon. If there is no handler
    // either, the base class's own result is returned.
    if (ZUtils::succeeded(own) && *out)
        return own;
    return forward(this, mLink, own, [out](SceneHandler* found, const ZUtils::UUID&) { return found->getIcon(out); });
}

ZUtils::Result SceneClassDescBase::createContext(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    *out = nullptr;
    // Without a handler this fails, unlike most calls here, because there is no context to hand
    // back; *out is then null.
    return forward(this, mLink, ZUtils::kFailure,
                   [&](SceneHandler* found, const ZUtils::UUID& id) { return found->createContext(id, object, out); });
}

ZUtils::Result SceneClassDescBase::auxRequest(ZUtils::Unknown* argument)
{
    return forward(this, mLink, ZUtils::kSuccess,
                   [&](SceneHandler* found, const ZUtils::UUID& id) { return found->auxRequest(id, argument); });
}

ZUtils::Result SceneClassDescBase::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->createControls(id, object, page);
    });
}

ZUtils::Result SceneClassDescBase::createConstraints(ZUtils::Unknown* page, ZUtils::Unknown* constraints)
{
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->createConstraints(id, page, constraints);
    });
}

ZUtils::Result SceneClassDescBase::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* a, ZUtils::Unknown* b,
                                                        ZUtils::Unknown** out)
{
    *out = nullptr;
    // Without a handler the result is success with *out null, so callers must test the pointer as
    // well as the result.
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->getReferencedObjects(id, object, a, b, out);
    });
}

// A description without a handler is reported as not visible.
bool SceneClassDescBase::isVisible()
{
    return forward(this, mLink, false, [](SceneHandler* found, const ZUtils::UUID&) { return found->isVisible(); });
}

const char* SceneClassDescBase::getColumnText(Entry* entry, const char* column)
{
    ZUtils::Ptr<SceneHandler> found = handler();
    return found ? found->getColumnText(entry, column) : columnText(entry, column);
}

// Without a handler the shared column comparison decides, and flag has no effect on it.
int32_t SceneClassDescBase::compareColumn(Entry* first, Entry* second, const char* column, bool flag)
{
    ZUtils::Ptr<SceneHandler> found = handler();
    return found ? found->compareColumn(first, second, column, flag) : compareColumns(first, second, column);
}

ZUtils::Result SceneClassDescBase::addContextCommands(ZUtils::Unknown* object, ContextMenu* menu)
{
    // The base class adds its commands before the handler adds its own. Its result is dropped, and
    // the caller sees the handler's result, or success without one.
    ClassDescBase::addContextCommands(object, menu);
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->addContextCommands(id, object, menu);
    });
}

ZUtils::Result SceneClassDescBase::activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                                  ZUtils::Unknown* argument)
{
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->activateObject(id, object, verb, argument);
    });
}

ZUtils::Result SceneClassDescBase::getAttrDesc(ZUtils::Unknown* object, uint32_t& attributeId, AttrDesc** out)
{
    *out = nullptr;
    // attributeId is passed by reference, so a handler can change the caller's value. Without a
    // handler it stays unchanged, and the call succeeds with *out null.
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->getAttrDesc(id, object, attributeId, out);
    });
}

// Uses this description's own link, so the handler is searched for and held separately from that
// of a class description.
ZUtils::Ptr<SceneHandler> SceneInterfaceDescBase::handler()
{
    return mLink.find(describedId(this));
}

const char* SceneInterfaceDescBase::getName()
{
    return ownOrHandlers(InterfaceDescBase::getName(), mLink, describedId(this),
                         [](SceneHandler* found) { return found->getName(); });
}

const char* SceneInterfaceDescBase::getDescription()
{
    return ownOrHandlers(InterfaceDescBase::getDescription(), mLink, describedId(this),
                         [](SceneHandler* found) { return found->getDescription(); });
}

ZUtils::Result SceneInterfaceDescBase::getIcon(ZUtils::Unknown** out)
{
    const ZUtils::Result own = InterfaceDescBase::getIcon(out);
    // Same rule as for class descriptions: a successful but null icon sends the request on to the
    // handler.
    if (ZUtils::succeeded(own) && *out)
        return own;
    return forward(this, mLink, own, [out](SceneHandler* found, const ZUtils::UUID&) { return found->getIcon(out); });
}

ZUtils::Result SceneInterfaceDescBase::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->createControls(id, object, page);
    });
}

ZUtils::Result SceneInterfaceDescBase::createConstraints(ZUtils::Unknown* page, ZUtils::Unknown* constraints)
{
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->createConstraints(id, page, constraints);
    });
}

ZUtils::Result SceneInterfaceDescBase::createContext(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    *out = nullptr;
    // Reports failure without a handler, since no context could be made.
    return forward(this, mLink, ZUtils::kFailure,
                   [&](SceneHandler* found, const ZUtils::UUID& id) { return found->createContext(id, object, out); });
}

ZUtils::Result SceneInterfaceDescBase::auxRequest(ZUtils::Unknown* argument)
{
    return forward(this, mLink, ZUtils::kSuccess,
                   [&](SceneHandler* found, const ZUtils::UUID& id) { return found->auxRequest(id, argument); });
}

ZUtils::Result SceneInterfaceDescBase::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* a,
                                                            ZUtils::Unknown* b, ZUtils::Unknown** out)
{
    *out = nullptr;
    // Success can come with a null *out here too, when no handler is found.
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->getReferencedObjects(id, object, a, b, out);
    });
}

ZUtils::Result SceneInterfaceDescBase::addContextCommands(ZUtils::Unknown* object, ContextMenu* menu)
{
    // Base commands go into the menu first, and their result does not affect the one returned.
    InterfaceDescBase::addContextCommands(object, menu);
    return forward(this, mLink, ZUtils::kSuccess, [&](SceneHandler* found, const ZUtils::UUID& id) {
        return found->addContextCommands(id, object, menu);
    });
}

} // namespace ZStudio
