// The editor object family of an engine type on the recording host: the camera's
// handler and descriptions found under their ids, a description forwarding every hook
// to the handler of its described id (that id first), a handler answering only for
// the ids it edits, what a description answers while no handler serves its id, and
// the handler base's ids, items and columns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ValueVariants.h"
#include "zsscene/CameraEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// The lamp is made up for these tests. Its interface and class ids are answered by a handler that
// a test installs itself, so a test can also leave it out and see what descriptions do alone.
const ZUtils::UUID kLampInterface = ZUtils::UUID::literal("{6A1F3E70-2B44-4C8D-9E11-0C7A5D3B8F01}");
const ZUtils::UUID kRecordedLampClass = ZUtils::UUID::literal("{6A1F3E70-2B44-4C8D-9E11-0C7A5D3B8F02}");
const ZUtils::UUID kOpenVerb = ZUtils::UUID::literal("{6A1F3E70-2B44-4C8D-9E11-0C7A5D3B8F03}");

// Turns an id into a readable word for the call log. A description that passed on something other
// than its described id would show up as "other" in the failure text.
std::string idText(const ZUtils::UUID& id)
{
    return id == kLampInterface ? "interface" : id == kRecordedLampClass ? "class" : "other";
}

// A handler that records each hook it is given with the id passed first.
class RecordingHandler final : public ZStudio::SceneHandlerBase<> {
public:
    // Both ids go to one handler, which lets a single log collect the calls of the class and the
    // interface description. The null argument leaves the handler without an icon, and the icon
    // test relies on that.
    RecordingHandler()
    {
        describe("Lamp", "A light that can be switched", nullptr, {kLampInterface, kRecordedLampClass});
    }
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        // Hooks answer with distinct numbers, 11 to 17, that are not ordinary results. Getting 11
        // back proves that this hook's own result was returned, not a fixed success or the result
        // of another hook.
        return record("createControls", id, 11);
    }
    ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return record("createConstraints", id, 12);
    }
    ZUtils::Result handleObject(const ZUtils::UUID& id, ZUtils::Unknown*) override
    {
        return record("handleObject", id, 13);
    }
    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown*, ZUtils::Unknown*,
                                        ZUtils::Unknown** out) override
    {
        *out = nullptr;
        // The log entry and the number are the same whether or not the caller uses the output,
        // which has already been set to null.
        return record("getReferencedObjects", id, 14);
    }
    ZUtils::Result createContext(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return record("createContext", id, 15);
    }
    ZUtils::Result addContextCommands(const ZUtils::UUID& id, ZUtils::Unknown*, ZStudio::ContextMenu* menu) override
    {
        // Adds a real item besides recording the call, so that the menu test can see where the
        // handler's entries end up relative to those of the description.
        Ptr<StudioHost::CommandItem> item = ZUtils::make<StudioHost::CommandItem>();
        item->text = "Switch";
        menu->addItem(item.get(), 1, 0);
        return record("addContextCommands", id, 16);
    }
    ZUtils::Result activateObject(const ZUtils::UUID& id, ZUtils::Unknown*, const ZUtils::UUID& verb,
                                  ZUtils::Unknown*) override
    {
        // The verb is worked into the recorded name. The log reads "activateObject open class"
        // when kOpenVerb arrived unchanged and lacks "open" when another verb did.
        return record(verb == kOpenVerb ? "activateObject open" : "activateObject", id, 17);
    }

    // Entries are in the order of arrival, and tests compare the complete list, so an extra or
    // repeated call is noticed as well as a missing one.
    std::vector<std::string> calls;

private:
    // Shared by the hooks: joins the name and the word for the id, for example "createControls
    // class", then returns the given result untouched so that a hook can end with this call.
    ZUtils::Result record(const char* hook, const ZUtils::UUID& id, ZUtils::Result result)
    {
        calls.push_back(std::string(hook) + " " + idText(id));
        return result;
    }
};

// A class description that knows no more than its described id, through which it has to find its
// handler. The using declaration makes setName callable from the tests, which give the description
// a name of its own.
class LampSceneClassDescBase final : public ZStudio::SceneClassDescBase {
public:
    LampSceneClassDescBase() { setClassId(kRecordedLampClass); }
    using ClassDescBase::setName;
};

