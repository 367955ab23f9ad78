// The microphone's link between its volume attribute and its volume row, and the object
// value creators' texts and failures, against the recording host: the link is made
// only when the page shows both values; a creator's text follows the first value that
// has a label; a creator of a class the host does not describe makes nothing.
#include <vector>

#include <gtest/gtest.h>

#include "zscene/Audio.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsscene/MicrophoneEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// The host's link of several values: what it was given to watch.
class Link final : public ZUtils::Implement<ZStudio::MultiValueWatcher> {
public:
    ZUtils::Result watchValue(ZStudio::Value* value) override
    {
        watched.emplace_back(value);
        return ZUtils::kSuccess;
    }
    ZUtils::Result unwatchValue(ZStudio::Value*) override { return ZUtils::kSuccess; }
    ZUtils::Result unwatchAll() override { return ZUtils::kSuccess; }
    std::vector<Ptr<ZStudio::Value>> watched;
};
const ZStudio::PluginClass<ZUtils::NonAggregatableFactoryImpl<Link>> sLinks(ZStudio::kMultiValueWatcherClass,
                                                                            "AudioLinksTest::Link", "Link",
                                                                            "zsscenetest");

class AudioLinks : public testing::Test {
protected:
    void SetUp() override
    {
        StudioHost::reset();
        microphone = Ptr<ZScene::Microphone>(ZScene::CMicrophone::kCLSID);
        ASSERT_TRUE(microphone);
        entry = StudioHost::entryOf(microphone.get());
        Ptr<ZStudio::InterfaceDesc> description(
            ZStudio::descriptionClassId(ZScene::Microphone::kIID, "ZScene::Microphone"));
        ASSERT_TRUE(description);
        group = StudioHost::buildGroup(description.get(), entry.get());
        ASSERT_TRUE(group);
        type = group->value(0);
        volume = group->value(1);
        ASSERT_TRUE(type && volume);
        ASSERT_EQ(handler.create(ZStudio::kMicrophoneHandlerClass), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        group = nullptr;
        StudioHost::reset();
    }

    // The description the microphone's volume attribute is shown under.
    Ptr<ZStudio::ValueDesc> attributeDesc()
    {
        Ptr<ZStudio::ScenePlugin> plugin;
        Ptr<ZUtils::UnknownCollector> items;
        Ptr<ZStudio::ValueDesc> found;
        if (ZUtils::failed(plugin.query(handler.get())) || ZUtils::failed(plugin->getItems(items.put())))
            return found;
        items->reset();
        ZUtils::forEachOffering<ZStudio::AttrDesc>(items.get(), [&](ZStudio::AttrDesc* attribute) {
            if (attribute->getId() == ZScene::kAttrVolume)
                attribute->getValueDesc(found.put());
        });
        return found;
    }

    Ptr<ZScene::Microphone> microphone;
    Ptr<StudioHost::Entry> entry;
    Ptr<StudioHost::InterfaceGroup> group;
    Ptr<ZStudio::Value> type, volume;
    Ptr<ZStudio::SceneHandler> handler;
};

// A page that shows the attribute beside the row links the two; without the attribute,
// or for another id, there is no link.
TEST_F(AudioLinks, TheMicrophonesVolumeAttributeIsLinkedToItsRow)
{
    Ptr<ZStudio::ValueDesc> attribute = attributeDesc();
    ASSERT_TRUE(attribute);
    Ptr<ZStudio::ControlDesc> row = group->descOf(1);
    ASSERT_TRUE(row);
    EXPECT_NE(static_cast<ZStudio::ControlDesc*>(attribute.get()), row.get())
        << "the attribute's value is told from the row's";

    auto rowOnly = ZUtils::make<StudioHost::Page>();
    rowOnly->add(row.get(), volume.get());
    EXPECT_EQ(handler->createConstraints(ZScene::Microphone::kIID, entry.get(),
                                         static_cast<ZStudio::ControlGroup*>(rowOnly.get())),
              ZUtils::kSuccess);
    EXPECT_TRUE(rowOnly->watchers.empty());

    // The type value stands for the attribute's value here.
    auto both = ZUtils::make<StudioHost::Page>();
    both->add(row.get(), volume.get());
    both->add(static_cast<ZStudio::ControlDesc*>(attribute.get()), type.get());
    EXPECT_EQ(handler->createConstraints(ZScene::CMicrophone::kCLSID, entry.get(),
                                         static_cast<ZStudio::ControlGroup*>(both.get())),
              ZUtils::kSuccess);
    EXPECT_TRUE(both->watchers.empty()) << "the class id gets no link";
    EXPECT_EQ(handler->createConstraints(ZScene::Microphone::kIID, entry.get(),
                                         static_cast<ZStudio::ControlGroup*>(both.get())),
              ZUtils::kSuccess);
    ASSERT_EQ(both->watchers.size(), 1u);
    auto* link = dynamic_cast<Link*>(both->watchers[0].get());
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->watched.size(), 2u);
    EXPECT_EQ(link->watched[0].get(), type.get());
    EXPECT_EQ(link->watched[1].get(), volume.get());
}

// The text is made from the first value with a label and kept. (This host makes no
// choice descriptions: the type value has none.)
TEST_F(AudioLinks, ACreatorsTextNamesTheFirstLabelledValue)
{
    auto creator = ZUtils::make<ZStudio::StateBlockCreator>();
    EXPECT_STREQ(creator->getCreateText(nullptr), "");
    EXPECT_STREQ(creator->getCreateText(type.get()), "");
    EXPECT_STREQ(creator->getCreateText(volume.get()), "Create a new Volume");
    Ptr<ZStudio::ControlDesc> shown = group->descOf(1);
    ASSERT_TRUE(shown);
    shown->setLabel("Loudness");
    EXPECT_STREQ(creator->getCreateText(volume.get()), "Create a new Volume");
    shown->setLabel("Volume");
}

// A host that describes no state blocks: nothing is made and the value is not asked to
// change.
TEST_F(AudioLinks, ACreatorMakesNothingForAClassTheHostDoesNotDescribe)
{
    auto creator = ZUtils::make<ZStudio::StateBlockCreator>();
    Ptr<ZStudio::Entry> created;
    EXPECT_EQ(creator->createObject(volume.get(), created.put()), ZUtils::kFailure);
    EXPECT_FALSE(created);
    EXPECT_EQ(StudioHost::state().changeRequests, 0u);
}

} // namespace
