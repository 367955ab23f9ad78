// What is where: the icon; the matrices of the parent and the origin and the
// conversions between the local and the shown frame; the page's values (position,
// orientation, angles, scale) read and written in that frame; the open pages and the
// frame's choice; the handler (page, constraints, attribute descriptions, referenced
// objects, camera view); the interface and class descriptions and their registration.
#include "zsscene/TransformEditor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AttrDescImpl.h"
#include "NodeEntries.h"
#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "TypeDescs.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zmessage/Message.h"
#include "zscene/Transform.h"
#include "zscenehelp/WorldMatrix.h"
#include "zsdescriptions/CameraViewPlugin.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHelpers.h"
#include "zsframework/EulerAngles.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Transform;

constexpr float kRadiansPerDegree = 3.1415927f / 180.0f;
constexpr float kLargestAngle = 360.0f;

uint32_t sCoordinateSystem = kLocalCoordinates;

// A transform: three axes from one corner.
constexpr const char* kTransformPicture[] = {
    "                ", "  y             ", "  #             ", " ###            ",
    "  #             ", "  #             ", "  #             ", "  #        #    ",
    "  #         #   ", "  ############# ", "  ##        #  x", "  # #      #    ",
    "  #  #          ", "  #   ##        ", "       ##       ", "      z         ",
};
constexpr const char* kTransformColours = "  c None\n# c #303838\nx c #C03030\ny c #30A030\nz c #3050C0\n";

// The world matrix of the host's origin entry's node.
bool originMatrix(ZMath::Matrix4f* out)
{
    ZUtils::Ptr<OriginService> origins(kOriginServiceClass);
    ZUtils::Ptr<Entry> origin;
    ZUtils::Ptr<ZScene::Node> node;
    if (!origins || ZUtils::failed(origins->getOrigin(origin.put())) || !origin ||
        ZUtils::failed(origin->getObject(ZScene::Node::kIID, node.putVoid())) || !node)
        return false;
    return ZScene::worldMatrixOf(node.get(), *out);
}

// The local matrix in the chosen system: times the parent's world matrix (World and
// Origin), then times the inverse of the origin's (Origin). A missing matrix skips
// its step, so a transform without parent shows its local values in World too.
void localToDisplay(Transform* transform, ZMath::Matrix4f& m)
{
    ZMath::Matrix4f other;
    if (sCoordinateSystem != kLocalCoordinates && ZScene::inputWorldMatrixOf(transform, other))
        m.product(ZMath::Matrix4f(m), other);
    if (sCoordinateSystem == kOriginCoordinates && originMatrix(&other)) {
        ZMath::Matrix4f inverse;
        inverse.invert(other);
        m.product(ZMath::Matrix4f(m), inverse);
    }
}

// The exact inverse of localToDisplay.
void displayToLocal(Transform* transform, ZMath::Matrix4f& m)
{
    ZMath::Matrix4f other;
    if (sCoordinateSystem == kOriginCoordinates && originMatrix(&other))
        m.product(ZMath::Matrix4f(m), other);
    if (sCoordinateSystem != kLocalCoordinates && ZScene::inputWorldMatrixOf(transform, other)) {
        ZMath::Matrix4f inverse;
        inverse.invert(other);
        m.product(ZMath::Matrix4f(m), inverse);
    }
}

ZMath::Quat4f normalised(const ZMath::Quat4f& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length == 0.0f)
        return ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f);
    return ZMath::Quat4f(q.x / length, q.y / length, q.z / length, q.w / length);
}

ZUtils::Result getDisplayedPosition(int, Transform* transform, ZMath::Vec3<float>& out)
{
    if (sCoordinateSystem == kLocalCoordinates)
        return transform->getPosition(out);
    ZMath::Matrix4f m;
    transform->getLocalMatrix(m);
    localToDisplay(transform, m);
    out = m.position();
    return ZUtils::kSuccess;
}

ZUtils::Result setDisplayedPosition(int, Transform* transform, const ZMath::Vec3<float>& position)
{
    if (sCoordinateSystem == kLocalCoordinates)
        return transform->setPosition(position);
    ZMath::Matrix4f m;
    transform->getLocalMatrix(m);
    localToDisplay(transform, m);
    m.setPosition(position);
    displayToLocal(transform, m);
    return transform->setPosition(m.position());
}

ZUtils::Result getDisplayedOrientation(int, Transform* transform, ZMath::Quat4f& out)
{
    if (sCoordinateSystem == kLocalCoordinates)
        return transform->getOrientation(out);
    ZMath::Matrix4f m;
    transform->getLocalMatrix(m);
    localToDisplay(transform, m);
    out = normalised(ZMath::Quat4f(m, true));
    return ZUtils::kSuccess;
}

