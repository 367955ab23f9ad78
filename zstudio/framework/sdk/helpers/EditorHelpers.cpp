/*
 * Helpers for editors that label value components, draw outlines as line segments, subscribe
 * receivers to host messages, describe objects as text and read transforms. The text functions
 * build on one another, from classText through storedObjectText to objectText, and answer with
 * bracketed placeholders instead of errors, while the name lookups answer with an empty string.
 * Transform lookup tries the object's own attributes first and then the node connected to its
 * input. The functions keep no state of their own between calls.
 */
#include "zsframework/EditorHelpers.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zmath/Vec4f.h"
#include "zscene/Node.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/FileHelpers.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/CanonicalUUID.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

namespace {

// What a factory manager answers for a class it does not know.
constexpr ZUtils::Result kClassNotAvailable = ZUtils::resultCode(0x80040111);
constexpr uint32_t kWorldMatrix = ZScene::kAttrWorldMatrix;

// The trigonometry of the outlines and angles: computed in double, rounded to float.
float sine(float angle)
{
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}
float cosine(float angle)
{
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

// Gives null when the central object is unavailable or hands out no service, so callers must test
// the result.
ZUtils::Ptr<MessageService> messageService()
{
    ZUtils::Ptr<CentralObject> central(kCentralObjectClass);
    ZUtils::Ptr<MessageService> service;
    if (central)
        central->getMessageService(service.put());
    return service;
}

// The range matters only when connecting: unsubscribing names just the receiver, so first and last
// are ignored then.
ZUtils::Result connectWith(ZMessage::Receiver* receiver, uint32_t first, uint32_t last, bool connect)
{
    ZUtils::Ptr<MessageService> service = messageService();
    if (!service || !receiver)
        return ZUtils::kFailure;
    // The host keeps one subscription per call; unsubscribing takes one away again.
    return connect ? service->subscribeWithOptions(nullptr, receiver, first, 0, last)
                   : service->unsubscribe(nullptr, receiver);
}

} // namespace

// The count bounds the index given to componentLabel. A matrix counts 12 because it is shown as
// four rows of three; an unknown type gives 0.
uint32_t componentCount(uint32_t type)
{
    switch (type) {
    case kVec2Value:
    case 18:
        return 2;
    case kVec3Value:
        return 3;
    case kVec4Value:
    case kQuatValue:
    case kBox2Value:
        return 4;
    case kMatrixValue:
        return 12;
    case kBox3Value:
        return 6;
    default:
        return type >= 1 && type <= 10 ? 1 : 0;
    }
}

// An index past the label table gives an empty string. The table may be longer than the type
// needs: the vector types share four axis names, so callers limit the index with componentCount.
std::string componentLabel(uint32_t type, uint32_t index)
{
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    static constexpr const char* kBox2[] = {"min x", "min y", "max x", "max y"};
    static constexpr const char* kBox3[] = {"min x", "min y", "min z", "max x", "max y", "max z"};
    switch (type) {
    case kVec2Value:
    case kVec3Value:
    case kVec4Value:
    case kQuatValue:
    case 18:
        return index < 4 ? kAxes[index] : "";
    case kMatrixValue:
        // Three columns per row: index 7 becomes "[2][1]", and the last one, 11, becomes "[3][2]".
        return "[" + std::to_string(index / 3) + "][" + std::to_string(index % 3) + "]";
    case kBox2Value:
        return index < 4 ? kBox2[index] : "";
    case kBox3Value:
        return index < 6 ? kBox3[index] : "";
    default:
        return "";
    }
}

// Folds the whole run from kVec2Value to kBox3Value into one category, which relies on those
// constants staying contiguous. Type 18 lies outside the run and is mapped on its own; other types
// are their own category.
uint32_t valueCategory(uint32_t type)
{
    if (type >= kVec2Value && type <= kBox3Value)
        return 6;
    return type == 18 ? 5 : type;
}

// Returns the number of lines added, which is 0 without a sink or with a zero count; the count
// test also keeps the step from dividing by zero.
uint32_t drawEllipse(LineSink* sink, const ZMath::Vec2<float>& centre, const ZMath::Vec2<float>& radii, uint32_t count,
                     float z, uint32_t value)
{
    if (!sink || count == 0)
        return 0;
    const float step = 6.2831855f / static_cast<float>(count);
    // The outline starts at the largest y, because x follows the sine and y the cosine. With count
    // 4 it runs through (0, r), (r, 0), (0, -r) and (-r, 0) around the centre.
    ZMath::Vec3<float> previous(centre.x, centre.y + radii.y, z);
    // Counting up to and including count brings the last angle back to a full turn, which closes
    // the outline to within float rounding.
    for (uint32_t i = 1; i <= count; ++i) {
        const float angle = step * static_cast<float>(i);
        const ZMath::Vec3<float> next(centre.x + sine(angle) * radii.x, centre.y + cosine(angle) * radii.y, z);
        sink->addLine(previous, next, value);
        previous = next;
    }
    return count;
}

void drawRectangle(LineSink* sink, const ZMath::Box2f& box, float z, uint32_t value)
{
    if (!sink)
        return;
    const ZMath::Vec3<float> corners[4] = {
        {box.min.x, box.min.y, z}, {box.max.x, box.min.y, z}, {box.max.x, box.max.y, z}, {box.min.x, box.max.y, z}};
    // The corners are listed in order around the box, and the modulo joins corner 3 back to corner
    // 0.
    for (int i = 0; i < 4; ++i)
        sink->addLine(corners[i], corners[(i + 1) % 4], value);
}

void drawBox(LineSink* sink, const ZMath::Box3f& box, uint32_t value)
{
    if (!sink)
        return;
    // Corner i takes max.x for bit 0, max.y for bit 1 and max.z for bit 2; an edge joins
    // corners that differ in one bit.
    auto corner = [&box](int i) {
        return ZMath::Vec3<float>((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                  (i & 4) ? box.max.z : box.min.z);
    };
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Drawing only from the corner whose bit is clear adds each of the 12 edges once.
            // Corner 1, for example, skips bit 1 and joins corners 3 and 5.
            if (!(i & bit))
                sink->addLine(corner(i), corner(i | bit), value);
        }
    }
}

