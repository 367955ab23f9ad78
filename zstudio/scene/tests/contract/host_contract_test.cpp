// What the editor plug-ins may count on from either host, compiled into the tests of
// the real editor host and into those of the recording test host: plug-in classes
// installed, listed by interface and revoked (zsscene's when it is unloaded), a failed
// install logged, the host's variants and value descriptions made by the framework's
// functions, and values held by an owner that refuse a variant of another kind.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "TestCommands.h"
#include "TestLamp.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptionstest/ObjectEntry.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HeldValues.h"
#include "zsframework/PluginRegistration.h"
#include "ztest/LogRecorder.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/ProxyClassFactory.h"

namespace {

constexpr const char* kLibrary = "zsscenecontract";

using TestCommands::CountingCommand;
using TestCommands::kCountingCommandClass;
using TestCommands::kNotACommandClass;
using TestCommands::NotACommand;

// The classes of the library whose own factories (not a registry's stand-by ones) the
// factory manager lists for the interface, sorted.
std::vector<ZUtils::UUID> installedOf(const ZUtils::UUID& interfaceId, const char* library)
{
    std::vector<ZUtils::UUID> found;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (ZUtils::failed(manager->enumClasses(interfaceId, classes.put())) || !classes)
        return found;
    ZUtils::forEachOffering<ZUtils::ClassFactoryExt>(classes.get(), [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::Ptr<ZUtils::ProxyClassFactory> standBy;
        ZUtils::UUID id{};
        if (ZUtils::failed(standBy.query(factory)) && std::strcmp(factory->libraryName(), library) == 0 &&
            ZUtils::succeeded(factory->getCLSID(id)))
            found.push_back(id);
    });
    std::sort(found.begin(), found.end());
    return found;
}

TEST(HostContract, PluginClassesAreListedByInterfaceAndRevokedWithTheirRegistration)
{
    {
        ZStudio::PluginSingleton<CountingCommand> command(kCountingCommandClass, "ZStudio::CountingCommand", "Count",
                                                          kLibrary);
        ZStudio::PluginNewEachTime<NotACommand> named(kNotACommandClass, "ZStudio::NotACommand", "Named", kLibrary);
        EXPECT_EQ(installedOf(ZStudio::Command::kIID, kLibrary), std::vector<ZUtils::UUID>{kCountingCommandClass});
        std::vector<ZUtils::UUID> both{kCountingCommandClass, kNotACommandClass};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(installedOf(ZStudio::Named::kIID, kLibrary), both);

        ZUtils::Ptr<ZStudio::Command> one(kCountingCommandClass);
        ZUtils::Ptr<ZStudio::Command> two(kCountingCommandClass);
        EXPECT_EQ(one.get(), two.get());
        ZUtils::Ptr<ZStudio::Named> three(kNotACommandClass);
        ZUtils::Ptr<ZStudio::Named> four(kNotACommandClass);
        EXPECT_NE(three.get(), four.get());
    }
    EXPECT_TRUE(installedOf(ZStudio::Named::kIID, kLibrary).empty());
    ZUtils::Ptr<ZStudio::Named> gone;
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    EXPECT_TRUE(ZUtils::failed(gone.create(kNotACommandClass)));
}

TEST(HostContract, AClassThatCannotBeInstalledIsLoggedAndTheFirstStays)
{
    ZStudio::PluginSingleton<CountingCommand> command(kCountingCommandClass, "ZStudio::CountingCommand", "Count",
                                                      kLibrary);
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFactoryInstalledTwice);
        ZTest::LogRecorder log;
        ZStudio::PluginSingleton<CountingCommand> twice(kCountingCommandClass, "ZStudio::CountingCommand", "Count",
                                                        kLibrary);
        EXPECT_FALSE(twice.installed());
        EXPECT_EQ(log.matching("could not be installed"),
                  "zstudio|The class ZStudio::CountingCommand of zsscenecontract could not be installed");
    }
    EXPECT_TRUE(ZUtils::Ptr<ZStudio::Command>(kCountingCommandClass));
}