// The counterpart for the interface id. It sets no texts, so what it answers comes from the
// handler.
class LampSceneInterfaceDescBase final : public ZStudio::SceneInterfaceDescBase {
public:
    LampSceneInterfaceDescBase() { setId(kLampInterface); }
};

class SceneFamily : public RecordingHostTest {
protected:
    // Makes the host hand out the recording handler for both of its ids.
    Ptr<RecordingHandler> installHandler()
    {
        // One object is stored under both ids, so the two kinds of description reach the same call
        // log. It is returned for tests that read the log; the host's table keeps it alive for
        // those that ignore it.
        Ptr<RecordingHandler> handler = ZUtils::make<RecordingHandler>();
        for (const ZUtils::UUID& id : handler->handledIds())
            StudioHost::state().idPlugins[id] =
                Ptr<ZUtils::Unknown>(static_cast<ZStudio::SceneHandler*>(handler.get()));
        return handler;
    }
};

TEST_F(SceneFamily, EveryHookReachesTheHandlerWithTheDescribedIdFirst)
{
    Ptr<RecordingHandler> handler = installHandler();
    Ptr<LampSceneClassDescBase> classDesc = ZUtils::make<LampSceneClassDescBase>();
    Ptr<LampSceneInterfaceDescBase> interfaceDesc = ZUtils::make<LampSceneInterfaceDescBase>();
    // The calls go through the public interfaces, the way a host would make them, not through the
    // concrete classes.
    ZStudio::ClassDesc* described = classDesc.get();
    ZStudio::InterfaceDesc* part = interfaceDesc.get();
    Ptr<ZUtils::Unknown> context;
    Ptr<ZUtils::Unknown> referenced;
    Ptr<StudioHost::ContextMenu> menu = ZUtils::make<StudioHost::ContextMenu>();

    // Null arguments suffice for most of these calls because the recording handler looks at the id
    // and the verb and does not touch the objects. The menu is the exception, as the handler adds
    // an item to it.
    EXPECT_EQ(described->createControls(nullptr, nullptr), 11);
    EXPECT_EQ(described->createConstraints(nullptr, nullptr), 12);
    EXPECT_EQ(described->handleObject(nullptr), 13);
    EXPECT_EQ(described->getReferencedObjects(nullptr, nullptr, nullptr, referenced.put()), 14);
    EXPECT_EQ(described->createContext(nullptr, context.put()), 15);
    // The class description puts entries of its own into the menu first, and the result is still
    // the handler's 16.
    EXPECT_EQ(described->addContextCommands(described, menu.get()), 16);
    EXPECT_EQ(described->activateObject(nullptr, kOpenVerb, nullptr), 17);
    EXPECT_EQ(part->createControls(nullptr, nullptr), 11);
    EXPECT_EQ(part->createConstraints(nullptr, nullptr), 12);
    EXPECT_EQ(part->handleObject(nullptr), 13);
    EXPECT_EQ(part->getReferencedObjects(nullptr, nullptr, nullptr, referenced.put()), 14);
    EXPECT_EQ(part->createContext(nullptr, context.put()), 15);
    EXPECT_EQ(part->addContextCommands(part, menu.get()), 16);

    const std::vector<std::string> expected{"createControls class",
                                            "createConstraints class",
                                            "handleObject class",
                                            "getReferencedObjects class",
                                            "createContext class",
                                            "addContextCommands class",
                                            "activateObject open class",
                                            "createControls interface",
                                            "createConstraints interface",
                                            "handleObject interface",
                                            "getReferencedObjects interface",
                                            "createContext interface",
                                            "addContextCommands interface"};
    // Thirteen calls are expected, seven through the class description and six through the
    // interface description, with the id word changing at the eighth.
    EXPECT_EQ(handler->calls, expected);
    // The handler is looked up once and kept.
    EXPECT_EQ(StudioHost::state().pluginLookups, 2u);
}

