// The editor plug-ins that serve a set of class and interface ids: a UUIDPlugin tells
// the host the ids it serves, and the host's entry manager hands it out for any of
// them (EntryManager::findPlugin with the plug-in interface asked for). A scene
// handler is the one object that knows how to edit an engine type; the type's class
// and interface descriptions find it under their described id and pass that id first
// in every hook they forward. A scene plug-in offers items (attribute descriptions)
// to the host; a scene class description answers AttrClassDesc for the scene object
// manager.
#pragma once

#include <stdint.h>

#include <vector>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class AttrDesc;
class ContextMenu;
class Entry;

class UUIDPlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(UUIDPlugin, ZUtils::Unknown, "{AB2C7FF0-8EB4-11DC-A3E9-00FFF7E4FA55}");
    // Adds each id the plug-in serves (one add of one id each).
    virtual ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) = 0;
};

// "id" below is the described id that a description passes first; a handler answers
// its page, constraint, reference and context hooks only for the ids it edits.
class SceneHandler : public UUIDPlugin {
public:
    Z_INTERFACE(SceneHandler, UUIDPlugin, "{3C1F972F-4D02-11D8-80D0-000D6104A52E}");
    // UTF-8 texts owned by the handler.
    virtual const char* getName() = 0;
    virtual const char* getDescription() = 0;
    // The type's icon with a reference; kFailure without one.
    virtual ZUtils::Result getIcon(ZUtils::Unknown** out) = 0;
    // `object` is the host's entry of the edited object; `page` the page's control group.
    virtual ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) = 0;
    virtual ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown* page,
                                             ZUtils::Unknown* constraints) = 0;
    // A spare request with one argument.
    virtual ZUtils::Result handleObject(const ZUtils::UUID& id, ZUtils::Unknown* argument) = 0;
    // The objects the object refers to, as a new set of the host (null for none).
    virtual ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* a,
                                                ZUtils::Unknown* b, ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result getAttrDesc(const ZUtils::UUID& id, ZUtils::Unknown* object, uint32_t& attributeId,
                                       AttrDesc** out) = 0;
    // An editor context for the object, with a reference (null for none).
    virtual ZUtils::Result createContext(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown** out) = 0;
    // The text of an object list's column for the entry; null when there is none.
    virtual const char* getColumnText(Entry* entry, const char* column) = 0;
    // -1, 0 or 1.
    virtual int32_t compareColumn(Entry* first, Entry* second, const char* column, bool flag) = 0;
    // Whether objects of the type are listed.
    virtual bool isVisible() = 0;
    virtual ZUtils::Result addContextCommands(const ZUtils::UUID& id, ZUtils::Unknown* object, ContextMenu* menu) = 0;
    // Runs the verb of one of the handler's context entries on the object.
    virtual ZUtils::Result activateObject(const ZUtils::UUID& id, ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                          ZUtils::Unknown* argument) = 0;
};

class ScenePlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(ScenePlugin, ZUtils::Unknown, "{C509CDFD-DC19-11D9-8001-000EA6B57523}");
    // A new collector holding the plug-in's items.
    virtual ZUtils::Result getItems(ZUtils::UnknownCollector** out) = 0;
};

class AttrClassDesc : public ZUtils::Unknown {
public:
    Z_INTERFACE(AttrClassDesc, ZUtils::Unknown, "{C509CDFE-DC19-11D9-8001-000EA6B57523}");
    // The attribute description the class gives for the object's attribute.
    virtual ZUtils::Result getAttrDesc(ZUtils::Unknown* object, uint32_t& attributeId, AttrDesc** out) = 0;
};

// The verb of the "Edit" entries of context menus.
inline constexpr ZUtils::UUID kEditVerb = ZUtils::UUID::literal("{9A60B5C9-9101-11DA-8CCC-00FFC29517CE}");

// How a host finds a plug-in among the registered classes: the first class answering
// UUIDPlugin that lists `id` among its ids and answers `pluginInterface` (with a
// reference in `out`); kFailure and null when none serves the id. The plug-ins are
// built and asked for their ids once, at the first look-up; each is kept (one
// instance for every caller) until forgetRegisteredPlugins.
ZUtils::Result findRegisteredPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginInterface, void** out);
// Every such plug-in, in the registries' order, each asked for `pluginInterface`.
std::vector<ZUtils::Ptr<ZUtils::Unknown>> findRegisteredPlugins(const ZUtils::UUID& id,
                                                                const ZUtils::UUID& pluginInterface);
// Lets the kept plug-ins go: the next look-up builds them again (another database
// opened, another registry read).
void forgetRegisteredPlugins();

} // namespace ZStudio