// Passes the value as the first bound and leaves the last at 0; connectKindLast does the reverse.
ZUtils::Result connectKind(ZMessage::Receiver* receiver, uint32_t value, bool connect)
{
    return connectWith(receiver, value, 0, connect);
}

ZUtils::Result connectKindLast(ZMessage::Receiver* receiver, uint32_t value, bool connect)
{
    return connectWith(receiver, 0, value, connect);
}

void toLowerInPlace(std::string& text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF. It works byte by byte, so it does not convert multibyte characters.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Prefers the class name registered with the factory and falls back to the id written as text, so
// an unknown class still gets a label.
std::string classText(const ZUtils::UUID& classId)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    {
        // An unregistered class is an expected outcome here, so its error is suppressed, and the
        // inner block limits that to the lookup.
        ZUtils::ErrorSuppression quiet(kClassNotAvailable);
        if (manager)
            manager->getFactoryExt(classId, factory.put());
    }
    if (factory && factory->className())
        return factory->className();
    return classId.toString().utf8();
}

// Keeps only letters, digits, underscores and colons, so "My Class-2" becomes "MyClass2".
// Different classes can therefore end up with the same text.
std::string classIdentifierText(const ZUtils::UUID& classId)
{
    std::string kept;
    for (char c : classText(classId)) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':')
            kept += c;
    }
    return kept;
}

// An object that is null or not persistent leaves info at its initial value, and the text is then
// built from that class id.
std::string persistentText(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ZIO::PersistentInfo info{};
    if (object && ZUtils::succeeded(persistent.query(object)))
        persistent->getPersistentInfo(&info);
    return classText(info.clsid) + "|<persistent>";
}

// Builds "oid|file|class|name", such as "12|<invalid media>|Mesh|<unnamed>". A missing database or
// unknown oid ends the text early, so a reader can't count on four fields.
std::string storedObjectText(ZStore::Database* database, uint32_t oid)
{
    std::string text = std::to_string(oid) + "|";
    if (!database)
        return text + "<invalid database>";
    ZUtils::Ptr<ZIO::MediaObject> media;
    // A missing file name only fills its own field; the class and name can still be read from the
    // database.
    if (ZUtils::succeeded(database->getMediaObject(media.put())) && media && media->uri())
        text += fileName(media->uri()).utf8();
    else
        text += "<invalid media>";
    text += "|";
    ZIO::PersistentInfo info{};
    if (ZUtils::failed(database->getPersistentInfo(oid, &info)))
        return text + "<invalid OID>";
    const std::string name = objectName(database, oid);
    return text + classText(info.clsid) + "|" + (name.empty() ? "<unnamed>" : name);
}

