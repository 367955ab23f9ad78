// Attribute names and the shared helpers on the recording host: an attribute's display
// text through the scene object manager (a sound's pitch too), a draw state's name, a symbol's text or the
// unknown-symbol text; references with and without a slot; texts coded as "size" and
// "value" in an archive; the referenced-object set; the object-changed message.
#include <string>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Audio.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/AttributeNames.h"
#include "zsscene/NodeEditor.h"
#include "zsscene/SoundEditor.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// The tests read the host's record by absolute position and count, such as exactly one sent
// message of a type, so they hold only because the base fixture empties that record around each
// test.
class AttributeNames : public RecordingHostTest {};

// Starts from an empty text, so the result is the appended name alone. The returned std::string is
// built before the local text is destroyed, so it does not depend on that text's lifetime.
std::string nameOf(uint32_t id)
{
    ZUtils::String text;
    return ZStudio::appendSymbolName(id, text);
}

TEST_F(AttributeNames, AnIdReadsAsItsDescriptionsNameElseItsSymbol)
{
    Ptr<ZStudio::PluginLoader> loader(ZStudio::kSceneMgrClass);
    Ptr<ZUtils::Unknown> handler(ZStudio::kNodeHandlerClass);
    ASSERT_TRUE(loader && handler);
    // The name lookup has to fall between this call with true and the matching call with false
    // below. The check between them is an EXPECT, which does not return on failure, so the
    // matching call still runs.
    loader->classInstalled(ZStudio::ScenePlugin::kIID, ZStudio::kNodeHandlerClass, handler.get(), true);
    EXPECT_EQ(nameOf(0x3000F), "Local Box");
    loader->classInstalled(ZStudio::ScenePlugin::kIID, ZStudio::kNodeHandlerClass, handler.get(), false);
    // A sound's attributes, its pitch under the symbol of the pitch's own name among them.
    Ptr<ZUtils::Unknown> sounds(ZStudio::kSoundHandlerClass);
    ASSERT_TRUE(sounds);
    loader->classInstalled(ZStudio::ScenePlugin::kIID, ZStudio::kSoundHandlerClass, sounds.get(), true);
    EXPECT_EQ(nameOf(ZScene::kAttrFadeIn), "Fade In");
    // The id comes from interning at run time, and the expected name lacks the "ZScene::"
    // qualifier, unlike the plain symbol further down, which is shown in full.
    EXPECT_EQ(nameOf(ZUtils::CSymbolManager()->intern("ZScene::Pitch")), "Pitch");
    loader->classInstalled(ZStudio::ScenePlugin::kIID, ZStudio::kSoundHandlerClass, sounds.get(), false);

    // The last draw state: its name without "ZDraw::State".
    EXPECT_EQ(nameOf(0x20064), "LightsTypes");
    // Beyond the block: the symbol's text as it stands, or the unknown-symbol text.
    ZUtils::CSymbolManager symbols;
    // Whether this id is mapped depends on the symbols present at run time, so the expected text
    // is worked out here. The unknown-symbol text gives the id in hexadecimal without a prefix:
    // 0x20065 becomes "(20065)".
    const std::string beyond = symbols->isMapped(0x20065) ? symbols->name(0x20065) : "<unknown symbol> (20065)";
    EXPECT_EQ(nameOf(0x20065), beyond);
    const uint32_t dynamic = symbols->intern("zstudio.test.Wobble");
    EXPECT_EQ(nameOf(dynamic), "zstudio.test.Wobble");
    EXPECT_EQ(nameOf(0), "<unknown symbol> (0)");
    // The name is appended.
    ZUtils::String text("Input ");
    // The returned text covers the whole string, earlier content included, not just the part that
    // was added.
    EXPECT_STREQ(ZStudio::appendSymbolName(0, text), "Input <unknown symbol> (0)");
}

TEST_F(AttributeNames, AReferenceCarriesItsSlotInBrackets)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t id = symbols->intern("zstudio.test.Input");
    struct Case {
        int32_t slot;
        const char* shown;
    };
    // Slot -1 stands for no slot and adds no brackets, while 0 is a real slot and must show as
    // "[0]".
    for (const Case& c :
         {Case{-1, "zstudio.test.Input"}, Case{0, "zstudio.test.Input[0]"}, Case{12, "zstudio.test.Input[12]"}}) {
        ZUtils::String text;
        EXPECT_STREQ(ZStudio::formatAttributeRef({id, c.slot}, text), c.shown);
    }
}

