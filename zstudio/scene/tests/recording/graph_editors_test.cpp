// The editor objects of placeholders, cylinders, dummies, environment-map renderers,
// levels, level-of-detail holders, meshes, ray testers, regions, reflections and render lists as the plug-in installs them: their texts and class
// flags, the keys, labels and accepted objects of their page rows, no page for another
// id, and the descriptions that name a class without a handler of their own; a
// region's first size and its box drawn as a gizmo.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InstalledEditors.h"
#include "RecordingHostTest.h"
#include "zreflection/Reflection.h"
#include "zreflection/ReflectionManager.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zscene/LODHolder.h"
#include "zscene/Level.h"
#include "zscene/Placeholder.h"
#include "zscene/RayTester.h"
#include "zscene/Region.h"
#include "zscene/RenderList.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/Primitives.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsscene/CylinderEditor.h"
#include "zsscene/EnvMapRendererEditor.h"
#include "zsscene/LODHolderEditor.h"
#include "zsscene/LevelEditor.h"
#include "zsscene/MeshEditor.h"
#include "zsscene/PlaceholderEditor.h"
#include "zsscene/RayTesterEditor.h"
#include "zsscene/ReflectionEditor.h"
#include "zsscene/RegionEditor.h"
#include "zsscene/RenderListEditor.h"