// The scale is never changed here: only the rotation part of the matrix is replaced.
// The orientation is stored normalised (a typed component changes the length, which
// would scale the matrix); one of length zero is no rotation and is refused. One of
// unit length already is stored as given, so that undo puts back the very value.
ZUtils::Result setDisplayedOrientation(int, Transform* transform, const ZMath::Quat4f& orientation)
{
    const ZMath::Quat4f& q = orientation;
    const float squared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(squared > 0.0f))
        return ZUtils::kInvalidData;
    if (sCoordinateSystem == kLocalCoordinates)
        return transform->setOrientation(std::abs(squared - 1.0f) <= 1e-6f ? orientation : normalised(orientation));
    ZMath::Matrix4f m;
    transform->getLocalMatrix(m);
    localToDisplay(transform, m);
    m.setRotation(normalised(orientation));
    displayToLocal(transform, m);
    return transform->setOrientation(normalised(ZMath::Quat4f(m, true)));
}

ZUtils::Result getEulerOrientation(int, Transform* transform, ZMath::Vec3<float>& out)
{
    ZMath::Quat4f orientation(0.0f, 0.0f, 0.0f, 1.0f);
    const ZUtils::Result result = getDisplayedOrientation(0, transform, orientation);
    if (ZUtils::failed(result))
        return result;
    const ZMath::Vec3<float> angles = toEulerAngles(orientation);
    out = {angles.x * kDegreesPerRadian, angles.y * kDegreesPerRadian, angles.z * kDegreesPerRadian};
    return result;
}

// Angles beyond ±360 degrees (or not numbers) are refused.
ZUtils::Result setEulerOrientation(int, Transform* transform, const ZMath::Vec3<float>& degrees)
{
    for (float angle : {degrees.x, degrees.y, degrees.z}) {
        if (!(std::abs(angle) <= kLargestAngle))
            return ZUtils::kInvalidData;
    }
    const ZMath::Vec3<float> radians{degrees.x * kRadiansPerDegree, degrees.y * kRadiansPerDegree,
                                     degrees.z * kRadiansPerDegree};
    return setDisplayedOrientation(0, transform, fromEulerAngles(radians));
}

ZUtils::Result getScale(int, Transform* transform, ZMath::Vec3<float>& out)
{
    return transform->getScale(out);
}

ZUtils::Result setScale(int, Transform* transform, const ZMath::Vec3<float>& scale)
{
    return transform->setScale(scale);
}

ZUtils::Result chooseCoordinates(uint32_t system);

// One shown transform page: kept by its group, it refreshes the group's values when
// the coordinate system is chosen, when the origin changes, and on the host's
// periodic refresh while the system is not Local (a parent may have moved).
class TransformPage final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    // `fillChoices` names the origin in the frame's choices anew.
    TransformPage(const std::vector<ZUtils::Ptr<Value>>& values, std::function<void()> fillChoices)
        : mValues(values), mFillChoices(std::move(fillChoices))
    {
        pages().push_back(this);
        if (ZUtils::Ptr<OriginService> origins(kOriginServiceClass); origins)
            mSubscriptions.subscribe(origins.get());
        if (ZUtils::Ptr<CentralObject> central(kCentralObjectClass); central)
            mSubscriptions.subscribe(central.get());
        if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
            mSubscriptions.subscribe(entries.get());
    }
    ~TransformPage() override { std::erase(pages(), this); }

    // The origin's change (or the origin entry's new name) names it in the choices.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        const uint32_t type = message->getType();
        if (type == kOriginChangedMessage || (type == kEntryRenamedMessage && aboutOrigin(message)))
            mFillChoices();
        if (type == kOriginChangedMessage || (type == kPeriodicMessage && sCoordinateSystem != kLocalCoordinates))
            refresh();
        return static_cast<ZUtils::Result>(type);
    }

    void refresh()
    {
        for (const ZUtils::Ptr<Value>& value : mValues)
            value->updateHandlers();
    }

    static std::vector<TransformPage*>& pages()
    {
        static std::vector<TransformPage*> open;
        return open;
    }

private:
    static bool aboutOrigin(ZMessage::Message* message)
    {
        ZUtils::Ptr<Entry> entry = messageObject<Entry>(message, kEntryField), origin;
        ZUtils::Ptr<OriginService> origins(kOriginServiceClass);
        return entry && origins && ZUtils::succeeded(origins->getOrigin(origin.put())) && origin.get() == entry.get();
    }

    std::vector<ZUtils::Ptr<Value>> mValues;
    std::function<void()> mFillChoices;
    ReceiverBase mSubscriptions{this};
};

