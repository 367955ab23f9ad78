/*
 * Prints objects as text by posing as the codec they persist themselves into. printObject makes a
 * PrintCodec and hands it to the object's persist, which calls back a code method per field; these
 * format the value and pass it to line, which adds indentation and writes to the logger. Groups
 * change only the depth that line reads. References to other objects are described in a few words
 * by describeObject and not persisted in turn, so a cycle of references cannot make the printing
 * endless.
 */
#include "PrintCodec.h"

#include <stdarg.h>

#include <algorithm>

#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"

namespace ZStore {

namespace {

// The flags are compared as a whole value, not bit by bit: 4 gives "(Asset)", but a combination
// such as 5 gives an empty string.
const char* kindName(uint32_t flags)
{
    switch (flags) {
    case 1:
        return "(Child)";
    case 2:
        return "(Parent)";
    case 4:
        return "(Asset)";
    case 8:
        return "(Indirect)";
    default:
        return "";
    }
}

} // namespace

std::string typeDescription(ZIO::Persistent* object)
{
    ZIO::PersistentInfo info{};
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (object && ZUtils::succeeded(object->getPersistentInfo(&info)) && manager) {
        // A class without a factory is an expected case here, so that error is suppressed for the
        // lookup; the empty pointer then leads to the empty description.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        manager->getFactoryExt(info.clsid, factory.put());
    }
    return factory ? std::string("Type: ") + factory->className() : std::string();
}

std::string describeObject(ZUtils::Unknown* object)
{
    if (!object)
        return "null";
    ZUtils::String text;
    ZUtils::Ptr<Storable> stored;
    if (ZUtils::succeeded(stored.query(object)) && stored) {
        ZUtils::Ptr<Database> database;
        ZUtils::Ptr<Index> names;
        const char* name = nullptr;
        // The name needs the whole chain of storable, database and name index. If a link is
        // missing, or the name is empty, the object id is printed instead.
        if (ZUtils::succeeded(stored->getDatabase(database.put())) && database &&
            ZUtils::succeeded(database->getNameIndex(names.put())) && names)
            name = names->getName(stored->getOid());
        if (name && *name)
            text.printf("Name: \"%s\"", name);
        else
            text.printf("ID: %d", static_cast<int>(stored->getOid()));
    } else {
        text.printf("PTR: %p", static_cast<void*>(object));
    }
    std::string description = text.utf8();
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (ZUtils::succeeded(persistent.query(object)) && persistent)
        description += ", " + typeDescription(persistent.get());
    return description;
}

// The object must not be null, as it is used unchecked. It is persisted at the version it reports
// itself, so the fields shown are those of that version.
ZUtils::Result printObject(ZIO::Persistent* object, ZUtils::Logger* output)
{
    auto codec = ZUtils::make<PrintCodec>(output);
    ZIO::PersistentInfo info{};
    if (!codec || ZUtils::failed(object->getPersistentInfo(&info)))
        return ZUtils::kFailure;
    return object->persist(codec.get(), info.version);
}

std::string PrintCodec::indentation() const
{
    // endGroup lowers the depth without a check, so an unmatched call can make it negative. The
    // clamp turns that into no tabs; cast directly to size_t, it would ask for an enormous string.
    return std::string(static_cast<size_t>(std::clamp(mDepth, 0, kMaxIndent)), '\t');
}

ZUtils::Result PrintCodec::line(const char* name, const char* format, ...)
{
    ZUtils::String text;
    text += indentation().c_str();
    text.printf("%s: ", name ? name : "");
    va_list arguments;
    va_start(arguments, format);
    // Both printf and vprintf append, which is how the tabs, the name and the value build up in
    // one string and reach the logger in a single write.
    text.vprintf(format, arguments);
    va_end(arguments);
    text += "\n";
    if (mOutput)
        mOutput->write(text.utf8());
    return ZUtils::kSuccess;
}

ZUtils::Result PrintCodec::beginGroup(const char* name)
{
    ZUtils::String text;
    text += indentation().c_str();
    text.printf("%s ---\n", name ? name : "");
    if (mOutput)
        mOutput->write(text.utf8());
    // The depth rises after the heading is written, so the heading lines up with the surrounding
    // fields and only the group's content moves in. At depth 0, group "pos" prints "pos ---" and
    // its field "x" starts with one tab.
    ++mDepth;
    return ZUtils::kSuccess;
}

ZUtils::Result PrintCodec::endGroup(const char*)
{
    --mDepth;
    return ZUtils::kSuccess;
}

ZUtils::Result PrintCodec::codeFloat(const char* name, float* value)
{
    return line(name, "%f", static_cast<double>(*value));
}

ZUtils::Result PrintCodec::codeVec2f(const char* name, ZMath::Vec2<float>* value)
{
    return line(name, "(%f, %f)", static_cast<double>(value->x), static_cast<double>(value->y));
}

ZUtils::Result PrintCodec::codeVec3f(const char* name, ZMath::Vec3<float>* value)
{
    return line(name, "(%f, %f, %f)", static_cast<double>(value->x), static_cast<double>(value->y),
                static_cast<double>(value->z));
}

ZUtils::Result PrintCodec::codeVec4f(const char* name, ZMath::Vec4f* value)
{
    return line(name, "(%f, %f, %f, %f)", static_cast<double>(value->x), static_cast<double>(value->y),
                static_cast<double>(value->z), static_cast<double>(value->w));
}

ZUtils::Result PrintCodec::codeQuat4f(const char* name, ZMath::Quat4f* value)
{
    ZMath::Vec4f components(value->x, value->y, value->z, value->w);
    return codeVec4f(name, &components);
}

ZUtils::Result PrintCodec::codeColor4b(const char* name, ZMath::Color4b* value)
{
    // The conversion to Vec4f makes a color print as four floating-point components in the vector
    // layout, not as its stored bytes.
    ZMath::Vec4f components = *value;
    return codeVec4f(name, &components);
}

ZUtils::Result PrintCodec::codeBox3f(const char* name, ZMath::Box3f* value)
{
    return line(name, "(%f, %f, %f)-(%f, %f, %f)", static_cast<double>(value->min.x), static_cast<double>(value->min.y),
                static_cast<double>(value->min.z), static_cast<double>(value->max.x), static_cast<double>(value->max.y),
                static_cast<double>(value->max.z));
}

ZUtils::Result PrintCodec::codeUUID(const char* name, ZUtils::UUID* value)
{
    // The temporary string from toString lives until the end of this statement, so its text stays
    // valid during the call.
    return line(name, "%s", value->toString().utf8());
}

ZUtils::Result PrintCodec::codeOid(const char* name, uint32_t* oid, uint32_t flags)
{
    return line(name, "%d %s", static_cast<int32_t>(*oid), kindName(flags));
}

ZUtils::Result PrintCodec::codeSymbol(const char* name, uint32_t* symbol)
{
    ZUtils::CSymbolManager symbols;
    return line(name, "SymbolID(%s) - 0x%x", symbols ? symbols->name(*symbol) : "", *symbol);
}

ZUtils::Result PrintCodec::codeString(const char* name, uint32_t, char* text)
{
    return line(name, "%s", text ? text : "");
}

ZUtils::Result PrintCodec::codeObject(const char* name, ZUtils::Unknown*, const ZUtils::UUID&, void** object,
                                      uint32_t flags)
{
    // The stored pointer is reinterpreted as Unknown without a query, so the caller's slot must
    // hold a pointer of that type.
    ZUtils::Unknown* referenced = object ? static_cast<ZUtils::Unknown*>(*object) : nullptr;
    return line(name, "object <%s> %s", describeObject(referenced).c_str(), kindName(flags));
}

ZUtils::Result PrintCodec::codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags)
{
    ZUtils::String objectText;
    objectText.printf("ID: %d", static_cast<int32_t>(*oid));
    std::string object = objectText.utf8();
    std::string database = "<null>";
    // Each part starts with a fallback and improves as lookups succeed: the database goes from
    // "<null>" to its UUID to its media URI, the object from its id to its description. Nothing
    // found is not an error. For a field "ref" with id 7, a null database and flags 4, the line is
    // "ref: object ref <<null>:ID: 7> (Asset)".
    if (!dbid->isNull()) {
        database = dbid->toString().utf8();
        CDatabaseManager manager;
        ZUtils::Ptr<Database> open;
        if (manager && ZUtils::succeeded(manager->findDatabase(*dbid, open.put())) && open) {
            ZUtils::Ptr<ZIO::MediaObject> media;
            if (ZUtils::succeeded(open->getMediaObject(media.put())) && media)
                database = media->uri();
            ZUtils::Ptr<ZUtils::Unknown> found;
            if (ZUtils::succeeded(open->getObject(*oid, ZUtils::Unknown::kIID, found.putVoid())) && found)
                object = describeObject(found.get());
        }
    }
    return line(name, "object ref <%s:%s> %s", database.c_str(), object.c_str(), kindName(flags));
}

} // namespace ZStore
