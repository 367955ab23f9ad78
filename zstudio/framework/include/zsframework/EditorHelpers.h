// Free functions the object editors, dialogs and visualisers of every editor plug-in
// share: the components of the host's vector-like value kinds, outlines drawn as line
// segments, receivers connected to the host's messages by kind, texts that name
// objects for people and for diagnostics, attribute and transform-matrix lookups, and
// small rotation helpers. (Receivers are connected to one source by
// subscribeToSource, Subscriptions.h; Euler angles are in EulerAngles.h; previews and
// pictures in PreviewRendering.h.)
#pragma once

#include <stdint.h>

#include <string>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMessage {
class Receiver;
}
namespace ZShell {
class Attribute;
}
namespace ZStore {
class Database;
}

namespace ZStudio {

class Entry;

// The value kinds (ValueKind codes): how many components a value of the kind has (0
// for an unknown kind), the label of one ("x", "min y", "[1][2]" ...; "" beyond the
// labels), and the kind's category (6 for the vectors, quaternions, matrices and
// boxes, 5 for a pair, the code itself otherwise).
uint32_t componentCount(uint32_t type);
std::string componentLabel(uint32_t type, uint32_t index);
uint32_t valueCategory(uint32_t type);

// Where outlines go: one segment from a point to another with a value passed through
// (a colour or flags).
class LineSink : public ZUtils::Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(LineSink, ZUtils::Unknown);
    virtual ZUtils::Result addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to, uint32_t value) = 0;
};

// `count` segments around the ellipse in the plane at height z, starting at the top
// (centre + (0, radius y)) and running clockwise; the number of segments.
uint32_t drawEllipse(LineSink* sink, const ZMath::Vec2<float>& centre, const ZMath::Vec2<float>& radii, uint32_t count,
                     float z, uint32_t value);
// The four edges of the rectangle at height z.
void drawRectangle(LineSink* sink, const ZMath::Box2f& box, float z, uint32_t value);
// The twelve edges of the box.
void drawBox(LineSink* sink, const ZMath::Box3f& box, uint32_t value);

// Subscribes the receiver (or, `connect` false, unsubscribes it) through the host's
// message service to every source's messages, the value given as the subscription's
// first option (connectKind) or its last (connectKindLast). kFailure without the
// service.
ZUtils::Result connectKind(ZMessage::Receiver* receiver, uint32_t value, bool connect);
ZUtils::Result connectKindLast(ZMessage::Receiver* receiver, uint32_t value, bool connect);

// Every byte lower-cased (C locale).
void toLowerInPlace(std::string& text);

// Texts that name objects, for lists, error messages and diagnostics.
// The registered class name; the identifier's text when no factory is known.
std::string classText(const ZUtils::UUID& classId);
// classText with only letters, digits, "_" and ":" kept.
std::string classIdentifierText(const ZUtils::UUID& classId);
// classText of the object's persistent class, "|<persistent>".
std::string persistentText(ZUtils::Unknown* object);
// "7|data.z2|N|box": the id, the database's file name, the object's class and its name
// ("<unnamed>"); "7|<invalid database>", "7|<invalid media>|..." and "7|data.z2|<invalid
// OID>" when those are missing.
std::string storedObjectText(ZStore::Database* database, uint32_t oid);
// storedObjectText of the open database with that id.
std::string storedObjectTextById(const ZUtils::UUID& databaseId, uint32_t oid);
// classText of the stored object's class; "<invalid database>" or "<invalid OID>".
std::string objectClassText(ZStore::Database* database, uint32_t oid);
// The name stored for the object; empty without database, for id 0 or without a name.
std::string objectName(ZStore::Database* database, uint32_t oid);
// objectName of a stored object (ZStore::Storable); empty for null.
std::string storedObjectName(ZUtils::Unknown* object);
// "<invalid object>" for null; a stored object's storedObjectText, a persistent one's
// persistentText, else "<unknown>".
std::string objectText(ZUtils::Unknown* object);
// objectText, but "<com object>" for null and for objects neither stored nor persistent.
std::string componentText(ZUtils::Unknown* object);
// An identifier written as 36 characters (8-4-4-4-12 hexadecimal digits); the null
// identifier and false for any other text.
bool parseUUID(const char* text, ZUtils::UUID& out);

// Attributes (ZShell::AttributeProvider). The first of the object's attributes with the
// id, with a reference; `out` untouched when there is none. Always 0.
ZUtils::Result findAttribute(ZUtils::Unknown* object, uint32_t id, ZShell::Attribute** out);
// Whether the object has the world-matrix attribute (0x30004).
bool hasTransformAttribute(ZUtils::Unknown* object);
// The matrix of the object's own world-matrix attribute, else of the attribute its
// parent-transform input is bound to (ZScene::Node::getInput); null when neither
// exists. The matrix is the attribute's own storage.
const ZMath::Matrix4f* findTransformMatrix(ZUtils::Unknown* object);
// Where the attribute `id` comes from: the object itself for an own attribute (with the
// attribute's id and slot), else the node its input of that id (slot 0) is bound to;
// kFailure when neither. The provider comes with a reference.
ZUtils::Result findAttributeBinding(ZUtils::Unknown* object, uint32_t id, ZUtils::Unknown** provider,
                                    uint32_t& sourceId, uint32_t& sourceSlot);

// Rotations and vectors.
float quatLength(const ZMath::Quat4f& quat);
ZMath::Quat4f scaleQuat(const ZMath::Quat4f& quat, float scale);
// Each of the first three rows made unit length (a zero row stays zero).
void normalizeRows(ZMath::Matrix4f& matrix);
// The rotation of the matrix (its rows normalised first) as a quaternion.
ZMath::Quat4f quatFromMatrix(const ZMath::Matrix4f& matrix);
// Two vectors perpendicular to v: u = (-v.y, v.x, 0) when |v.x| is the largest
// component, else (0, v.z, -v.y); w = v x (u made unit length). u is not normalised.
void perpendiculars(const ZMath::Vec3<float>& v, ZMath::Vec3<float>& u, ZMath::Vec3<float>& w);
// The lengths of the first three rows.
ZMath::Vec3<float> scaleFromMatrix(const ZMath::Matrix4f& matrix);
// b - a - c >= 0, and a - b - c >= 0.
bool isAtLeastSum(float a, float b, float c);
bool isAtMostDifference(float a, float b, float c);

} // namespace ZStudio