// Loads zsscene in a fresh process (the test program run again for this test alone),
// checks that its classes are installed under its name by interface and that none is
// left once it is unloaded; the exit code tells which step failed. The registry that
// declares the plug-in is set aside first: its stand-by factories would otherwise
// stand for the classes whether the plug-in is loaded or not.
void loadAndUnloadScenePlugin()
{
    ZUtils::CFactoryManager manager;
    char registry[1024] = {};
    uint32_t length = sizeof registry;
    if (manager->getClassRegistry(ZStudio::kAttrDescClass, &length, registry) == ZUtils::kSuccess &&
        manager->unloadRegistry(registry) != ZUtils::kSuccess)
        std::exit(1);
    if (!installedOf(ZStudio::AttrDesc::kIID, "zsscene").empty())
        std::exit(2); // loaded before the test
    void* handle = nullptr;
    if (manager->loadLibrary("zsscene", nullptr, &handle, false, 0, 0) != ZUtils::kSuccess || !handle)
        std::exit(3);
    // The camera's, the render buffer's, the transform's and the root's, and the
    // shaders' interface description (the engine has no plain shader class).
    constexpr size_t kFirstInterfaceDescs = 5;
    constexpr size_t kFirstClassDescs = 4;
    // The node's interface description, with no class description beside it.
    constexpr size_t kNodeInterfaceDescs = 1;
    // The state block's, the raw shader's, the shader class's, the single-phase
    // class's, the shader instance's, the simple, complex and user-interface shaders',
    // the shader filter's and the shader program's (no class description of the last
    // two kinds: instance and program are interfaces only).
    constexpr size_t kShaderInterfaceDescs = 10;
    constexpr size_t kShaderClassDescs = 8;
    // The scene configuration's, the scene context's, the zone's, the sphere's, the
    // skeleton's, the skin's, the skin holder's and the render states'.
    constexpr size_t kSceneInterfaceDescs = 8;
    constexpr size_t kSceneClassDescs = 8;
    // The Cg, GLSL, HLSL and HLSL4 programs', the shader profile's, the profile
    // renderable's and the profile shader class's.
    constexpr size_t kProgramInterfaceDescs = 7;
    constexpr size_t kProgramClassDescs = 7;
    // The attribute binding's, the three input types', the script class's, the
    // reflected interface's and namespace's, the clip's, the attribute provider's
    // (interface only) and the object set's.
    constexpr size_t kShellInterfaceDescs = 10;
    constexpr size_t kShellClassDescs = 8;
    // The point and spot lights'.
    constexpr size_t kLightInterfaceDescs = 2;
    constexpr size_t kLightClassDescs = 2;
    // The ambient light's, the microphone's, the particle source's, the sound's and the
    // 2D sound's.
    constexpr size_t kAmbientAudioParticleInterfaceDescs = 5;
    constexpr size_t kAmbientAudioParticleClassDescs = 5;
    // The placeholder's, the cylinder's, the environment-map renderer's, the level's,
    // the level-of-detail holder's, the mesh's, the region's, the reflection's and the
    // render list's; the dummy has a class description only, and the render list one
    // for each of its two classes.
    constexpr size_t kGraphInterfaceDescs = 9;
    constexpr size_t kGraphClassDescs = 11;
    // The ray tester's and the container's (interface only).
    constexpr size_t kRayTesterInterfaceDescs = 2;
    constexpr size_t kRayTesterClassDescs = 1;
    // The animation editors: the animation's, the blend point's, the blend space's, the
    // animation set link's, the track set's, the playback's, the puppet's and the state
    // machine's; class descriptions of the track animation, the chain, both tweeners,
    // the blender and the blended animation, and of the blend point, blend space, set
    // link, track set, playback, puppet and machine.
    constexpr size_t kAnimationInterfaceDescs = 8;
    constexpr size_t kAnimationClassDescs = 13;
    // The scriptable object's and the script container's.
    constexpr size_t kScriptableInterfaceDescs = 1;
    constexpr size_t kScriptableClassDescs = 1;
    // The texture and render-target editors, the Wii shader descriptions and the group
    // layer: the texture's, the mip-map texture's, the render target's, the two render
    // textures', the simple render texture's and the three Wii types' interfaces; the
    // mip-map and cube textures', the three render targets', the two render textures'
    // and their level buffers', the simple render texture's, the three Wii types' and
    // the group layer's classes.
    constexpr size_t kTextureInterfaceDescs = 9;
    constexpr size_t kTextureClassDescs = 14;
    // The layer's, the camera, image, text and statistics layers', the font's and the
    // mesh data's, indexed and non-indexed mesh data's (interfaces only) and the
    // intersection mesh data's (a class description only).
    constexpr size_t kLayerMeshDataInterfaceDescs = 9;
    constexpr size_t kLayerMeshDataClassDescs = 7;
    const bool listed =
        installedOf(ZStudio::AttrDesc::kIID, "zsscene") == std::vector<ZUtils::UUID>{ZStudio::kAttrDescClass} &&
        installedOf(ZStudio::InterfaceDesc::kIID, "zsscene").size() ==
            kFirstInterfaceDescs + kNodeInterfaceDescs + kShaderInterfaceDescs + kSceneInterfaceDescs +
                kProgramInterfaceDescs + kShellInterfaceDescs + kLightInterfaceDescs +
                kAmbientAudioParticleInterfaceDescs + kGraphInterfaceDescs + kRayTesterInterfaceDescs +
                kAnimationInterfaceDescs + kScriptableInterfaceDescs + kTextureInterfaceDescs +
                kLayerMeshDataInterfaceDescs &&
        installedOf(ZStudio::ClassDesc::kIID, "zsscene").size() ==
            kFirstClassDescs + kShaderClassDescs + kSceneClassDescs + kProgramClassDescs + kShellClassDescs +
                kLightClassDescs + kAmbientAudioParticleClassDescs + kGraphClassDescs + kRayTesterClassDescs +
                kAnimationClassDescs + kScriptableClassDescs + kTextureClassDescs + kLayerMeshDataClassDescs;
    if (!listed)
        std::exit(4);
    if (manager->freeLibrary(handle) != ZUtils::kSuccess)
        std::exit(5);
    for (const ZUtils::UUID& kind : {ZStudio::AttrDesc::kIID, ZStudio::InterfaceDesc::kIID, ZStudio::ClassDesc::kIID})
        if (!installedOf(kind, "zsscene").empty())
            std::exit(6);
    std::exit(0);
}