// The page's choice of frame: a view setting, not a change of the object, so it is
// set at once rather than through the host's undo history.
class CoordinateValue final : public FnValueImplBase {
public:
    CoordinateValue(Entry* entry, ControlDesc* description) : FnValueImplBase(nullptr, entry)
    {
        bind(description, true);
    }
    ~CoordinateValue() override { subscribeReceiver(this, false); }

    ZUtils::Result getValue(Variant** out) override
    {
        ZUtils::Ptr<Variant> variant = newVariant();
        if (variant)
            variant->setUInt(sCoordinateSystem);
        *out = variant.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setValue(Variant* value) override
    {
        uint32_t system = 0;
        if (!value || ZUtils::failed(value->getUInt(&system)))
            return refuseKind();
        if (system == sCoordinateSystem)
            return ZUtils::kSuccess;
        // Every open page is read again, this one's choice too (updateHandlers).
        const ZUtils::Result result = chooseCoordinates(system);
        if (ZUtils::failed(result))
            logSetValueFailure(result);
        return result;
    }
    ZUtils::Result changeValue(Variant* value) override { return setValue(value); }
    ZUtils::Result updateHandlers() override
    {
        if (mShown == sCoordinateSystem)
            return ZUtils::kSuccess;
        mShown = sCoordinateSystem;
        ZUtils::Ptr<Variant> current;
        getValue(current.put());
        if (current)
            mBase.notifyValueChanged(current.get());
        return ZUtils::kSuccess;
    }

private:
    // The setting that the page's handlers were last told of.
    uint32_t mShown = sCoordinateSystem;
};

using TransformVectorValue = AdaptRefFnValueImpl<Transform, ZMath::Vec3<float>, int>;
using TransformQuatValue = AdaptRefFnValueImpl<Transform, ZMath::Quat4f, int>;

// The description of a matrix value (host class kMatrixValueDescClass), named and
// labelled with the title.
ZUtils::Ptr<ControlDesc> matrixValueDesc(const char* key, const char* title)
{
    ZUtils::Ptr<ControlDesc> desc;
    if (ZUtils::failed(desc.create(kMatrixValueDescClass)) || !desc)
        return {};
    setNameAndHelp(desc.get(), key, title, nullptr, nullptr);
    desc->setLabel(title);
    return desc;
}

class TransformHandlerImpl final : public SceneHandlerBase<CameraViewPlugin, ScenePlugin> {
public:
    TransformHandlerImpl()
    {
        describe("Transform", "Represents a position and orientation in the scene",
                 registerPictureIcon("zstudio:scene:transform", kTransformPicture, kTransformColours).get(),
                 {Transform::kIID, ZScene::CTransform::kCLSID});
        mPage.setGroup(createPageDesc("Transform", nullptr, nullptr, "zstudio/scene/transform"));
        const RefArgumentAccess<Transform, ZMath::Vec3<float>, int> vector{};
        ZUtils::Ptr<ControlDesc> coordinates = createChoiceValueDesc(
            {kTransformCoordSystemKey, "Coordinate System",
             "Select the coordinate system in which the position, scale and orientation are displayed", nullptr},
            0, {});
        if (coordinates)
            mCoordinates.query(coordinates.get());
        mPage.addRow(coordinates, [](Entry* entry, ControlDesc* description) {
            return ZUtils::Ptr<Value>(ZUtils::make<CoordinateValue>(entry, description));
        });
        ZUtils::Ptr<ControlDesc> position =
            makePlainValueDesc({kTransformPositionKey, "Position", nullptr, nullptr}, 1);
        ZUtils::Ptr<ControlDesc> orientation =
            makePlainValueDesc({kTransformOrientationKey, "Orientation", nullptr, nullptr}, 1);
        ZUtils::Ptr<ControlDesc> scale = makePlainValueDesc({kTransformScaleKey, "Scale", nullptr, nullptr}, 1);
        mPage.addRow(position, bindValue<TransformVectorValue>(&getDisplayedPosition, &setDisplayedPosition, vector));
        mPage.addRow(orientation, bindValue<TransformQuatValue>(&getDisplayedOrientation, &setDisplayedOrientation,
                                                                RefArgumentAccess<Transform, ZMath::Quat4f, int>{}));
        mPage.addRow(makePlainValueDesc({kTransformEulerOrientationKey, "Orientation (degrees)", nullptr, nullptr}, 1),
                     bindValue<TransformVectorValue>(&getEulerOrientation, &setEulerOrientation, vector));
        mPage.addRow(scale, bindValue<TransformVectorValue>(&getScale, &setScale, vector));
        fillCoordinateChoices();
        addAttribute(ZScene::kAttrPosition, "Position", position.get(), kVec3Value);
        addAttribute(ZScene::kAttrOrientation, "Orientation", orientation.get(), kQuatValue);
        addAttribute(ZScene::kAttrScale, "Scale", scale.get(), kVec3Value);
        addAttribute(ZScene::kAttrMatrix, "Local Matrix", matrixValueDesc(kTransformMatrixKey, "Local Matrix").get(),
                     kMatrixValue);
        addAttribute(ZScene::kAttrWorldMatrix, "World Matrix",
                     matrixValueDesc(kTransformWorldMatrixKey, "World Matrix").get(), kMatrixValue);
    }