// When the database can't be found, the result is the bare placeholder, without the oid prefix
// that storedObjectText puts before it.
std::string storedObjectTextById(const ZUtils::UUID& databaseId, uint32_t oid)
{
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> database;
    if (manager)
        manager->findDatabase(databaseId, database.put());
    if (!database)
        return "<invalid database>";
    return storedObjectText(database.get(), oid);
}

std::string objectClassText(ZStore::Database* database, uint32_t oid)
{
    if (!database)
        return "<invalid database>";
    ZIO::PersistentInfo info{};
    if (ZUtils::failed(database->getPersistentInfo(oid, &info)))
        return "<invalid OID>";
    return classText(info.clsid);
}

// An oid of 0 means no object. An unnamed object and a failed lookup both give an empty string, so
// callers can't tell them apart.
std::string objectName(ZStore::Database* database, uint32_t oid)
{
    ZUtils::Ptr<ZStore::Index> names;
    if (!database || oid == 0 || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return {};
    const char* name = names->getName(oid);
    return name ? name : "";
}

// Finds the database and oid through the object's Storable interface; an object that isn't stored
// gives an empty name.
std::string storedObjectName(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (!object || ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(database.put())))
        return {};
    return objectName(database.get(), stored->getOid());
}

std::string objectText(ZUtils::Unknown* object)
{
    if (!object)
        return "<invalid object>";
    // Storable is tried before Persistent because it gives the fuller text, with oid, file and
    // name; an object offering both would otherwise show only its class.
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object))) {
        ZUtils::Ptr<ZStore::Database> database;
        // If no database comes back, the pointer stays null and storedObjectText writes its
        // placeholder after the oid.
        stored->getDatabase(database.put());
        return storedObjectText(database.get(), stored->getOid());
    }
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (ZUtils::succeeded(persistent.query(object)))
        return persistentText(object);
    return "<unknown>";
}

// Matches the exact placeholders of objectText, so changing either text there means changing it
// here too.
std::string componentText(ZUtils::Unknown* object)
{
    const std::string text = objectText(object);
    return text == "<invalid object>" || text == "<unknown>" ? "<com object>" : text;
}

// The output is set to the null id first, so missing text or text of the wrong length never leaves
// an old value behind.
bool parseUUID(const char* text, ZUtils::UUID& out)
{
    out = ZUtils::UUID::Null;
    return text && std::strlen(text) == ZUtils::UUID::kTextLength && ZUtils::readCanonicalUUID(text, out);
}

// Succeeds even when nothing matches and then leaves *out untouched. Callers must pass an empty
// pointer and test it, not the result.
ZUtils::Result findAttribute(ZUtils::Unknown* object, uint32_t id, ZShell::Attribute** out)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZUtils::UnknownCollector> attributes;
    if (!object || ZUtils::failed(provider.query(object)) ||
        ZUtils::failed(provider->getAttributes(attributes.put())) || !attributes)
        return ZUtils::kSuccess;
    ZUtils::forEachOffering<ZShell::Attribute>(attributes.get(), [&](ZShell::Attribute* attribute) {
        // Returning true continues the walk and false ends it, so the first attribute with the id
        // wins.
        if (attribute->getId() != id)
            return true;
        *out = ZUtils::Ptr<ZShell::Attribute>(attribute).detach();
        return false;
    });
    return ZUtils::kSuccess;
}

bool hasTransformAttribute(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZShell::Attribute> attribute;
    findAttribute(object, kWorldMatrix, attribute.put());
    return static_cast<bool>(attribute);
}

// Resolves the world matrix through findAttributeBinding, so it may come from a connected node.
// The result is borrowed: callers must not free it or keep it longer than the provider keeps its
// attribute.
const ZMath::Matrix4f* findTransformMatrix(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZUtils::Unknown> provider;
    uint32_t id = 0, slot = 0;
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (ZUtils::failed(findAttributeBinding(object, kWorldMatrix, provider.put(), id, slot)) ||
        ZUtils::failed(attributes.query(provider.get())) ||
        ZUtils::failed(attributes->getAttribute(id, slot, attribute.put())) || !attribute)
        return nullptr;
    // The provider keeps the attribute and its storage.
    return attribute->getMatrix4f();
}