TEST(HostContract, TheScenePluginListsItsClassesByInterfaceAndRevokesThemAtUnload)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(loadAndUnloadScenePlugin(), testing::ExitedWithCode(0), "");
}

TEST(HostContract, VariantsAndValueDescriptionsAreMadeByTheHost)
{
    bool flag = false;
    ASSERT_EQ(ZStudio::createBoolVariant(true)->getBool(&flag), ZUtils::kSuccess);
    EXPECT_TRUE(flag);
    uint32_t count = 0;
    ASSERT_EQ(ZStudio::createUIntVariant(7u)->getUInt(&count), ZUtils::kSuccess);
    EXPECT_EQ(count, 7u);
    int32_t whole = 0;
    ASSERT_EQ(ZStudio::createIntVariant(-3)->getInt(&whole), ZUtils::kSuccess);
    EXPECT_EQ(whole, -3);
    ZMath::Vec4f colour;
    ASSERT_EQ(ZStudio::createVec4fVariant(ZMath::Vec4f(1.0f, 0.5f, 0.25f, 1.0f))->getVec4(&colour), ZUtils::kSuccess);
    EXPECT_EQ(colour.y, 0.5f);

    ZUtils::Ptr<ZStudio::ValueRangeDesc> range =
        ZStudio::createRangeValueDesc("zstudio:scene:TestLevel", "Level", nullptr, nullptr, 0, 0.0f, 10.0f, 0.5f);
    ASSERT_TRUE(range);
    EXPECT_STREQ(range->getLabel(), "Level");
    ZUtils::Ptr<ZStudio::Variant> limit;
    ASSERT_EQ(range->getMaximum(limit.put()), ZUtils::kSuccess);
    float maximum = 0.0f;
    limit->getFloat(&maximum);
    EXPECT_EQ(maximum, 10.0f);

    ZUtils::Ptr<ZStudio::ValueDesc> plain =
        ZStudio::createValueDesc("zstudio:scene:TestShown", "Shown", "Tip", nullptr, 0);
    ASSERT_TRUE(plain);
    EXPECT_STREQ(plain->getLabel(), "Shown");
    ZUtils::Ptr<ZStudio::ObjectValueDesc> reference =
        ZStudio::createObjectValueDesc("zstudio:scene:TestContainer", "Container", "The node that contains this node",
                                       nullptr, ZStudio::AttrDesc::kIID, 1, 1);
    ASSERT_TRUE(reference);
    EXPECT_STREQ(reference->getLabel(), "Container");
}