    // The five attribute descriptions, in the order they were added.
    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Transform::kIID)
            return ZUtils::kSuccess;
        // Each page names the origin as it is now.
        fillCoordinateChoices();
        return mPage.build(id, object, page,
                           [this](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>& values) {
                               ZUtils::Ptr<TransformPage> shown(
                                   ZUtils::make<TransformPage>(values, [this] { fillCoordinateChoices(); }));
                               group->addValue(shown.get());
                           });
    }

    // Ties the page's values together: each of position, orientation and scale with
    // its attribute's value and the local and world matrices (a change of one reads
    // the others again), and the world matrix to the parent's world matrix (a move of
    // the parent shows at once). `object` is the entry, `page` the page's group and
    // constraint list. Values not found are handed on empty.
    ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ControlGroup> group;
        ZUtils::Ptr<ConstraintList> constraints;
        if (id != Transform::kIID || !object || !page || ZUtils::failed(entry.query(object)) ||
            ZUtils::failed(group.query(page)) || ZUtils::failed(constraints.query(page)))
            return ZUtils::kSuccess;
        const ZUtils::Ptr<Value> world = attributeValue(group.get(), ZScene::kAttrWorldMatrix),
                                 local = attributeValue(group.get(), ZScene::kAttrMatrix);
        const std::pair<uint32_t, uint32_t> watched[] = {{kPositionRow, ZScene::kAttrPosition},
                                                         {kOrientationRow, ZScene::kAttrOrientation},
                                                         {kScaleRow, ZScene::kAttrScale}};
        for (const auto& [row, attribute] : watched) {
            ZUtils::Ptr<MultiValueWatcher> watcher;
            if (ZUtils::failed(watcher.create(kMultiValueWatcherClass)) || !watcher)
                continue;
            ZUtils::Ptr<Value> shown;
            group->findValue(mPage.rowDesc(row), shown.put());
            watcher->watchValue(shown.get());
            watcher->watchValue(attributeValue(group.get(), attribute).get());
            watcher->watchValue(world.get());
            watcher->watchValue(local.get());
            constraints->addConstraint(watcher.get());
        }
        ZUtils::Ptr<Transform> transform;
        ZUtils::Ptr<ZScene::Node> parent;
        ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
        ZUtils::Ptr<Entry> parentEntry;
        ZUtils::Ptr<Value> parentWorld;
        ZUtils::Ptr<ForeignValueConstraint> follow;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::failed(entry->getObject(Transform::kIID, transform.putVoid())) || !transform ||
            ZUtils::failed(transform->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)) ||
            !parent || !entries || ZUtils::failed(entries->findEntry(parent.get(), parentEntry.put())) ||
            !parentEntry || ZUtils::failed(follow.create(kForeignValueConstraintClass)) || !follow)
            return ZUtils::kSuccess;
        parentEntry->getValue(attributeName(ZScene::kAttrWorldMatrix), parentWorld.put());
        follow->setForeignObject(parentEntry.get());
        follow->watchValue(parentWorld.get());
        follow->setTarget(world.get());
        constraints->addConstraint(follow.get());
        return ZUtils::kSuccess;
    }

    // The objects the transform's entry refers to, but for other transforms (its
    // parent), in a new host set; only for the transform's interface and references of
    // kind 0.
    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* kind,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        ZUtils::Ptr<Entry> entry;
        if (id != Transform::kIID || kind || !object || ZUtils::failed(entry.query(object)))
            return ZUtils::kSuccess;
        ZUtils::Ptr<ObjectList> shown(kObjectListClass);
        ZUtils::Ptr<ObjectSet> set(kObjectSetClass);
        if (!shown || !set)
            return ZUtils::kSuccess;
        set->setList(shown.get());
        ZUtils::Ptr<ObjectList> collected = collectReferencedObjects(entry.get());
        for (uint32_t i = 0; collected && i < collected->getCount(); ++i) {
            ZUtils::Ptr<Entry> referenced;
            ZUtils::Ptr<Transform> transform;
            ZUtils::Ptr<ZUtils::Unknown> any;
            if (ZUtils::failed(collected->get(i, referenced.put(), nullptr)) || !referenced ||
                ZUtils::succeeded(referenced->getObject(Transform::kIID, transform.putVoid())))
                continue;
            if (ZUtils::succeeded(referenced->getObject(ZUtils::Unknown::kIID, any.putVoid())) && any)
                shown->add(referenced.get(), 1);
        }
        *out = static_cast<ZUtils::Unknown*>(set.detach());
        return ZUtils::kSuccess;
    }

    // No object is a view of its own; a view of a transform shows the nodes it places.
    ZUtils::Result checkViewObject(ZUtils::Unknown*) override { return ZUtils::kFailure; }
    ZUtils::Result collectViewNodes(ZUtils::Unknown* object, ZUtils::UnknownCollector** out) override
    {
        return StdObjNodeHelpers::collectDependentNodes<Transform>(object, out);
    }

