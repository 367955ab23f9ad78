// The descriptions through which classes and interfaces describe themselves to the
// editing tools: one class description per described class and one interface
// description per described interface, each a singleton component installed by the
// describing library and found by the editor host through its entry manager.
// The bases that implement them are in DescriptionBases.h.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMessage {
class Message;
}

namespace ZStudio {

class Entry;
class ContextMenu;

class UUIDDesc : public ZUtils::Unknown {
public:
    Z_INTERFACE(UUIDDesc, ZUtils::Unknown, "{036132FC-5174-11D8-80D0-000D6104A52E}");

    // The described class or interface id.
    virtual ZUtils::Result getUUID(ZUtils::UUID* out) = 0;
    // UTF-8 texts owned by the description.
    virtual const char* getName() = 0;
    virtual const char* getDescription() = 0;
    // The icon with a reference; null when there is none.
    virtual ZUtils::Result getIcon(ZUtils::Unknown** out) = 0;
};

class InterfaceDesc;

class ClassDesc : public UUIDDesc {
public:
    Z_INTERFACE(ClassDesc, UUIDDesc, "{03613303-5174-11D8-80D0-000D6104A52E}");

    virtual uint32_t getInterfaceCount() = 0;
    // 0x80000003 (raised) for an index not below the count.
    virtual ZUtils::Result getInterfaceId(uint32_t index, ZUtils::UUID* out) = 0;
    virtual bool hasInterface(const ZUtils::UUID& id) = 0;
    // Collects the descriptions of the class's interfaces from the entry manager.
    virtual ZUtils::Result updateInterfaceDescs() = 0;
    virtual uint32_t getInterfaceDescCount() = 0;
    virtual ZUtils::Result getInterfaceDesc(uint32_t index, InterfaceDesc** out) = 0;
    // An editor context for the object (a show-editor context), with a reference.
    virtual ZUtils::Result createContext(ZUtils::Unknown* object, ZUtils::Unknown** out) = 0;
    // A hook handed an object; 0 unless a description handles it.
    virtual ZUtils::Result handleObject(ZUtils::Unknown* argument) = 0;
    // Builds the controls of the object's property page.
    virtual ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) = 0;
    virtual ZUtils::Result createConstraints(ZUtils::Unknown* object, ZUtils::Unknown* page) = 0;
    // The objects the object refers to, as a new set of the host.
    virtual ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* a, ZUtils::Unknown* b,
                                                ZUtils::Unknown** out) = 0;
    // A factory for new objects of the class (from `source` when given), with a reference.
    virtual ZUtils::Result createObject(ZUtils::Unknown* source, ZUtils::Unknown** out) = 0;
    virtual bool getFlagA() = 0;
    virtual bool getFlagB() = 0;
    virtual int32_t getFirstCode() = 0;
    virtual int32_t getSecondCode() = 0;
    virtual uint32_t getFlags() = 0;
    virtual bool isVisible() = 0;
    // The text of an object list's column for the entry; null when there is none.
    virtual const char* getColumnText(Entry* entry, const char* column) = 0;
    virtual int32_t compareColumn(Entry* first, Entry* second, const char* column, bool flag) = 0;
    virtual ZUtils::Result addContextCommands(ZUtils::Unknown* object, ContextMenu* menu) = 0;
    // Runs the verb (the id of a context-menu entry's action) on the object.
    virtual ZUtils::Result activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                          ZUtils::Unknown* argument) = 0;
    virtual const char* getCategory() = 0;
    virtual bool hasSecondaryId(const ZUtils::UUID& id) = 0;
    // Hands the object and the message to the lifetime plug-ins of the class and of
    // its interfaces.
    virtual ZUtils::Result notifyLifetime(ZUtils::Unknown* object, ZMessage::Message* message) = 0;
    virtual bool isCreatable() = 0;
};

class InterfaceDesc : public UUIDDesc {
public:
    Z_INTERFACE(InterfaceDesc, UUIDDesc, "{03613304-5174-11D8-80D0-000D6104A52E}");

    virtual uint32_t getBaseCount() = 0;
    // 0x80000003 (raised) for an index not below the count.
    virtual ZUtils::Result getBaseId(uint32_t index, ZUtils::UUID* out) = 0;
    virtual ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) = 0;
    virtual ZUtils::Result createConstraints(ZUtils::Unknown* object, ZUtils::Unknown* page) = 0;
    virtual ZUtils::Result createContext(ZUtils::Unknown* object, ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result handleObject(ZUtils::Unknown* argument) = 0;
    virtual ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* a, ZUtils::Unknown* b,
                                                ZUtils::Unknown** out) = 0;
    virtual bool getFlagB() = 0;
    virtual bool getFlagC() = 0;
    virtual ZUtils::Result addContextCommands(ZUtils::Unknown* object, ContextMenu* menu) = 0;
    virtual int32_t getA() = 0;
};

} // namespace ZStudio
