// A render buffer's page in the editor: a database made here holds a fixed-size buffer
// and a scaled one; the page shows their extent, scale and the two choices of the
// scale-option word, a choice picked and an extent typed are one undo step each, a
// wrong extent is refused, and the saved database holds the changes.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zrender/RenderBuffer.h"
#include "zsscene/RenderBufferEditor.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/LogRecorder.h"

namespace {

using HostTest::typeInto;
using ZStudio::kRenderBufferExtentKey;
using ZStudio::kRenderBufferExtentScaledKey;
using ZStudio::kRenderBufferScaleRoundingKey;
using ZStudio::kRenderBufferScaleSquaringKey;

// Rounding up (bit 0), squaring to the larger (bit 2) and one surface per owner (bit 4).
constexpr uint32_t kFixedOptions = 0x15;

// The ASSERT inside returns from this function alone, so a caller has to check for a fatal failure
// itself, as SetUp does.
void writeBuffers(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto fixed = writer.create<ZRender::RenderBuffer>("target", ZRender::CRenderBuffer::kCLSID);
    auto scaled = writer.create<ZRender::RenderBuffer>("halfsize", ZRender::CRenderBuffer::kCLSID);
    ASSERT_TRUE(fixed && scaled);
    fixed->setExtent(256, 128);
    fixed->setScaleOptions(kFixedOptions);
    // This buffer is given a scale and no extent, the opposite of the fixed one.
    scaled->setExtentScale(0.5f);
    // Both rounding bits: the first one wins.
    scaled->setScaleOptions(0x3);
}

// The -1 sides can't be mistaken for a stored extent, so a buffer that isn't found fails the
// comparisons of its sides.
struct StoredBuffer {
    int32_t width = -1, height = -1;
    uint32_t options = 0;
};

// Reads the file at the path through a reader of its own and not through the window, so it shows
// what was saved and not what the editor holds in memory.
StoredBuffer storedBuffer(const std::string& path, const char* name)
{
    StoredBuffer stored;
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZRender::RenderBuffer> buffer = database.object<ZRender::RenderBuffer>(name);
    if (!buffer)
        return stored;
    buffer->getExtent(stored.width, stored.height);
    stored.options = buffer->getScaleOptions();
    return stored;
}

// The editor's window on the database of writeBuffers.
class HostRenderBufferPage : public HostTest::WindowOnDatabaseTest {
protected:
    // Without the wrapper, a fatal failure while the database is written or opened would end only
    // the inner function and the test body would still run.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("buffers.zml2", writeBuffers)); }
};

TEST_F(HostRenderBufferPage, ShowsTheBufferAndEditsItsChoicesAndExtent)
{
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "target", "Render buffer"));
    ZUtils::Ptr<ZRender::RenderBuffer> buffer = HostTest::objectNamed<ZRender::RenderBuffer>("target");
    ASSERT_TRUE(buffer);

    auto* width = HostTest::valueWidget<QDoubleSpinBox>(window, kRenderBufferExtentKey, "component0");
    auto* height = HostTest::valueWidget<QDoubleSpinBox>(window, kRenderBufferExtentKey, "component1");
    auto* scale = HostTest::valueWidget<QDoubleSpinBox>(window, kRenderBufferExtentScaledKey, "number");
    auto* rounding = HostTest::valueWidget<QComboBox>(window, kRenderBufferScaleRoundingKey);
    auto* squaring = HostTest::valueWidget<QComboBox>(window, kRenderBufferScaleSquaringKey);
    ASSERT_TRUE(width && height && scale && rounding && squaring);
    EXPECT_DOUBLE_EQ(width->value(), 256.0);
    EXPECT_DOUBLE_EQ(height->value(), 128.0);
    // A buffer with a fixed extent shows a scale of 0.
    EXPECT_DOUBLE_EQ(scale->value(), 0.0);
    // Three entries each: index 0 for neither bit of the pair, 1 for the lower bit, 2 for the
    // higher one.
    ASSERT_EQ(rounding->count(), 3);
    ASSERT_EQ(squaring->count(), 3);
    EXPECT_EQ(rounding->currentText(), "round the scaled value up to the next power of 2");
    EXPECT_EQ(squaring->currentText(),
              "set the smaller dimension to the same as the larger dimension to make the result square");

    // Picking "round down" keeps the squaring and the other bits.
    QTest::keyClick(rounding, Qt::Key_End);
    // End picks the last entry, index 2. The word 0x15 is binary 10101; its low pair goes from 01
    // to 10, which gives 10110, or 0x16. Bits 2 and 4 stay.
    EXPECT_EQ(buffer->getScaleOptions(), 0x16u);
    EXPECT_EQ(squaring->currentIndex(), 1);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(buffer->getScaleOptions(), kFixedOptions);
    // Undo and redo have to move the combo box along with the word, so both are compared after
    // each.
    EXPECT_EQ(rounding->currentIndex(), 1);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(buffer->getScaleOptions(), 0x16u);
    EXPECT_EQ(rounding->currentIndex(), 2);

    // Only the width is typed. The height must stay 128, and the edit adds a second step to the
    // one that was redone.
    typeInto(width, "512");
    int32_t w = 0, h = 0;
    buffer->getExtent(w, h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 128);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);

    // Sides that are no whole numbers up to 65536 are refused and change nothing.
    for (const char* wrong : {"-4", "12.5", "70000"}) {
        // A new recorder for each input, so the expected count of 1 belongs to that input alone.
        ZTest::LogRecorder log;
        typeInto(width, wrong);
        buffer->getExtent(w, h);
        EXPECT_EQ(w, 512) << wrong;
        EXPECT_EQ(log.count("Couldn't set value"), 1u) << wrong;
        // The box goes back to the buffer's value and doesn't keep the refused text.
        EXPECT_DOUBLE_EQ(width->value(), 512.0) << wrong;
    }
    // Still the two steps from before: a refused value leaves nothing to undo.
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);

    // Drops the test's own reference before the window leaves this database. What follows looks
    // only at the file.
    buffer = nullptr;
    ASSERT_TRUE(window.save(&problem)) << problem;
    const std::string other = folder / "samples.zml2";
    HostTest::writeSamples(other);
    // The window moves to another database first, so the saved file is read back while the editor
    // no longer has it open.
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
    const StoredBuffer stored = storedBuffer(path, "target");
    EXPECT_EQ(stored.width, 512);
    EXPECT_EQ(stored.height, 128);
    EXPECT_EQ(stored.options, 0x16u);
}