private:
    void addAttribute(uint32_t id, const char* name, ControlDesc* description, uint32_t kind)
    {
        ZUtils::Ptr<ValueDesc> value;
        auto item = ZUtils::make<AttrDescImpl>();
        if (!item)
            return;
        item->setId(id);
        item->setName(name);
        if (description && ZUtils::succeeded(value.query(description)))
            item->setValueDesc(value.get());
        item->setValueType(static_cast<int32_t>(kind));
        mItems.addItem(static_cast<AttrDesc*>(item.get()));
        mAttributes.push_back({id, name, ZUtils::Ptr<ControlDesc>(description)});
    }

    // The page's value of the attribute: the value shown under its description.
    ZUtils::Ptr<Value> attributeValue(ControlGroup* group, uint32_t id) const
    {
        ZUtils::Ptr<Value> value;
        for (const Attribute& attribute : mAttributes) {
            if (attribute.id == id && attribute.description)
                group->findValue(attribute.description.get(), value.put());
        }
        return value;
    }

    // The attribute's display name; empty for one not described.
    const char* attributeName(uint32_t id) const
    {
        for (const Attribute& attribute : mAttributes) {
            if (attribute.id == id)
                return attribute.name;
        }
        return "";
    }

    // "Local", "World" and, while there is an origin, "Origin: " and its name. The
    // setting is left alone: Origin without an origin shows the World values.
    void fillCoordinateChoices()
    {
        if (!mCoordinates)
            return;
        mCoordinates->clearChoices();
        mCoordinates->addChoice("Local");
        mCoordinates->addChoice("World");
        ZUtils::Ptr<OriginService> origins(kOriginServiceClass);
        ZUtils::Ptr<Entry> origin;
        if (origins && ZUtils::succeeded(origins->getOrigin(origin.put())) && origin)
            mCoordinates->addChoice((std::string("Origin: ") + origin->getName()).c_str());
    }

    struct Attribute {
        uint32_t id;
        const char* name;
        ZUtils::Ptr<ControlDesc> description;
    };
    // The page's rows of the values that the constraints tie to the attributes.
    static constexpr uint32_t kPositionRow = 1, kOrientationRow = 2, kScaleRow = 4;

    ValueGroupTable mPage;
    ZUtils::Ptr<ChoiceValueDesc> mCoordinates;
    ScenePluginBase mItems;
    std::vector<Attribute> mAttributes;
};

const PluginSingleton<TransformHandlerImpl> sTransformHandler(kTransformHandlerClass, "ZStudio::CTransformHandler",
                                                              "TransformHandler", "zsscene");
const SceneDescClass<BasedInterfaceDesc<Transform>> sTransformInterfaceDesc(Transform::kIID, "ZScene::Transform",
                                                                            "zsscene");
const SceneDescClass<FlaggedClassDesc<ZScene::CTransform, 0x20002>> sTransformClassDesc(ZScene::CTransform::kCLSID,
                                                                                        "ZScene::CTransform",
                                                                                        "zsscene");

// Stores the setting (other values are refused) and refreshes the values of every
// open transform page.
ZUtils::Result chooseCoordinates(uint32_t system)
{
    if (system > kOriginCoordinates)
        return ZUtils::kInvalidData;
    sCoordinateSystem = system;
    // A copy: a refresh never opens or closes a page, but stays safe if one did.
    const std::vector<TransformPage*> open = TransformPage::pages();
    for (TransformPage* page : open)
        page->refresh();
    return ZUtils::kSuccess;
}

} // namespace

} // namespace ZStudio