TEST_F(SceneFamily, TextsAndIconComeFromTheHandlerUnlessTheDescriptionHasItsOwn)
{
    installHandler();
    Ptr<LampSceneClassDescBase> classDesc = ZUtils::make<LampSceneClassDescBase>();
    Ptr<LampSceneInterfaceDescBase> interfaceDesc = ZUtils::make<LampSceneInterfaceDescBase>();
    EXPECT_STREQ(classDesc->getName(), "Lamp");
    EXPECT_STREQ(interfaceDesc->getDescription(), "A light that can be switched");
    Ptr<ZUtils::Unknown> icon;
    // The handler has no icon: its failure is the answer.
    EXPECT_EQ(classDesc->getIcon(icon.put()), ZUtils::kFailure);
    EXPECT_FALSE(icon);

    // From here the description's own name wins over the handler's. The description text was not
    // set and still comes from the handler, so the fallback is decided for each text separately.
    classDesc->setName("Desk lamp");
    EXPECT_STREQ(classDesc->getName(), "Desk lamp");
    EXPECT_STREQ(classDesc->getDescription(), "A light that can be switched");
}

// No handler is installed at first, so the lookup finds nothing. The same description object is
// used before and after installing one, which shows that a failed lookup is not remembered.
TEST_F(SceneFamily, WithoutAHandlerTheDescriptionAnswersItsDefaultsAndAsksAgainLater)
{
    Ptr<LampSceneClassDescBase> classDesc = ZUtils::make<LampSceneClassDescBase>();
    ZStudio::ClassDesc* described = classDesc.get();
    Ptr<ZUtils::Unknown> context;
    Ptr<ZUtils::Unknown> icon;
    EXPECT_EQ(described->getName(), nullptr);
    EXPECT_EQ(described->getDescription(), nullptr);
    // Success with no icon, in contrast to the failure that a handler without an icon passes on.
    // Callers have to check the pointer and not just the result.
    EXPECT_EQ(described->getIcon(icon.put()), ZUtils::kSuccess);
    // Creating a context fails, since there is nothing to return, whereas createControls and
    // activateObject below succeed by doing nothing.
    EXPECT_EQ(described->createContext(nullptr, context.put()), ZUtils::kFailure);
    EXPECT_FALSE(described->isVisible());
    EXPECT_EQ(described->createControls(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(described->activateObject(nullptr, kOpenVerb, nullptr), ZUtils::kSuccess);
    // The entry holds no object. The name column can still be answered from the entry itself, and
    // a column that is not known gives null.
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(nullptr);
    entry->name = "desk";
    EXPECT_STREQ(described->getColumnText(entry.get(), "name"), "desk");
    EXPECT_EQ(described->getColumnText(entry.get(), "colour"), nullptr);
    // The lookups so far are remembered rather than compared with a fixed number, because the
    // count depends on how many of the calls above asked the host.
    const uint32_t asked = StudioHost::state().pluginLookups;

    installHandler();
    EXPECT_STREQ(described->getName(), "Lamp");
    EXPECT_TRUE(described->isVisible());
    // Two calls after the installation but one more lookup: getName found the handler and kept it,
    // and isVisible used the kept one.
    EXPECT_EQ(StudioHost::state().pluginLookups, asked + 1);
}

// The order is visible to the user, so the complete list of texts is compared. The separator
// appears as "-", and "Switch", which the handler adds, has to come last.
TEST_F(SceneFamily, TheClassDescriptionAddsTheBaseEntriesBeforeTheHandlers)
{
    installHandler();
    Ptr<LampSceneClassDescBase> classDesc = ZUtils::make<LampSceneClassDescBase>();
    classDesc->setName("Lamp");
    Ptr<StudioHost::ContextMenu> menu = ZUtils::make<StudioHost::ContextMenu>();
    classDesc->addContextCommands(nullptr, menu.get());
    const std::vector<std::string> expected{"-", "Create Lamp", "interface commands", "Switch"};
    EXPECT_EQ(menu->texts(), expected);
}

TEST_F(SceneFamily, TheAttributeHookIsNotImplementedByHandlers)
{
    installHandler();
    Ptr<LampSceneClassDescBase> classDesc = ZUtils::make<LampSceneClassDescBase>();
    Ptr<ZStudio::AttrClassDesc> attributes;
    // AttrClassDesc is reached by querying the class description, so a successful query says that
    // the interface is offered, not that the request below is supported.
    ASSERT_EQ(attributes.query(static_cast<ZStudio::ClassDesc*>(classDesc.get())), ZUtils::kSuccess);
    uint32_t attribute = 0x30010;
    Ptr<ZStudio::AttrDesc> found;
    // A handler is installed, and the answer is kNotImplemented all the same with the output left
    // null. The attribute request is not among the hooks passed on.
    EXPECT_EQ(attributes->getAttrDesc(nullptr, attribute, found.put()), ZUtils::kNotImplemented);
    EXPECT_FALSE(found);
}

TEST_F(SceneFamily, AHandlerReportsEachIdOnceAndHoldsEachItemOnce)
{
    Ptr<RecordingHandler> handler = ZUtils::make<RecordingHandler>();
    // The constructor has already given this id. Adding it again must neither create a second
    // entry nor move the first, so the list stays interface, then class.
    handler->addUUID(kLampInterface);
    ZUtils::CUUIDCollector ids;
    ASSERT_EQ(handler->registerUUIDs(ids.get()), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::itemsOf(ids.get()), (std::vector<ZUtils::UUID>{kLampInterface, kRecordedLampClass}));

    ZStudio::ScenePluginBase items;
    Ptr<StudioHost::CommandItem> item = ZUtils::make<StudioHost::CommandItem>();
    items.addItem(item.get());
    // The same object a second time. Items are told apart by identity, and the collector, not yet
    // read from, reports one remaining.
    items.addItem(item.get());
    Ptr<ZUtils::UnknownCollector> collected;
    ASSERT_EQ(items.getItems(collected.put()), ZUtils::kSuccess);
    EXPECT_EQ(collected->remaining(), 1u);
}

TEST_F(SceneFamily, HandlerColumnsAreTheSharedOnes)
{
    Ptr<RecordingHandler> handler = ZUtils::make<RecordingHandler>();
    Ptr<ZStudio::ClassDescBase> plain = ZUtils::make<ZStudio::ClassDescBase>();
    // Builds an entry that has no object and takes its columns from other places: the name and
    // number from the entry, the size from its database. Both entries share one plain class
    // description, which must outlive the lambda as it is captured by reference.
    auto entryOfSize = [&plain](const char* name, uint32_t number, uint32_t size) {
        Ptr<StudioHost::Entry> entry = StudioHost::entryOf(nullptr);
        entry->name = name;
        entry->id.number = number;
        entry->classDesc = Ptr<ZStudio::ClassDesc>(plain.get());
        entry->database =
            Ptr<ZStudio::EntryDatabase>(ZUtils::make<StudioHost::Database>("lights.z2", true, size).get());
        return entry;
    };
    Ptr<StudioHost::Entry> nine = entryOfSize("9", 12, 9);
    Ptr<StudioHost::Entry> ten = entryOfSize("10", 3, 10);
    EXPECT_STREQ(handler->getColumnText(nine.get(), "identifier"), "12");
    EXPECT_EQ(handler->getColumnText(nine.get(), "colour"), nullptr);
    // Sizes compare as numbers: 9 is less than 10, giving -1. As text the order would be reversed,
    // because "9" sorts after "1".
    EXPECT_EQ(handler->compareColumn(nine.get(), ten.get(), "size", false), -1);
    // Names compare as text, so the same two entries come out the other way round: "9" against
    // "10" is decided by the first character and gives 1.
    EXPECT_EQ(handler->compareColumn(nine.get(), ten.get(), "name", false), 1);
}

TEST_F(SceneFamily, AnIconIsRegisteredWithItsPicturesSmallFirst)
{
    Ptr<ZStudio::Icon> icon =
        ZStudio::registerStateIcon("zstudio:scene:lampSwitch", "on small", "on large", "off small", "off large");
    auto* made = dynamic_cast<StudioHost::Icon*>(icon.get());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "zstudio:scene:lampSwitch");
    // Flattens the entries into strings, so that one comparison covers the pictures, the numbers
    // stored with them and their order.
    std::vector<std::string> pictures;
    for (const Ptr<StudioHost::IconEntry>& entry : made->entries)
        pictures.push_back(entry->image->xpm + " " + std::to_string(entry->a) + std::to_string(entry->b));
    EXPECT_EQ(pictures, (std::vector<std::string>{"on small 10", "on large 11", "off small 00", "off large 01"}));
    ASSERT_EQ(StudioHost::state().registeredIcons.size(), 1u);
    // Compares pointers: the icon given back is the one the host registered, and the size check
    // above rules out a second registration.
    EXPECT_EQ(StudioHost::state().registeredIcons[0].get(), icon.get());
}

// The camera's family as the plug-in installs it.
TEST_F(SceneFamily, TheCameraHandlerBuildsThePageOnlyForTheCamerasInterface)
{
    Ptr<ZStudio::SceneHandler> handler;
    ASSERT_EQ(handler.create(ZStudio::kCameraHandlerClass), ZUtils::kSuccess);
    Ptr<ZStudio::SceneHandler> again(ZStudio::kCameraHandlerClass);
    // Asking twice for the handler's class id yields the same object, so state kept in a handler
    // is shared by whoever uses it.
    EXPECT_EQ(handler.get(), again.get());
    Ptr<ZStudio::SceneHandler> aggregated;
    // Passing an outer object asks for aggregation, which a shared handler cannot take part in.
    // The request is refused with kNoAggregation rather than answered with the existing instance.
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZStudio::kCameraHandlerClass, handler.get(), ZStudio::SceneHandler::kIID,
                                              aggregated.putVoid()),
              ZUtils::kNoAggregation);

    // The class id of a description is computed from the described id and its name. Both have to
    // match what the plug-in used when registering, or the pointers below stay null.
    const ZUtils::UUID interfaceDescClass = ZStudio::descriptionClassId(ZScene::Camera::kIID, "ZScene::Camera");
    const ZUtils::UUID classDescClass = ZStudio::descriptionClassId(ZScene::CCamera::kCLSID, "ZScene::CCamera");
    Ptr<ZStudio::InterfaceDesc> interfaceDesc(interfaceDescClass);
    Ptr<ZStudio::ClassDesc> classDesc(classDescClass);
    ASSERT_TRUE(interfaceDesc && classDesc);
    EXPECT_STREQ(interfaceDesc->getName(), "Camera");
    EXPECT_STREQ(classDesc->getDescription(), "Viewing position within the scene graph");
    Ptr<ZUtils::Unknown> icon;
    ASSERT_EQ(interfaceDesc->getIcon(icon.put()), ZUtils::kSuccess);
    auto* shown = dynamic_cast<StudioHost::Icon*>(icon.get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name, "zstudio:scene:camera");

    Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
    ASSERT_TRUE(camera);
    // Set before the page is built, so that the row can be checked to show the object's value
    // instead of a default. 2.5 is exact in binary, which permits the plain equality check further
    // down.
    camera->setFrontClip(2.5f);
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(camera.get());
    // Preset to a failure, so the success below has to come from building the page.
    ZUtils::Result built = ZUtils::kFailure;
    Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(interfaceDesc.get(), entry.get(), &built);
    ASSERT_TRUE(group);
    EXPECT_EQ(built, ZUtils::kSuccess);
    EXPECT_EQ(group->interfaceId, ZScene::Camera::kIID);
    // Counts the controls of the camera's page. A row added to or removed from the editor changes
    // this number.
    EXPECT_EQ(group->controls.size(), 6u);
    auto* page = dynamic_cast<StudioHost::GroupDesc*>(ZStudio::getDescPtr(group.get()).get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->label, "Camera");
    EXPECT_EQ(page->tip, "Camera properties");
    Ptr<ZStudio::Variant> front;
    ASSERT_EQ(group->value(0)->getValue(front.put()), ZUtils::kSuccess);
    EXPECT_EQ(StudioHost::floatOf(front.get()), 2.5f);

    // The class description passes the class id, for which the handler builds nothing.
    Ptr<StudioHost::Page> empty = ZUtils::make<StudioHost::Page>();
    // An empty page with a success result tells the host that there is nothing to show for the
    // class id, not that something went wrong. The rows come through the interface description.
    EXPECT_EQ(classDesc->createControls(static_cast<ZStudio::Entry*>(entry.get()),
                                        static_cast<ZStudio::ControlGroup*>(empty.get())),
              ZUtils::kSuccess);
    EXPECT_TRUE(empty->controls.empty());
    // An id belonging to neither the camera nor the lamp. The page from the previous call is
    // reused, and it must still be empty after the handler was asked directly.
    const ZUtils::UUID other = ZUtils::UUID::literal("{6A1F3E70-2B44-4C8D-9E11-0C7A5D3B8F04}");
    EXPECT_EQ(handler->createControls(other, static_cast<ZStudio::Entry*>(entry.get()),
                                      static_cast<ZStudio::ControlGroup*>(empty.get())),
              ZUtils::kSuccess);
    EXPECT_TRUE(empty->controls.empty());
}

} // namespace
