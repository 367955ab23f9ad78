// Objects stored on their own in a file database and loaded through the background work
// queue: the loaders of the objects they refer to deliver them after the referring
// object's own decoding, into the holders the decoding handed out.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ScreenImpl.h"
#include "zdrawnull/ForwardingRenderer.h"
#include "zinput/Device.h"
#include "zinput/Symbols.h"
#include "zrender/ShaderProfile.h"
#include "zrender/StateBlock.h"
#include "zscene/Audio.h"
#include "zscene/InputHolder.h"
#include "zscene/RenderStates.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoreshell/AttributeBinding.h"
#include "zstoretest/CreateStored.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/WorkQueue.h"

namespace {

using ZStoreTest::createStored;
using ZUtils::Ptr;

// Tests call store first; loadNow and loadQueued read through the database it reopened. No object
// from the writing session is handed on, so what a test sees was decoded from the file. The ASSERT
// macros return only from the function they stand in, which must return void: store and the make
// lambdas can use them, while the loading helpers return a value and use EXPECT.
class QueuedLoad : public ::testing::Test {
public:
    // Writes the objects with `make`, closes the database, opens it again. With `older`,
    // the database is an XML file whose text `older` turns into an older format first.
    template <class Make>
    void store(Make make, const std::function<std::string(std::string)>& older = {})
    {
        // A rewrite by `older` needs readable text, so only that form is stored as XML; every
        // other case goes through the z2 file.
        const std::string path = folder.file(older ? "queued.zml2" : "queued.z2");
        uri = "file://" + path;
        {
            // The inner scope ends the writing session before the file is read as text or opened
            // again.
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            make(database.get());
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        if (older) {
            std::stringstream text;
            // The whole text is in memory and the input stream, a temporary, is closed at the end
            // of this statement. Only then may the next one open the same path for writing, which
            // empties the file.
            text << std::ifstream(path).rdbuf();
            std::ofstream(path) << older(text.str());
        }
        // Opened read-only and kept in the fixture, because loads go on using the database after
        // store has returned.
        reopened = ZStore::CDatabase(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(reopened);
    }

    // The reopened database's names.
    Ptr<ZStore::Index> names()
    {
        Ptr<ZStore::Index> index;
        EXPECT_EQ(reopened->getNameIndex(index.put()), ZUtils::kSuccess);
        return index;
    }

    // The object bound to the name, loaded at once.
    template <class T>
    Ptr<T> loadNow(const char* name)
    {
        Ptr<T> object;
        // The interface id and the holder both come from T, so the untyped pointer written through
        // putVoid has the type the holder expects.
        EXPECT_EQ(names()->getObject(name, T::kIID, object.putVoid()), ZUtils::kSuccess) << name;
        return object;
    }

    // The object bound to the name, loaded by its loader on the background work queue.
    template <class T>
    Ptr<T> loadQueued(const char* name)
    {
        // The tests call this before any loadNow on the same database, so that nothing they ask
        // for has been loaded ahead of the queue.
        Ptr<T> object;
        Ptr<ZUtils::WorkItem> loader;
        EXPECT_EQ(names()->getObjectLater(name, T::kIID, object.putVoid(), loader.put()), ZUtils::kSuccess);
        EXPECT_TRUE(loader);
        // Without a loader there is nothing to submit. The test is already marked as failed, and
        // the holder goes back as it is.
        if (!loader)
            return object;
        ZUtils::CBackgroundWorkQueue queue;
        Ptr<ZUtils::WorkHandle> handle;
        // Any non-negative result counts as submitted, while the wait below must give exactly
        // kSuccess.
        EXPECT_GE(queue->submit(loader.get(), nullptr, handle.put(), nullptr), 0);
        // The wait comes before the return, so a caller never sees an object whose loader is still
        // queued or running.
        EXPECT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
        return object;
    }

    // Members are destroyed in reverse order, so `reopened` lets go of its database before the
    // folder's destructor runs.
    ZTest::TempFolder folder;
    std::string uri;
    Ptr<ZStore::Database> reopened;
};

TEST_F(QueuedLoad, AContainerKeepsItsChildrenInOrder)
{
    store([&](ZStore::Database* database) {
        auto group = createStored<ZScene::Container>(database, "group", SceneTest::kStoredGroupClass);
        // Each child is stored under its own name as well as added to the group, which lets the
        // test load it separately and compare.
        for (const char* name : {"first", "second"})
            ASSERT_EQ(group->addNode(createStored<ZScene::Node>(database, name, SceneTest::kPlacedClass).get()),
                      ZUtils::kSuccess);
    });
    auto group = loadQueued<ZScene::Container>("group");
    ASSERT_TRUE(group);
    Ptr<ZUtils::UnknownCollector> children;
    ASSERT_EQ(group->getNodes(children.put()), ZUtils::kSuccess);
    // Loaded after the group, these must be the very instances the group already holds, not second
    // copies. The raw pointers serve only for the comparison and own nothing.
    const std::vector<ZUtils::Unknown*> expected = {loadNow<ZScene::Node>("first").get(),
                                                    loadNow<ZScene::Node>("second").get()};
    std::vector<ZUtils::Unknown*> found;
    for (ZUtils::Unknown* item : SceneTest::collected(children.get())) {
        Ptr<ZScene::Node> child;
        // The collector hands out plain Unknown pointers. Querying each for Node gives the same
        // interface the expected list was built from, so equal objects compare equal as pointers.
        child.query(item);
        Ptr<ZScene::Container> container;
        ASSERT_EQ(child->getContainer(container.put()), ZUtils::kSuccess);
        // The link back has to be restored too: a child delivered late must name this group as its
        // container, not merely appear in the group's list.
        EXPECT_EQ(container.get(), group.get());
        found.push_back(child.get());
    }
    // Comparing the whole vectors checks the count and the order together: "second" before "first"
    // fails even though both children are there.
    EXPECT_EQ(found, expected);
}

TEST_F(QueuedLoad, ACameraLayerKeepsItsCamera)
{
    store([&](ZStore::Database* database) {
        auto view = createStored<ZScene::CameraLayer>(database, "view", ZScene::CCameraLayer::kCLSID);
        ASSERT_EQ(view->setCamera(createStored<ZScene::Camera>(database, "camera", ZScene::CCamera::kCLSID).get()),
                  ZUtils::kSuccess);
    });
    auto view = loadQueued<ZScene::CameraLayer>("view");
    ASSERT_TRUE(view);
    Ptr<ZScene::Camera> camera;
    // getCamera returns its pointer instead of filling a holder, so the result goes in through
    // attach rather than put.
    camera.attach(view->getCamera());
    // Checked on its own because the identity check below would also pass with two null pointers.
    EXPECT_TRUE(camera);
    EXPECT_EQ(camera.get(), loadNow<ZScene::Camera>("camera").get());
}

// A null device that counts the vertex arrays made on it.
class CountingDevice final : public ZDraw::ForwardingRenderer<ZDraw::Renderer> {
public:
    ZUtils::Result createVertexArray(uint32_t usage, ZDraw::VertexArray** array) override
    {
        // Counted before forwarding, so a creation that fails counts as well.
        ++vertexArrays;
        return ForwardingRenderer::createVertexArray(usage, array);
    }
    int vertexArrays = 0;
};

// Mesh data loaded in the background builds its device resources for the Screen's
// draw device at once.
TEST_F(QueuedLoad, MeshDataLoadedInTheBackgroundIsReadyOnTheScreensDevice)
{
    store([&](ZStore::Database* database) {
        auto mesh = createStored<ZScene::IndexedMeshData>(database, "mesh", ZScene::CMeshData::kCLSID);
        // Position is the only field, so it is also the only one the vertices below have to set.
        mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        // The bits of i give the corners: 0 is (0, 0, 0), 1 is (1, 0, 0) and 2 is (0, 1, 0), a
        // triangle with some area.
        for (uint32_t i = 0; i < 3; ++i)
            mesh->setVertexField(i, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(float(i & 1), float(i >> 1), 0));
        mesh->addTriangle(0, 1, 2);
    });
    auto device = ZUtils::make<CountingDevice>();
    auto screen = ZTest::create<ZScene::Screen>(ZScene::CScreen::kCLSID);
    // The screen begins before the mesh is loaded, so its draw device is already there when the
    // background load finishes.
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    auto mesh = loadQueued<ZScene::MeshData>("mesh");
    ASSERT_TRUE(mesh);
    // No frame has run and nothing was drawn, so the one array can only come from the load itself.
    EXPECT_EQ(device->vertexArrays, 1);
    screen->end();
    // The mesh owns resources made on the device, so it is released before the device shuts down.
    mesh = nullptr;
    device->shutdown();
}

// The Screen loads a render node that is not in memory through the work queue: the
// loader slice is raised while it loads and put back once the load is done, and the
// scene context then holds the loaded node.
TEST_F(QueuedLoad, TheScreenLoadsTheRenderNodeThroughTheWorkQueue)
{
    store([&](ZStore::Database* database) {
        auto context = createStored<ZScene::SceneContext>(database, "context", ZScene::CSceneContext::kCLSID);
        auto scene = createStored<ZScene::Node>(database, "scene", SceneTest::kStoredGroupClass);
        ASSERT_EQ(context->setRenderNode(scene.get()), ZUtils::kSuccess);
    });
    // Only the context is loaded here. Its render node stays in the database, which the raised
    // slice after begin confirms.
    auto context = loadNow<ZScene::SceneContext>("context");
    ASSERT_TRUE(context);
    ZUtils::Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    auto screen = ZUtils::make<ZScene::ScreenImpl>();
    ASSERT_EQ(screen->setSceneContext(context.get()), ZUtils::kSuccess);
    // This object must reach the same queue the screen submits to: raising the priority through it
    // is what holds the screen's load back.
    ZUtils::CBackgroundWorkQueue queue;
    // While the queue's priority is raised, submissions return at once: the load waits.
    queue->raisePriority();
    // The load is submitted here and kept waiting, so the next check sees the raised slice every
    // time instead of racing the loader.
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(screen->getLoaderSlice(), 0.013f) << "raised while the render node loads";
    // Has to come before the polling; otherwise the load would go on waiting and the poll would
    // run out of time.
    queue->restorePriority();
    ASSERT_TRUE(ZTest::pollUntil(
        [&] {
            // Each attempt runs a frame before reading the slice, so the screen gets the chance to
            // notice that its load is done. The limit of 0.01 lies between the raised 0.013 and
            // the normal 0.002, which leaves the exact value to the check after the loop.
            screen->frame();
            return screen->getLoaderSlice() < 0.01f;
        },
        5.0));
    EXPECT_FLOAT_EQ(screen->getLoaderSlice(), 0.002f);
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZUtils::WorkItem> loader;
    ASSERT_EQ(context->getRenderNodeAsync(node.put(), loader.put()), ZUtils::kSuccess);
    // No loader means nothing is left to load: the node came straight from the context.
    EXPECT_FALSE(loader);
    ZUtils::Ptr<ZUtils::Unknown> loaded, expected;
    // Both sides are queried for Unknown, so the comparison is by object identity and does not
    // depend on which interface each pointer came from.
    loaded.query(node.get());
    expected.query(loadNow<ZScene::Node>("scene").get());
    EXPECT_EQ(loaded.get(), expected.get());
    screen->end();
    device->shutdown();
}

// Objects that refer to objects stored on their own: each holder, named "holder" and
// loaded through the queue, refers to the stored objects once loaded.
struct StoredReferrer {
    // Also the last part of the test's name, so it must be unique among the cases and contain only
    // letters, digits and underscores.
    const char* what;
    // The names of the stored objects, in the order the holder hands them out.
    std::vector<const char*> stored;
    // Stores "holder", referring to the stored objects.
    std::function<void(ZStore::Database*)> make;
    // The objects "holder" refers to, in order.
    std::function<std::vector<ZUtils::Unknown*>(ZUtils::Unknown* holder)> referred;
    // When set, the text of the XML database in an older format the holder still reads.
    std::function<std::string(std::string)> older = {};
};

// GoogleTest finds this through the parameter's namespace and prints the case's name in failures;
// without it, it would dump the bytes of the struct.
void PrintTo(const StoredReferrer& referrer, std::ostream* out)
{
    *out << referrer.what;
}

// QueuedLoad brings the test fixture and WithParamInterface adds GetParam, which together are what
// TEST_P needs.
class QueuedReferrers : public QueuedLoad, public ::testing::WithParamInterface<StoredReferrer> {};

TEST_P(QueuedReferrers, ReferToTheStoredObjectsOnceLoaded)
{
    // An empty `older` selects the z2 file, so only cases that set it go through the XML text.
    store(GetParam().make, GetParam().older);
    // Asked for as Unknown because the holder's class differs from case to case; each case's
    // `referred` queries the interface it needs.
    auto holder = loadQueued<ZUtils::Unknown>("holder");
    ASSERT_TRUE(holder);
    std::vector<ZUtils::Unknown*> expected;
    for (const char* name : GetParam().stored)
        expected.push_back(loadNow<ZUtils::Unknown>(name).get());
    // Compared by identity: the holder hands the objects out by their interfaces.
    std::vector<ZUtils::Unknown*> found;
    // A reference that was lost shows up as a missing or null entry, so the vector comparison
    // catches it along with a wrong order.
    for (ZUtils::Unknown* object : GetParam().referred(holder.get())) {
        Ptr<ZUtils::Unknown> identity;
        identity.query(object);
        found.push_back(identity.get());
    }
    EXPECT_EQ(found, expected);
}

// The returned holder keeps the interface alive to the end of the full expression, so a call can
// be chained directly onto the result.
template <class T>
Ptr<T> queriedAs(ZUtils::Unknown* object)
{
    Ptr<T> typed;
    EXPECT_EQ(typed.query(object), ZUtils::kSuccess);
    return typed;
}

// Serves as the target name in ZoneBindingProviders and as the first id in ZoneKeyedAttributes,
// where the second id is one higher, 0x7002.
constexpr uint32_t kBoundName = 0x7001;

// Stores the bindings "first" and "second" in `mapping`, of the space key and the key
// after it.
void bindTwoKeys(ZStore::Database* database, ZInput::InputMapping* mapping)
{
    // "first" gets KeySPACE and "second" KeySPACE + 1, the same two symbols the cases ask for
    // after loading.
    uint32_t symbol = ZInput::KeySPACE;
    for (const char* name : {"first", "second"}) {
        auto binding = createStored<ZInput::BindAttribute>(database, name, ZInput::kBindValueClass);
        // Id and slot are set before the binding is added; the cases later look it up by exactly
        // this pair.
        binding->setId(symbol++);
        binding->setSlot(0);
        ASSERT_EQ(mapping->addAttribute(binding.get()), ZUtils::kSuccess);
    }
}

// The attributes `provider` answers for `names`, in slot 0.
std::vector<ZUtils::Unknown*> attributesNamed(ZShell::AttributeProvider* provider,
                                              std::initializer_list<uint32_t> names)
{
    std::vector<ZUtils::Unknown*> attributes;
    for (uint32_t name : names) {
        Ptr<ZShell::Attribute> attribute;
        // The result code is not checked: a name without an attribute leaves a null entry in its
        // place, which keeps the later entries in position and fails the comparison. The entries
        // own nothing, so the provider must outlive their use.
        provider->getAttribute(name, 0, attribute.put());
        attributes.push_back(attribute.get());
    }
    return attributes;
}

// The fields of a case stand in the order what, stored, make, referred, older. The names in
// `stored` must follow the order in which `referred` lists the objects, because the test compares
// position by position.
const StoredReferrer kReferrers[] = {
    {"MeshMeshDatas",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto mesh = createStored<ZScene::Mesh>(database, "holder", ZScene::CMesh::kCLSID);
         for (const char* name : {"first", "second"})
             mesh->addMeshData(createStored<ZScene::MeshData>(database, name, ZScene::CMeshData::kCLSID).get());
     },
     [](ZUtils::Unknown* holder) {
         Ptr<ZUtils::UnknownCollector> datas;
         EXPECT_EQ(queriedAs<ZScene::Mesh>(holder)->getMeshDatas(datas.put()), ZUtils::kSuccess);
         // A missing collector becomes an empty list, so the case fails in the comparison instead
         // of dereferencing null.
         return datas ? SceneTest::collected(datas.get()) : std::vector<ZUtils::Unknown*>{};
     }},
    {"ZoneBindingProviders",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto zone = createStored<ZScene::Zone>(database, "holder", ZScene::CZone::kCLSID);
         // The bindings are made on the zone itself, reached through its AttributeBinding
         // interface.
         auto binding = queriedAs<ZShell::AttributeBinding>(zone.get());
         uint32_t slot = 0;
         for (const char* name : {"first", "second"}) {
             auto provider = createStored<ZShell::AttributeProvider>(database, name, ZScene::CTransform::kCLSID);
             // Both providers feed the same target name, "first" in slot 0 and "second" in slot 1,
             // so the slot is all that tells the two targets apart.
             ASSERT_EQ(binding->bind(provider.get(), ZScene::kAttrPosition, 0, kBoundName, slot++), ZUtils::kSuccess);
         }
     },
     [](ZUtils::Unknown* holder) {
         auto binding = queriedAs<ZShell::AttributeBinding>(holder);
         std::vector<ZUtils::Unknown*> providers;
         for (uint32_t i = 0; i < binding->bindingCount(); ++i) {
             Ptr<ZShell::AttributeProvider> provider;
             uint32_t fromName = 0, fromSlot = 0, toName = 0, toSlot = 0;
             // The names and slots are read only because the call reports them; the case compares
             // the providers alone.
             binding->getBinding(i, provider.put(), &fromName, &fromSlot, &toName, &toSlot);
             providers.push_back(provider.get());
         }
         return providers;
     }},
    {"ZonePropagateList",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto zone = createStored<ZScene::Zone>(database, "holder", ZScene::CZone::kCLSID);
         for (const char* name : {"first", "second"}) {
             auto inner = createStored<ZScene::Node>(database, name, ZScene::CZone::kCLSID);
             ASSERT_EQ(zone->addNode(inner.get()), ZUtils::kSuccess);
             // The inner zone is both a child and a listener. The child list lets the loaded
             // zone's nodes be found again, and the listener list is what this case is about.
             ASSERT_EQ(zone->addListener(inner.get()), ZUtils::kSuccess);
         }
     },
     [](ZUtils::Unknown* holder) {
         // The children the zone answers as listed already.
         auto zone = queriedAs<ZScene::Zone>(holder);
         // Adding serves as the probe: a child already listed is answered with 0x80000003 and
         // collected. One the load left out gets another answer, is skipped and so fails the
         // comparison.
         Ptr<ZUtils::UnknownCollector> children;
         EXPECT_EQ(zone->getNodes(children.put()), ZUtils::kSuccess);
         std::vector<ZUtils::Unknown*> listed;
         ZTest::LogRecorder quiet;
         for (ZUtils::Unknown* child : SceneTest::collected(children.get()))
             if (zone->addListener(queriedAs<ZScene::Node>(child).get()) == ZUtils::resultCode(0x80000003))
                 listed.push_back(child);
         return listed;
     }},
    {"RenderStatesBlocks",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto states = createStored<ZScene::RenderStates>(database, "holder", ZScene::CRenderStates::kCLSID);
         // The two blocks have the same type but different roles, so a block delivered into the
         // wrong holder shows up as a swapped pair.
         states->setSetBlock(createStored<ZRender::StateBlock>(database, "first", ZRender::CStateBlock::kCLSID).get());
         states->setOverrideBlock(
             createStored<ZRender::StateBlock>(database, "second", ZRender::CStateBlock::kCLSID).get());
     },
     [](ZUtils::Unknown* holder) {
         auto states = queriedAs<ZScene::RenderStates>(holder);
         // `override` is special only after a member function's declarator, so it is an ordinary
         // variable name here.
         Ptr<ZRender::StateBlock> set, override;
         states->getSetBlock(set.put());
         states->getOverrideBlock(override.put());
         return std::vector<ZUtils::Unknown*>{set.get(), override.get()};
     }},
    {"SoundAutoRemove",
     {"first"},
     [](ZStore::Database* database) {
         auto sound = createStored<ZScene::Sound>(database, "holder", ZScene::CSound::kCLSID);
         sound->setAutoRemove(createStored<ZScene::Node>(database, "first", SceneTest::kPlacedClass).get());
     },
     [](ZUtils::Unknown* holder) {
         Ptr<ZScene::Node> node;
         queriedAs<ZScene::Sound>(holder)->getAutoRemove(node.put());
         // The vector has one entry even when no node came back, and a null entry does not match
         // the stored object.
         return std::vector<ZUtils::Unknown*>{node.get()};
     }},
    {"Sound2DSample",
     {"first"},
     [](ZStore::Database* database) {
         auto sound = createStored<ZScene::Sound2D>(database, "holder", ZScene::CSound2D::kCLSID);
         // The sound takes its sample as a MediaObject, so the clip is stored and compared through
         // that interface.
         sound->setSample(createStored<ZIO::MediaObject>(database, "first", ZStore::CClip::kCLSID).get());
     },
     [](ZUtils::Unknown* holder) {
         Ptr<ZIO::MediaObject> sample;
         queriedAs<ZScene::Sound2D>(holder)->getSample(sample.put());
         return std::vector<ZUtils::Unknown*>{sample.get()};
     }},
    {"ZoneKeyedAttributes",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto zone = createStored<ZScene::Zone>(database, "holder", ZScene::CZone::kCLSID);
         uint32_t key = kBoundName;
         for (const char* name : {"first", "second"}) {
             auto attribute = createStored<ZShell::Attribute>(database, name, ZShell::CAttribute::kCLSID);
             // The id has to be set before the attribute is added, since the holder is later asked
             // for it by that id: 0x7001 for "first" and 0x7002 for "second".
             ASSERT_EQ(attribute->setId(key++), ZUtils::kSuccess);
             ASSERT_EQ(zone->addKeyedEntry(attribute.get()), ZUtils::kSuccess);
         }
     },
     [](ZUtils::Unknown* holder) {
         return attributesNamed(queriedAs<ZShell::AttributeProvider>(holder).get(), {kBoundName, kBoundName + 1});
     }},
    {"InputMappingAttributes",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto mapping = createStored<ZInput::InputMapping>(database, "holder", ZInput::CInputMapping::kCLSID);
         bindTwoKeys(database, mapping.get());
     },
     [](ZUtils::Unknown* holder) {
         // The mapping answers its attributes as an AttributeProvider, so the lookup is shared
         // with the zone case.
         return attributesNamed(queriedAs<ZInput::InputMapping>(holder).get(),
                                {ZInput::KeySPACE, ZInput::KeySPACE + 1});
     }},
    {"InputHolderButtons",
     {"first", "second"},
     [](ZStore::Database* database) {
         auto holder = createStored<ZScene::InputHolder>(database, "holder", ZScene::CInputHolder::kCLSID);
         // The mapping is stored on its own too, so the chain has two steps: the holder refers to
         // the mapping and the mapping to the two bindings. Only the bindings are listed as
         // expected, yet they cannot be found unless the mapping arrived.
         auto mapping = createStored<ZInput::InputMapping>(database, "mapping", ZInput::CInputMapping::kCLSID);
         // A failed ASSERT inside bindTwoKeys returns only from that function; this wrapper ends
         // the lambda as well.
         ASSERT_NO_FATAL_FAILURE(bindTwoKeys(database, mapping.get()));
         ASSERT_EQ(holder->setInputMap(mapping.get()), ZUtils::kSuccess);
         for (uint32_t button : {ZInput::KeySPACE, ZInput::KeySPACE + 1})
             ASSERT_EQ(holder->addButton(button), ZUtils::kSuccess);
     },
     [](ZUtils::Unknown* holder) {
         // The buttons are known by their symbols: each names the attribute of the map.
         auto inputs = queriedAs<ZScene::InputHolder>(holder);
         Ptr<ZInput::InputMapping> mapping;
         inputs->getInputMap(mapping.put());
         Ptr<ZUtils::SymbolIDCollector> symbols;
         EXPECT_EQ(inputs->getButtons(symbols.put()), ZUtils::kSuccess);
         std::vector<ZUtils::Unknown*> buttons;
         symbols->reset();
         // Without a mapping the list stays empty and the case fails in the comparison.
         if (mapping)
             ZUtils::forEachItem(symbols.get(), [&](uint32_t symbol) {
                 Ptr<ZShell::Attribute> attribute;
                 // A button is only a number, so it is turned back into an object by asking the
                 // loaded mapping for that symbol in slot 0.
                 mapping->getAttribute(symbol, 0, attribute.put());
                 buttons.push_back(attribute.get());
             });
         return buttons;
     }},
    {"SceneContextProfileOfVersion2",
     {"profile"},
     [](ZStore::Database* database) {
         auto context = createStored<ZScene::SceneContext>(database, "holder", ZScene::CSceneContext::kCLSID);
         context->setProfile(
             createStored<ZRender::ShaderProfile>(database, "profile", ZRender::CShaderProfile::kCLSID).get());
     },
     [](ZUtils::Unknown* holder) {
         Ptr<ZRender::ShaderProfile> profile;
         queriedAs<ZScene::SceneContext>(holder)->getProfile(profile.put());
         return std::vector<ZUtils::Unknown*>{profile.get()};
     },
     // Version 2 stored the profile as an object field, without the weak reference.
     [](std::string text) {
         // The two attributes may be written in either order, so there is one replacement for
         // each. Both require the context's class name, which leaves the version of other classes
         // alone.
         text = std::regex_replace(text, std::regex(R"((className="ZScene::CSceneContext") version="3")"),
                                   R"($1 version="2")");
         text = std::regex_replace(text, std::regex(R"(version="3"( className="ZScene::CSceneContext"))"),
                                   R"(version="2"$1)");
         // The two adjacent literals form one pattern: a weak reference of kind 1 followed
         // directly by an empty object reference of kind 0. With the id 12, the pair becomes a
         // single object reference of kind 2 that holds 12. The pattern must follow the written
         // text exactly, because regex_replace returns text without a match unchanged.
         return std::regex_replace(
             text,
             std::regex(
                 R"(<weak-reference><uint8 name="kind">1</uint8><oid name="profile">(\d+)</oid></weak-reference>)"
                 R"(<object-reference><uint8 name="kind">0</uint8></object-reference>)"),
             R"(<object-reference><uint8 name="kind">2</uint8><oid name="profile">$1</oid></object-reference>)");
     }},
};

// The last argument names each case, as in
// Readers/QueuedReferrers.ReferToTheStoredObjectsOnceLoaded/MeshMeshDatas, so a single one can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Readers, QueuedReferrers, ::testing::ValuesIn(kReferrers),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