// The XML an archive wrote for the text, and the text read back from it.
std::string written(const char* given, std::string* readBack)
{
    ZUtils::String text(given);
    // Filled beforehand so that reading an empty text must clear the target; an untouched target
    // would come back as "left over".
    ZUtils::String back("left over");
    std::string xml;
    EXPECT_EQ(ZIOTest::rewrite(
                  ZIO::CXMLCodec::kCLSID,
                  [&](ZIO::Codec* writer) { return ZStudio::codeString(writer, "title", text); },
                  [&](ZIO::Codec* reader) { return ZStudio::codeString(reader, "title", back); }, &xml),
              ZUtils::kSuccess);
    *readBack = back.utf8();
    return xml;
}

TEST_F(AttributeNames, ATextIsCodedAsItsSizeAndItsTerminatedBytes)
{
    std::string back;
    const std::string empty = written("", &back);
    // An empty text stores its size only, so a reader must not expect a "value" field when the
    // size is zero.
    EXPECT_NE(empty.find("\"size\""), std::string::npos) << empty;
    EXPECT_EQ(empty.find("\"value\""), std::string::npos) << empty;
    EXPECT_EQ(back, "");

    const std::string abc = written("abc", &back);
    EXPECT_NE(abc.find("\"value\""), std::string::npos) << abc;
    // The stored size leaves out the terminator: "abc" gives 3, not 4.
    EXPECT_NE(abc.find(">3<"), std::string::npos) << abc;
    EXPECT_EQ(back, "abc");
    // The accented letter takes two bytes in UTF-8, so this checks that multi-byte text survives
    // the round trip unchanged.
    written("caf\xC3\xA9 au lait", &back);
    EXPECT_EQ(back, "caf\xC3\xA9 au lait");
}

TEST_F(AttributeNames, AStoredSizeWithoutRoomForTheTerminatorIsRefused)
{
    const std::string xml = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [](ZIO::Codec* writer) {
        // Adding one for the terminator would wrap this size to 0 in 32 bits, so it has to be
        // refused before such a sum is relied on.
        uint32_t size = UINT32_MAX;
        // The group and field names match what codeString reads for "title", so the read below
        // reaches the bad size.
        writer->beginGroup("title");
        writer->codeUInt32("size", &size);
        return writer->endGroup("title");
    });
    ASSERT_NE(xml, "");
    ZUtils::String back("left over");
    EXPECT_EQ(ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, xml,
                                  [&](ZIO::Codec* reader) { return ZStudio::codeString(reader, "title", back); }),
              ZUtils::kInvalidData);
    // A refused read still empties the target, so callers do not keep the old text after an error.
    EXPECT_STREQ(back.utf8(), "");
}

TEST_F(AttributeNames, TheReferencedSetListsWhatTheEntryRefersTo)
{
    Ptr<StudioHost::Entry> entry = StudioHost::listEntry(nullptr, "mesh");
    Ptr<StudioHost::Entry> transform = StudioHost::listEntry(nullptr, "transform");
    entry->references.emplace_back(transform.get());
    Ptr<ZStudio::ObjectSet> set;
    ASSERT_EQ(ZStudio::createReferencedObjectSet(entry.get(), set.put()), ZUtils::kSuccess);
    ASSERT_EQ(set->getCount(), 1u);
    Ptr<ZStudio::Entry> listed;
    set->getEntry(0, listed.put());
    EXPECT_EQ(listed.get(), static_cast<ZStudio::Entry*>(transform.get()));
    Ptr<ZStudio::ObjectSet> none;
    // A null entry is accepted: the call succeeds and yields an empty set, not an error or a null
    // set.
    ASSERT_EQ(ZStudio::createReferencedObjectSet(nullptr, none.put()), ZUtils::kSuccess);
    EXPECT_EQ(none->getCount(), 0u);
}

TEST_F(AttributeNames, TheObjectChangedMessageNamesTheEntry)
{
    Ptr<ZStudio::EntryManager> entries(ZStudio::kEntryManagerClass);
    Ptr<StudioHost::Entry> entry = StudioHost::listEntry(nullptr, "mesh");
    ASSERT_EQ(ZStudio::notifyObjectChanged(entries.get(), entry.get(), nullptr), ZUtils::kSuccess);
    auto sent = StudioHost::state().sentOfType(ZStudio::kEntryChangedMessage);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ZStudio::messageObject<ZStudio::Entry>(sent[0], ZStudio::kEntryField).get(),
              static_cast<ZStudio::Entry*>(entry.get()));
    // This indexes the whole record, not the filtered list above, so it also needs the change
    // message to be the first one recorded; listing the entry must not have sent one from another
    // source.
    EXPECT_EQ(StudioHost::state().sent[0].source, static_cast<ZUtils::Unknown*>(entries.get()));
}

} // namespace