TEST(HostContract, APopupMenuIsMadeByTheHostAndTakesItemsAndSeparators)
{
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    ZUtils::Ptr<ZStudio::Variant> about = ZStudio::createIntVariant(1);
    ZUtils::Ptr<ZStudio::PopupMenu> menu = ZStudio::createPopupMenu(context.get(), about.get());
    ASSERT_TRUE(menu);
    ZUtils::Ptr<ZStudio::CommandItem> item =
        ZStudio::createCommandMenuItem(kCountingCommandClass, nullptr, "Count", nullptr, nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(menu->addItem(item.get(), 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(menu->addItem(nullptr, 0, 0), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ContextMenu> asContextMenu;
    EXPECT_EQ(asContextMenu.query(menu.get()), ZUtils::kSuccess);
}

// An owner of a level in [0, 10] that an editor holds itself.
struct Gauge {
    float level = 2.0f;
    int writes = 0;
};
float levelOf(Gauge* gauge)
{
    return gauge->level;
}
ZUtils::Result setLevelOf(Gauge* gauge, float level)
{
    ++gauge->writes;
    gauge->level = std::clamp(level, 0.0f, 10.0f);
    return ZUtils::kSuccess;
}

TEST(HostContract, AnOwnersValueChangesAtOnceAndRefusesAnotherKind)
{
    Gauge gauge;
    ZUtils::Ptr<ZStudio::ValueDesc> desc =
        ZStudio::createValueDesc("zstudio:scene:TestGauge", "Gauge", nullptr, nullptr, 0);
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator())
                     ZStudio::AdaptFnValue2Impl<float, Gauge>(nullptr, &levelOf, &setLevelOf, &gauge, desc.get()));
    ZUtils::Ptr<ZStudio::ValueChanger> changer;
    ASSERT_EQ(changer.query(value.get()), ZUtils::kSuccess);

    EXPECT_EQ(changer->changeValue(ZStudio::createFloatVariant(5.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge.level, 5.0f);
    // Clamped by the owner: the read-back differs.
    EXPECT_EQ(changer->changeValue(ZStudio::createFloatVariant(20.0f).get()), ZStudio::kValueAdjusted);
    EXPECT_EQ(gauge.level, 10.0f);
    // What it holds already is not written again.
    EXPECT_EQ(value->setValue(ZStudio::createFloatVariant(10.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge.writes, 2);

    ZUtils::Ptr<ZStudio::Variant> text = ZStudio::newVariant();
    text->setText("7");
    {
        ZTest::LogRecorder log;
        EXPECT_EQ(changer->changeValue(text.get()), ZUtils::kInvalidData);
        EXPECT_NE(log.matching("Couldn't set value"), "");
    }
    EXPECT_EQ(gauge.level, 10.0f);
    EXPECT_EQ(gauge.writes, 2);

    gauge.level = 3.0f;
    ZUtils::Ptr<ZStudio::Variant> now;
    ASSERT_EQ(value->getValue(now.put()), ZUtils::kSuccess);
    float read = 0.0f;
    now->getFloat(&read);
    EXPECT_EQ(read, 3.0f);
}

// The lamp of the tests and its entry, for the bound values.
using TestLamp::boundTo;
using TestLamp::Lamp;
using TestLamp::LampEntry;
using TestLamp::LampImpl;

TEST(HostContract, BoundValuesRefuseAVariantOfAnotherKindAndWriteNothing)
{
    ZUtils::Ptr<LampEntry> entry = ZUtils::make<LampEntry>("lamp", ZUtils::make<LampImpl>());
    ZUtils::Ptr<ZStudio::ValueDesc> desc =
        ZStudio::createValueDesc("zstudio:scene:TestLamp", "Lamp", nullptr, nullptr, 0);
    struct Case {
        const char* name;
        ZUtils::Ptr<ZStudio::Value> value;
        ZUtils::Ptr<ZStudio::Variant> given;
    };
    ZUtils::Ptr<ZStudio::Variant> text = ZStudio::newVariant();
    text->setText("7");
    const Case cases[] = {
        {"text into a float",
         boundTo<ZStudio::FnValueImpl<Lamp, float>>(entry.get(), desc.get(), &Lamp::getLevel, &Lamp::setLevel), text},
        {"text into a flag",
         boundTo<ZStudio::FnValueImpl<Lamp, bool>>(entry.get(), desc.get(), &Lamp::isLit, &Lamp::setLit), text},
        {"a float into a text",
         boundTo<ZStudio::FnValueImpl<Lamp, const char*>>(entry.get(), desc.get(), &Lamp::getTitle, &Lamp::setTitle),
         ZStudio::createFloatVariant(3.0f)},
        {"text into a colour",
         boundTo<ZStudio::RefFnValueImpl<Lamp, ZMath::Vec4f>>(entry.get(), desc.get(), &Lamp::getTint, &Lamp::setTint),
         text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTest::LogRecorder log;
        EXPECT_EQ(c.value->setValue(c.given.get()), ZUtils::kInvalidData);
        EXPECT_NE(log.matching("Couldn't set value"), "");
    }
    EXPECT_EQ(entry->object->writes, 0);
    EXPECT_EQ(entry->object->level, 2.0f);
    EXPECT_FALSE(entry->object->lit);
    EXPECT_EQ(entry->object->title, "Lamp");

    // The kind the value holds is still taken.
    EXPECT_EQ(cases[0].value->setValue(ZStudio::createFloatVariant(4.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(entry->object->level, 4.0f);
}

} // namespace