// Reports who supplies the attribute and under which id and slot. Connected sources may use
// another id than the one asked for, so later calls to the provider must use sourceId and
// sourceSlot.
ZUtils::Result findAttributeBinding(ZUtils::Unknown* object, uint32_t id, ZUtils::Unknown** provider,
                                    uint32_t& sourceId, uint32_t& sourceSlot)
{
    *provider = nullptr;
    ZUtils::Ptr<ZShell::Attribute> own;
    findAttribute(object, id, own.put());
    // An attribute of the object's own takes precedence over a connected input.
    if (own) {
        sourceId = own->getId();
        sourceSlot = own->getSlot();
        *provider = ZUtils::Ptr<ZUtils::Unknown>(object).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZScene::Node> source;
    if (!object || ZUtils::failed(node.query(object)) ||
        ZUtils::failed(node->getInput(id, 0, source.put(), &sourceId, &sourceSlot)) || !source)
        return ZUtils::kFailure;
    *provider = ZUtils::Ptr<ZUtils::Unknown>(source.get()).detach();
    return ZUtils::kSuccess;
}

float quatLength(const ZMath::Quat4f& quat)
{
    return std::sqrt(quat.x * quat.x + quat.y * quat.y + quat.z * quat.z + quat.w * quat.w);
}

// Scaling by 1 / quatLength(quat) gives a unit quaternion, provided the length isn't zero.
ZMath::Quat4f scaleQuat(const ZMath::Quat4f& quat, float scale)
{
    return {quat.x * scale, quat.y * scale, quat.z * scale, quat.w * scale};
}

// Normalizes x, y and z of the first three rows and keeps w and the fourth row. A row (0, 3, 4, w)
// becomes (0, 0.6, 0.8, w).
void normalizeRows(ZMath::Matrix4f& matrix)
{
    for (unsigned row = 0; row < 3; ++row) {
        ZMath::Vec4f& r = matrix[row];
        const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        // A zero row stays as it is, which avoids a division by zero.
        if (length > 0.0f)
            r = ZMath::Vec4f(r.x / length, r.y / length, r.z / length, r.w);
    }
}

// Works on a copy with the scale taken out, since row lengths other than 1 would distort the
// rotation.
ZMath::Quat4f quatFromMatrix(const ZMath::Matrix4f& matrix)
{
    ZMath::Matrix4f rows = matrix;
    normalizeRows(rows);
    return ZMath::Quat4f(ZMath::Matrix3f(rows));
}

// Gives two directions at right angles to v and to each other. u is not normalized, while w has
// the length of v. v must not be the same object as u, since it is read again after u is written.
void perpendiculars(const ZMath::Vec3<float>& v, ZMath::Vec3<float>& u, ZMath::Vec3<float>& w)
{
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    // Picking the pair by the largest component keeps u from vanishing for a non-zero v. For v =
    // (0, 0, 2), u is (0, 2, 0) and w is (-2, 0, 0).
    u = ax >= ay && ax >= az ? ZMath::Vec3<float>(-v.y, v.x, 0.0f) : ZMath::Vec3<float>(0.0f, v.z, -v.y);
    ZMath::Vec3<float> unit;
    ZMath::normalize(unit, u);
    w = ZMath::cross(v, unit);
}

// Row lengths are never negative, so a mirrored axis gives the same scale as an unmirrored one.
ZMath::Vec3<float> scaleFromMatrix(const ZMath::Matrix4f& matrix)
{
    float lengths[3];
    for (unsigned row = 0; row < 3; ++row) {
        const ZMath::Vec4f& r = matrix[row];
        lengths[row] = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    }
    return {lengths[0], lengths[1], lengths[2]};
}

// Tests b >= a + c with equality included: a = 2, b = 5, c = 3 gives 0 and passes.
bool isAtLeastSum(float a, float b, float c)
{
    return b - a - c >= 0.0f;
}

// Tests b <= a - c with equality included: a = 5, b = 2, c = 3 passes, b = 3 does not.
bool isAtMostDifference(float a, float b, float c)
{
    return a - b - c >= 0.0f;
}

} // namespace ZStudio