namespace {

using InstalledEditors::basesOf;
using InstalledEditors::InstalledType;
using InstalledEditors::installedType;
using ZUtils::Ptr;

// Adds no state or setup of its own, so the host these tests run on is whatever the base fixture
// prepares.
class GraphEditors : public RecordingHostTest {};

// One expected control on a page. Its position in Type::rows is the index asked of the built
// group, so moving a row changes what is expected of the page.
struct Row {
    const char* key;
    // Compared with the label of the object list's description, so it counts for rows that name an
    // accepted interface.
    const char* label;
    // The interface the row's object list accepts; none for a value row.
    ZUtils::UUID accepted;
};

// What one installed editor must look like from outside: the ids that reach its handler and
// descriptions, the texts and flags they report, and the page they build. Several neighbouring
// fields share the UUID type, so two ids swapped in an entry still compile and show up as a
// failing check.
struct Type {
    // Serves three times: as the text expected of the handler, as the name expected of the class
    // description, and as the trace label on failures.
    const char* name;
    ZUtils::UUID handler;
    const char* description;
    // The id under which the description object is created, not the id of the interface it
    // describes; that one is in edited.
    ZUtils::UUID interfaceDesc;
    // The interface id that the built group must report as its own.
    ZUtils::UUID edited;
    // The interface description's base; none when it has none.
    ZUtils::UUID base;
    ZUtils::UUID classDesc;
    uint32_t flags;
    // The class of the object put behind the page. It need not be the class that classDesc
    // describes: the render list's entry checks the description of CSimpleRenderList but builds
    // its page over a CAABBTree.
    ZUtils::UUID objectClass;
    // The count must match as well as the order. The ray tester's list has no rows, which demands
    // a page without controls.
    std::vector<Row> rows;
};

// Builds the table afresh on each call and returns it by value. A range-for over the call keeps
// the temporary vector alive for the whole loop, so references to its entries stay valid there.
std::vector<Type> types()
{
    // Marks both an interface description without a base and a row that is no object list; the
    // test compares with a value-initialised UUID to recognise it.
    const ZUtils::UUID none{};
    // The entries are filled by position in the order of Type's fields, so a field added or moved
    // there has to be added or moved in each entry too.
    return {
        {"Placeholder",
         ZStudio::kPlaceholderHandlerClass,
         "Placeholder",
         ZStudio::descriptionClassId(ZScene::Placeholder::kIID, "ZScene::Placeholder"),
         ZScene::Placeholder::kIID,
         ZScene::Node::kIID,
         ZStudio::descriptionClassId(ZScene::CPlaceholder::kCLSID, "ZScene::CPlaceholder"),
         2,
         ZScene::CPlaceholder::kCLSID,
         {{"zstudio:scene:PlaceholderOriginal", "Original", ZScene::Node::kIID}}},
        {"Cylinder",
         ZStudio::kCylinderHandlerClass,
         "Cylinder",
         ZStudio::descriptionClassId(ZScene::Cylinder::kIID, "ZScene::Cylinder"),
         ZScene::Cylinder::kIID,
         ZScene::Node::kIID,
         ZStudio::descriptionClassId(ZScene::CCylinder::kCLSID, "ZScene::CCylinder"),
         2,
         ZScene::CCylinder::kCLSID,
         {{"zstudio:scene:CylinderRadius", "Radius", none},
          {"zstudio:scene:CylinderRings", "Rings", none},
          {"zstudio:scene:CylinderSections", "Sections", none},
          {"zstudio:scene:CylinderShader", "Shader", ZRender::Shader::kIID}}},
        {"EnvMapRenderer",
         ZStudio::kEnvMapRendererHandlerClass,
         "A Node that can be used to update an Environment Map",
         ZStudio::descriptionClassId(ZScene::EnvMapRenderer::kIID, "ZScene::EnvMapRenderer"),
         ZScene::EnvMapRenderer::kIID,
         ZScene::Node::kIID,
         ZStudio::descriptionClassId(ZScene::CEnvMapRenderer::kCLSID, "ZScene::CEnvMapRenderer"),
         2,
         ZScene::CEnvMapRenderer::kCLSID,
         {{"zstudio:scene:EnvMapRendererTarget", "Target", ZRender::RenderCubeTexture::kIID},
          {"zstudio:scene:EnvMapRendererBox", "Box", none},
          {"zstudio:scene:EnvMapRendererFrontClip", "Front Clip", none},
          {"zstudio:scene:EnvMapRendererBackClip", "Back Clip", none}}},
        {"Reflection",
         ZStudio::kReflectionHandlerClass,
         "ZScript reflection data",
         ZStudio::descriptionClassId(ZReflection::Reflection::kIID, "ZReflection::Reflection"),
         ZReflection::Reflection::kIID,
         none,
         ZStudio::descriptionClassId(ZReflection::CReflection::kCLSID, "ZReflection::CReflection"),
         0x21005,
         ZReflection::CReflection::kCLSID,
         {{"zstudio:scene:ReflectionRoot", "Root", ZReflection::Namespace::kIID}}},
        {"Level",
         ZStudio::kLevelHandlerClass,
         "A set of connected Zones",
         ZStudio::descriptionClassId(ZScene::Level::kIID, "ZScene::Level"),
         ZScene::Level::kIID,
         ZScene::Zone::kIID,
         ZStudio::descriptionClassId(ZScene::CLevel::kCLSID, "ZScene::CLevel"),
         0x21085,
         ZScene::CLevel::kCLSID,
         {{"zstudio:scene:LevelLoadingRadius", "Loading Radius", none}, {"", "Zones", none}}},
        {"LODHolder",
         ZStudio::kLODHolderHandlerClass,
         "Displays different levels of detail based on distance",
         ZStudio::descriptionClassId(ZScene::LODHolder::kIID, "ZScene::LODHolder"),
         ZScene::LODHolder::kIID,
         ZScene::Container::kIID,
         ZStudio::descriptionClassId(ZScene::CLODHolder::kCLSID, "ZScene::CLODHolder"),
         2,
         ZScene::CLODHolder::kCLSID,
         {{"zstudio:scene:LODHolderTransitionTime", "Transition Time", none},
          {"zstudio:scene:LODHolderBox", "Box", none},
          {"zstudio:scene:LODHolderResidentLevelCount", "Resident Level Count", none},
          {"", "Level", none},
          {"zstudio:scene:LODHolderLevelNode", "Level Node", ZScene::Node::kIID},
          {"zstudio:scene:LODHolderLevelTransitionDistance", "Level Transition Distance", none}}},
        {"Region",
         ZStudio::kRegionHandlerClass,
         "Cuboid region with the scene",
         ZStudio::descriptionClassId(ZScene::Region::kIID, "ZScene::Region"),
         ZScene::Region::kIID,
         ZScene::Node::kIID,
         ZStudio::descriptionClassId(ZScene::CRegion::kCLSID, "ZScene::CRegion"),
         2,
         ZScene::CRegion::kCLSID,
         {{"zstudio:scene:RegionBox", "Box", none}, {"zstudio:scene:RegionIntersectable", "Intersectable", none}}},
        {"Mesh",
         ZStudio::kMeshHandlerClass,
         "Places a mesh in the scene graph",
         ZStudio::descriptionClassId(ZScene::Mesh::kIID, "ZScene::Mesh"),
         ZScene::Mesh::kIID,
         ZScene::Node::kIID,
         ZStudio::descriptionClassId(ZScene::CMesh::kCLSID, "ZScene::CMesh"),
         2,
         ZScene::CMesh::kCLSID,
         {{"", "MeshData", none}, {"zstudio:scene:MeshStateBlock", "State block", ZRender::StateBlock::kIID}}},
        {"RayTester",
         ZStudio::kRayTesterHandlerClass,
         "Collection of rays.",
         ZStudio::descriptionClassId(ZScene::RayTester::kIID, "ZScene::RayTester"),
         ZScene::RayTester::kIID,
         none,
         ZStudio::descriptionClassId(ZScene::CRayTester::kCLSID, "ZScene::CRayTester"),
         0x1105,
         ZScene::CRayTester::kCLSID,
         {}},
        {"RenderList",
         ZStudio::kRenderListHandlerClass,
         "Collect Renderable nodes",
         ZStudio::descriptionClassId(ZScene::RenderList::kIID, "ZScene::RenderList"),
         ZScene::RenderList::kIID,
         none,
         ZStudio::descriptionClassId(ZScene::CSimpleRenderList::kCLSID, "ZScene::SimpleRenderList"),
         0,
         ZScene::CAABBTree::kCLSID,
         {{"zstudio:scene:RenderListBox", "Box", none}, {"zstudio:scene:RenderListEmpty", "Empty", none}}},
    };
}

// Reads a row's key through the Named interface of its control description. A null description and
// one that does not offer Named give the same fallback text instead of a crash, so the caller can
// compare without checking first.
std::string keyOf(ZStudio::ControlDesc* description)
{
    Ptr<ZStudio::Named> named;
    // The null check must come before the query. The result is a std::string of its own, built
    // before the local pointer releases the description, so it stays valid after the return.
    return description && ZUtils::succeeded(named.query(description)) ? named->getName() : "";
}

// Each type's handler texts and handled ids, its descriptions' flags and bases, and the
// rows of its page in order.
TEST_F(GraphEditors, HandlersDescribeTheirTypesAndPages)
{
    // The ASSERT checks in the body return from the whole test, so a failure of that kind leaves
    // the types further down the table unchecked, while an EXPECT failure lets the loop go on.
    for (const Type& type : types()) {
        SCOPED_TRACE(type.name);
        // The expected texts and flags go into the helper along with the ids; what comes back is
        // the handler and the class description used below.
        const InstalledType installed =
            installedType(type.handler, type.name, type.description, type.classDesc, type.flags);
        // A reference into the local result, so that result has to live as long as the handler is
        // used in this pass.
        const Ptr<ZStudio::SceneHandler>& handler = installed.handler;
        ASSERT_TRUE(handler);
        EXPECT_STREQ(installed.classDesc->getName(), type.name);
        Ptr<ZStudio::InterfaceDesc> interfaceDesc(type.interfaceDesc);
        ASSERT_TRUE(interfaceDesc);
        // The whole list is compared, so an extra base fails just as a missing one does. The
        // level, for example, must give a list holding just the Zone interface, and the reflection
        // an empty list.
        EXPECT_EQ(basesOf(interfaceDesc.get()),
                  type.base != ZUtils::UUID{} ? std::vector<ZUtils::UUID>{type.base} : std::vector<ZUtils::UUID>{});

        Ptr<ZUtils::Unknown> object;
        ASSERT_TRUE(ZUtils::succeeded(object.create(type.objectClass))) << type.name;
        Ptr<StudioHost::Entry> entry = StudioHost::entryOf(object.get());
        // Starts as a failure, so a build that never writes its result cannot pass the success
        // check below.
        ZUtils::Result result = ZUtils::kFailure;
        Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(interfaceDesc.get(), entry.get(), &result);
        ASSERT_TRUE(group);
        EXPECT_EQ(result, ZUtils::kSuccess);
        EXPECT_EQ(group->interfaceId, type.edited);
        // Has to stop the test on a mismatch, because the loop below uses the table's row index to
        // ask the group for its controls.
        ASSERT_EQ(group->controls.size(), type.rows.size());
        for (uint32_t i = 0; i < type.rows.size(); ++i) {
            const Row& row = type.rows[i];
            SCOPED_TRACE(row.key);
            Ptr<ZStudio::ControlDesc> description = group->descOf(i);
            EXPECT_EQ(keyOf(description.get()), row.key);
            // The cast of a null pointer or of another kind of description gives null, and both
            // then count as a value row.
            auto* objects = dynamic_cast<StudioHost::ObjectDesc*>(description.get());
            // Checks both directions: a row with an accepted interface must be an object list, and
            // a row without one must not be. The cylinder's Shader row has to pass the cast, its
            // Radius row has to fail it.
            EXPECT_EQ(objects != nullptr, row.accepted != ZUtils::UUID{});
            if (objects) {
                EXPECT_EQ(objects->label, row.label);
                ASSERT_TRUE(objects->filter);
                EXPECT_EQ(objects->filter->accepted, row.accepted);
            }
        }

        // Asked for the Node interface or the class id, the handler adds nothing.
        for (const ZUtils::UUID& other : {ZScene::Node::kIID, type.objectClass}) {
            // A fresh page for each id, so controls added for the first cannot be mistaken for the
            // second's.
            Ptr<StudioHost::Page> page = ZUtils::make<StudioHost::Page>();
            // An id the handler has no page for is still answered with success; the empty page is
            // the sign that it was not handled.
            EXPECT_EQ(handler->createControls(other, entry.get(), page.get()), ZUtils::kSuccess);
            EXPECT_TRUE(page->controls.empty());
        }
    }
}

// The reflection's root and both render-list rows have no setter: read-only values.
TEST_F(GraphEditors, ReadOnlyRowsRefuseWrites)
{
    Ptr<ZReflection::Reflection> reflection(ZReflection::CReflection::kCLSID);
    // The tree stands in for render lists here; the page is looked up by the RenderList interface,
    // not by the class.
    Ptr<ZScene::RenderList> tree(ZScene::CAABBTree::kCLSID);
    ASSERT_TRUE(reflection && tree);
    // The object pointers are plain and own nothing. The two smart pointers above keep the objects
    // alive until the test ends.
    const struct {
        ZUtils::UUID description;
        ZUtils::Unknown* object;
        // How many values to check, counted from index 0: one for the reflection and two for the
        // render list.
        uint32_t rows;
    } pages[] = {
        {ZStudio::descriptionClassId(ZReflection::Reflection::kIID, "ZReflection::Reflection"), reflection.get(), 1},
        {ZStudio::descriptionClassId(ZScene::RenderList::kIID, "ZScene::RenderList"), tree.get(), 2},
    };
    for (const auto& page : pages) {
        Ptr<ZStudio::InterfaceDesc> description(page.description);
        Ptr<StudioHost::Entry> entry = StudioHost::entryOf(page.object);
        Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(description.get(), entry.get());
        ASSERT_TRUE(group);
        for (uint32_t i = 0; i < page.rows; ++i) {
            // The value is the object behind a row, as opposed to its description; read-only is a
            // property of the value.
            Ptr<ZStudio::Value> value = group->value(i);
            ASSERT_TRUE(value);
            EXPECT_TRUE(value->isReadOnly());
        }
    }
    // The root shown is the reflection's top namespace.
    Ptr<ZStudio::InterfaceDesc> description(
        ZStudio::descriptionClassId(ZReflection::Reflection::kIID, "ZReflection::Reflection"));
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(reflection.get());
    Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(description.get(), entry.get());
    ASSERT_TRUE(group);
    Ptr<ZStudio::Variant> shown;
    ASSERT_EQ(group->value(0)->getValue(shown.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> root;
    ASSERT_EQ(shown->getObject(root.put()), ZUtils::kSuccess);
    Ptr<ZReflection::Namespace> top;
    reflection->getRoot(top.put());
    // Without this check a missing root on both sides would compare equal as two null pointers and
    // the test would pass.
    ASSERT_TRUE(top);
    // The variant hands out a plain Unknown. Asking it for Namespace first makes both sides
    // pointers to the same interface, since one object can have different addresses for different
    // interfaces.
    Ptr<ZReflection::Namespace> shownRoot;
    shownRoot.query(root.get());
    EXPECT_EQ(shownRoot.get(), top.get());
}

// The dummy has no handler: its class description carries its own texts and icon. The
// tree names itself; the plain list takes the handler's texts.
TEST_F(GraphEditors, ClassDescriptionsWithTheirOwnTexts)
{
    // Both render-list classes report flags of 0, so their names and descriptions are what tells
    // them apart here.
    const struct {
        ZUtils::UUID classDesc;
        const char* name;
        const char* description;
        uint32_t flags;
    } classes[] = {
        {ZStudio::descriptionClassId(ZScene::CDummy::kCLSID, "ZScene::CDummy"), "Dummy",
         "A Node that does nothing, generally used as a Locator", 2},
        {ZStudio::descriptionClassId(ZScene::CAABBTree::kCLSID, "ZScene::AABBTree"), "AABBTree",
         "Binary tree of axis aligned bounding boxes sorted by their center points", 0},
        {ZStudio::descriptionClassId(ZScene::CSimpleRenderList::kCLSID, "ZScene::SimpleRenderList"), "RenderList",
         "Collect Renderable nodes", 0},
    };
    for (const auto& type : classes) {
        SCOPED_TRACE(type.name);
        Ptr<ZStudio::ClassDesc> description(type.classDesc);
        ASSERT_TRUE(description);
        EXPECT_STREQ(description->getName(), type.name);
        EXPECT_STREQ(description->getDescription(), type.description);
        EXPECT_EQ(description->getFlags(), type.flags);
        Ptr<ZUtils::Unknown> icon;
        // The returned code is not looked at; the icon pointer being filled is what counts.
        description->getIcon(icon.put());
        EXPECT_TRUE(icon);
    }
    // The dummy's page hooks find no handler and add nothing.
    Ptr<ZUtils::Unknown> dummy;
    ASSERT_TRUE(ZUtils::succeeded(dummy.create(ZScene::CDummy::kCLSID)));
    Ptr<ZStudio::ClassDesc> description(ZStudio::descriptionClassId(ZScene::CDummy::kCLSID, "ZScene::CDummy"));
    Ptr<StudioHost::Page> page = ZUtils::make<StudioHost::Page>();
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(dummy.get());
    // Called on the class description itself rather than on a handler, unlike the check of foreign
    // ids in the first test.
    description->createControls(entry.get(), page.get());
    EXPECT_TRUE(page->controls.empty());
}

// A renderable with nothing to draw, to fill a render list.
struct Item final : ZUtils::Implement<ZRender::Renderable> {
    // Both render calls report success without touching their arguments. The test uses the item
    // for adding and removing and never asks for it to be drawn.
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
};

// The render list's rows follow the list as it fills and empties; the plain list has
// no box and shows the empty one.
TEST_F(GraphEditors, TheRenderListPageFollowsTheList)
{
    Ptr<ZScene::RenderList> tree(ZScene::CAABBTree::kCLSID);
    Ptr<ZScene::RenderList> list(ZScene::CSimpleRenderList::kCLSID);
    ASSERT_TRUE(tree && list);
    Ptr<ZStudio::InterfaceDesc> description(
        ZStudio::descriptionClassId(ZScene::RenderList::kIID, "ZScene::RenderList"));
    Ptr<Item> item = ZUtils::make<Item>();
    // The corners differ in each coordinate, so a swapped axis or a swapped corner would show. The
    // fourth component is 1 in both and has no counterpart in the three-component box read back.
    ZMath::Box4f placed;
    placed.min = ZMath::Vec4f(0.0f, 1.0f, 2.0f, 1.0f);
    placed.max = ZMath::Vec4f(3.0f, 4.0f, 5.0f, 1.0f);
    // Plain pointers to the two lists, which the smart pointers above own. Both go through the
    // same steps and differ in the box expected after the add.
    for (ZScene::RenderList* shown : {tree.get(), list.get()}) {
        const bool isTree = shown == tree.get();
        SCOPED_TRACE(isTree ? "tree" : "list");
        Ptr<StudioHost::Entry> entry = StudioHost::entryOf(shown);
        // Built once per list, before anything is added. The three reads below use this same
        // group, so its values have to look at the list each time and not keep what they saw
        // first.
        Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(description.get(), entry.get());
        ASSERT_TRUE(group);
        // Reads both rows, box at index 0 and empty flag at index 1. A failed ASSERT in here
        // leaves the lambda but not the test, so the outputs then keep their earlier values and
        // the checks that follow still run.
        const auto read = [&](bool* empty, ZMath::Box3f* box) {
            Ptr<ZStudio::Variant> boxShown, emptyShown;
            ASSERT_EQ(group->value(0)->getValue(boxShown.put()), ZUtils::kSuccess);
            ASSERT_EQ(group->value(1)->getValue(emptyShown.put()), ZUtils::kSuccess);
            ASSERT_EQ(boxShown->getBox3(box), ZUtils::kSuccess);
            ASSERT_EQ(emptyShown->getBool(empty), ZUtils::kSuccess);
        };
        // Both start as the opposite of what the first read should give: not empty, and a valid
        // unit box. A read that wrote nothing would therefore fail the next two checks.
        bool empty = false;
        ZMath::Box3f box(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        read(&empty, &box);
        EXPECT_TRUE(empty);
        // A list without items shows its missing box as an invalid one, not as a failed read.
        EXPECT_FALSE(box.valid());
        shown->add(&placed, item.get());
        read(&empty, &box);
        EXPECT_FALSE(empty);
        if (isTree) {
            // With one item the tree's box is that item's box, so (0, 1, 2) to (3, 4, 5) comes
            // back without the fourth component.
            ASSERT_TRUE(box.valid());
            EXPECT_EQ(box.min, ZMath::Vec3<float>(0.0f, 1.0f, 2.0f));
            EXPECT_EQ(box.max, ZMath::Vec3<float>(3.0f, 4.0f, 5.0f));
        } else {
            EXPECT_FALSE(box.valid());
        }
        // Given the same box and item as the add. The flag was false after the previous read, so
        // finding it true below proves that the row was read anew.
        EXPECT_TRUE(shown->remove(&placed, item.get()));
        read(&empty, &box);
        EXPECT_TRUE(empty);
    }
}

// Makes the message that tells a lifetime plug-in an object was made, carrying the given flags. It
// starts as a command context with no target object and is then given the type and the field it
// needs. When no context can be made, the result is null.
Ptr<ZMessage::Message> madeMessage(uint32_t flags)
{
    Ptr<ZMessage::Message> message = ZStudio::makeCommandContext(ZStudio::kTargetObjectField, nullptr);
    if (message) {
        message->setType(ZStudio::kObjectMadeMessage);
        message->addUIntField(ZStudio::kFlagsField, flags);
    }
    return message;
}

// A region the create command made with an empty box becomes the unit cube about its
// origin; one made otherwise, or one with a box, keeps its box.
TEST_F(GraphEditors, ANewRegionGetsItsFirstSize)
{
    // The region's handler class is asked for its lifetime interface here and for its visualiser
    // interface in the next test, so one class id serves both roles.
    Ptr<ZStudio::LifetimePlugin> lifetime;
    ASSERT_EQ(lifetime.create(ZStudio::kRegionHandlerClass), ZUtils::kSuccess);
    const ZMath::Box3f empty(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // Has no height but is 4 by 4 across, so it tells a box of zero volume from one with no extent
    // at all. A handler that tested the volume would wrongly replace it.
    const ZMath::Box3f flat(-2.0f, 0.0f, -2.0f, 2.0f, 0.0f, 2.0f);
    // Each side runs from -0.5 to 0.5, a length of 1 centred on the origin.
    const ZMath::Box3f cube(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
    const struct {
        const char* name;
        ZMath::Box3f before;
        uint32_t flags;
        ZMath::Box3f after;
    } cases[] = {
        {"made by the create command", empty, ZStudio::kMadeByCreateCommandFlag, cube},
        {"made otherwise", empty, 0x1, empty},
        {"with a box already", flat, ZStudio::kMadeByCreateCommandFlag, flat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<ZScene::Region> region(ZScene::CRegion::kCLSID);
        ASSERT_TRUE(region);
        // Must come before the message, because the handler decides by the box the region has when
        // the message arrives. The region is new in each case, so no box carries over from the
        // last.
        region->setBox(c.before);
        Ptr<StudioHost::Entry> entry = StudioHost::entryOf(region.get());
        // The temporary message lives until the end of this statement, long enough for the call
        // but not for a pointer kept past it.
        EXPECT_EQ(lifetime->onLifetime(entry.get(), madeMessage(c.flags).get()), ZUtils::kSuccess);
        ZMath::Box3f box;
        region->getBox(box);
        EXPECT_EQ(box.min, c.after.min);
        EXPECT_EQ(box.max, c.after.max);
    }
}

// The region's visualiser draws the twelve edges of its box in the region's container,
// and draws them again for a changed box.
TEST_F(GraphEditors, TheRegionsBoxIsDrawnAsTwelveEdges)
{
    ZScene::CZone zone;
    ZScene::CTransform mount;
    Ptr<ZScene::Region> region(ZScene::CRegion::kCLSID);
    ASSERT_TRUE(zone && mount && region);
    zone->addNode(mount.get());
    // Ties the region's world matrix to the mount's, so the region takes its placement from there.
    // The mount is never moved in this test.
    region->setInput(ZScene::kAttrWorldMatrix, 0, mount.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(region.get());
    // Half-sizes of 1, 2 and 3 differ on each axis, so edges drawn with two axes exchanged would
    // fail the corner checks.
    region->setBox(ZMath::Box3f(-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f));
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(region.get());
    Ptr<ZStudio::VisualizerPlugin> plugin(ZStudio::kRegionHandlerClass);
    ASSERT_TRUE(plugin);
    Ptr<ZStudio::Visualizer> visualizer;
    ASSERT_EQ(plugin->createVisualizer(visualizer.put()), ZUtils::kSuccess);
    Ptr<StudioHost::GizmoView> view = ZUtils::make<StudioHost::GizmoView>(2u, 2u);
    // The entry says which region to show and the view, given later, is what it is drawn for, so
    // the entry is set first.
    visualizer->setEntry(entry.get());
    // Gathers the line segments found among the zone's gizmos at the time of the call. It looks in
    // the zone because that is the region's container. Gizmos that hold no line sets are skipped.
    const auto edges = [&] {
        std::vector<std::pair<ZMath::Vec3<float>, ZMath::Vec3<float>>> found;
        for (const Ptr<ZUtils::Unknown>& drawn : StudioHost::gizmoContents(zone.get())) {
            if (auto* holder = dynamic_cast<StudioHost::LineSetHolder*>(drawn.get()))
                for (const Ptr<ZStudio::LineSet>& set : holder->lineSets)
                    for (const auto& segment : dynamic_cast<StudioHost::LineSet*>(set.get())->segments)
                        found.push_back(segment);
        }
        return found;
    };
    visualizer->setObject(view.get());
    auto shown = edges();
    ASSERT_EQ(shown.size(), 12u);
    for (const auto& [from, to] : shown) {
        // Each edge runs along one axis between two corners of the box.
        const ZMath::Vec3<float> d = to - from;
        // Counts the axes on which the ends differ. From (-1, -2, -3) to (1, -2, -3) the
        // difference is (2, 0, 0), which gives 1; a face diagonal would give 2 and a diagonal
        // through the box 3.
        EXPECT_EQ((d.x != 0.0f) + (d.y != 0.0f) + (d.z != 0.0f), 1);
        for (const ZMath::Vec3<float>& p : {from, to}) {
            // With the signs dropped, each end must lie at 1, 2 and 3, which makes it a corner.
            // Exact comparison works because these small whole numbers have exact float values.
            EXPECT_EQ(std::abs(p.x), 1.0f);
            EXPECT_EQ(std::abs(p.y), 2.0f);
            EXPECT_EQ(std::abs(p.z), 3.0f);
        }
    }
    // This box is off centre, with a corner at the origin, so edges built from the size alone
    // would land in the wrong place.
    region->setBox(ZMath::Box3f(0.0f, 0.0f, 0.0f, 4.0f, 4.0f, 4.0f));
    // Giving the same view again is the redraw step; the new edges are looked for after it.
    visualizer->setObject(view.get());
    shown = edges();
    // Still twelve: the old edges must be replaced, as adding the new ones beside them would give
    // 24.
    ASSERT_EQ(shown.size(), 12u);
    for (const auto& [from, to] : shown)
        for (const ZMath::Vec3<float>& p : {from, to})
            EXPECT_TRUE((p.x == 0.0f || p.x == 4.0f) && (p.y == 0.0f || p.y == 4.0f) && (p.z == 0.0f || p.z == 4.0f));
}

} // namespace