TEST_F(HostRenderBufferPage, AnExtentTypedIntoAScaledBufferEndsItsScale)
{
    window.selectItem(HostTest::itemOf(window, "halfsize"));
    ZUtils::Ptr<ZRender::RenderBuffer> buffer = HostTest::objectNamed<ZRender::RenderBuffer>("halfsize");
    ASSERT_TRUE(buffer);
    auto* scale = HostTest::valueWidget<QDoubleSpinBox>(window, kRenderBufferExtentScaledKey, "number");
    auto* rounding = HostTest::valueWidget<QComboBox>(window, kRenderBufferScaleRoundingKey);
    auto* squaring = HostTest::valueWidget<QComboBox>(window, kRenderBufferScaleSquaringKey);
    ASSERT_TRUE(scale && rounding && squaring);
    EXPECT_DOUBLE_EQ(scale->value(), 0.5);
    // The stored word is 0x3: both rounding bits are set and the lower one decides, hence index 1.
    // Neither squaring bit is set, hence index 0.
    EXPECT_EQ(rounding->currentIndex(), 1);
    EXPECT_EQ(squaring->currentIndex(), 0);

    // Typing one side is enough: the scale drops from 0.5 to 0 in the buffer and in its box on the
    // page.
    typeInto(HostTest::valueWidget<QDoubleSpinBox>(window, kRenderBufferExtentKey, "component0"), "64");
    EXPECT_EQ(buffer->getExtentScale(), 0.0f);
    EXPECT_DOUBLE_EQ(scale->value(), 0.0);
}

// Each scale-option word as the two choices show it, and the word that picking a
// choice leaves, other bits kept.
TEST_F(HostRenderBufferPage, TheScaleOptionWordMapsToItsChoices)
{
    ZUtils::Ptr<ZRender::RenderBuffer> buffer = HostTest::objectNamed<ZRender::RenderBuffer>("target");
    ASSERT_TRUE(buffer);
    // Bits 0 and 1 select the rounding, bits 2 and 3 the squaring, and in each pair the lower bit
    // wins. So 0xC, with both squaring bits, shows index 1, while 0x1A, binary 11010, shows 2 and
    // 2. Bit 4 affects neither, as 0x10 shows.
    const struct {
        uint32_t word;
        int rounding, squaring;
    } shown[] = {{0x0, 0, 0}, {0x1, 1, 0}, {0x2, 2, 0},  {0x3, 1, 0},  {0x4, 0, 1},
                 {0x8, 0, 2}, {0xC, 0, 1}, {0x1F, 1, 1}, {0x1A, 2, 2}, {0x10, 0, 0}};
    for (const auto& c : shown) {
        // The word is set on the object itself, not through the page, so the selection has to
        // leave the buffer and come back before the choices are read.
        buffer->setScaleOptions(c.word);
        // The page is built anew for the selection.
        window.selectItem(HostTest::itemOf(window, "halfsize"));
        window.selectItem(HostTest::itemOf(window, "target"));
        // The widgets are looked up again in each round, since a pointer from an earlier page
        // would be out of date.
        EXPECT_EQ(HostTest::valueWidget<QComboBox>(window, kRenderBufferScaleRoundingKey)->currentIndex(), c.rounding)
            << c.word;
        EXPECT_EQ(HostTest::valueWidget<QComboBox>(window, kRenderBufferScaleSquaringKey)->currentIndex(), c.squaring)
            << c.word;
    }
    // A pick clears both bits of its own pair and then sets the one chosen. For 0xF with squaring
    // choice 2, clearing 0xC leaves 0x3 and adding 0x8 gives 0xB, so the double rounding bits
    // survive untouched. The last row picks the choice already shown and the word stays 0.
    const struct {
        uint32_t word;
        const char* key;
        int choice;
        uint32_t after;
    } picked[] = {{0x5, kRenderBufferScaleRoundingKey, 2, 0x6},
                  {0x13, kRenderBufferScaleRoundingKey, 0, 0x10},
                  {0x13, kRenderBufferScaleSquaringKey, 2, 0x1B},
                  {0xF, kRenderBufferScaleSquaringKey, 2, 0xB},
                  {0x0, kRenderBufferScaleSquaringKey, 0, 0x0}};
    for (const auto& c : picked) {
        buffer->setScaleOptions(c.word);
        window.selectItem(HostTest::itemOf(window, "halfsize"));
        window.selectItem(HostTest::itemOf(window, "target"));
        auto* box = HostTest::valueWidget<QComboBox>(window, c.key);
        ASSERT_NE(box, nullptr);
        // Read before the step, for the failure message only: it tells which choice the move began
        // from.
        const int start = box->currentIndex();
        HostTest::stepTo(box, c.choice);
        EXPECT_EQ(buffer->getScaleOptions(), c.after) << c.word << " " << c.key << " from " << start;
    }
}

} // namespace
