// Bound values shown by the editor host's own handlers on a page of a test type: what
// a person does to each kind of control (number box, whole-number box, check box, text
// line, colour line, choice, vector components) reaches the object through the
// value-change service as one undo step, and input the control refuses (letters, a
// number out of range, a word that is no colour) changes nothing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "HostDescriptions.h"
#include "contract/TestLamp.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptionstest/ObjectEntry.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zstudiohosttest/PageInput.h"
#include "zutils/Implement.h"

namespace {

// The test types of the pages: a dial, and a lamp with one property of each kind the
// host shows.
using TestLamp::boundSetting;
using TestLamp::boundTo;
using TestLamp::DialEntry;
using TestLamp::DialImpl;
using TestLamp::Lamp;
using TestLamp::LampEntry;
using TestLamp::LampImpl;

// The refused entries run first, while nothing can be undone yet, so a false canUndo() shows that
// they recorded nothing. The accepted 7 must then make exactly one step: a single undo brings back
// 2 and leaves nothing further to undo.
TEST(HostPage, TypedNumbersChangeTheObjectAndRefusedInputChangesNothing)
{
    ZUtils::Ptr<DialEntry> entry = ZUtils::make<DialEntry>("dial", ZUtils::make<DialImpl>());
    ZUtils::Ptr<ZStudio::Value> value = boundSetting(entry.get(), "zstudio:scene:TestSetting", "Setting");
    // The manager is passed to neither the value nor the handler, yet the edits below show up in
    // it, so it is shared state. Clearing it first keeps steps recorded elsewhere from making
    // canUndo() true.
    ZUtils::Ptr<ZStudio::ActionManager> actions = ZStudio::createActionManager();
    actions->clear();

    QWidget page;
    ZUtils::Ptr<ZStudioHost::WidgetParent> parent = ZStudioHost::widgetParent(&page);
    ZUtils::Ptr<ZStudio::ControlHandler> handler;
    ASSERT_EQ(value->createValueHandler(parent.get(), 0, handler.put()), ZUtils::kSuccess);
    page.show();
    auto* number = page.findChild<QDoubleSpinBox*>("number");
    ASSERT_NE(number, nullptr);
    // The box holds a double and the object a float; 2 and 7 are exact in both, so plain equality
    // is enough here.
    EXPECT_EQ(number->value(), 2.0);

    // Letters form no number at all, while a lone minus is only the beginning of one. Return tries
    // to commit each of them.
    for (const char* refused : {"abc", "-"}) {
        SCOPED_TRACE(refused);
        number->selectAll();
        QTest::keyClicks(number, refused);
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(entry->object->getSetting(), 2.0f);
        EXPECT_FALSE(actions->canUndo());
    }

    // With everything selected, the key replaces the shown number instead of being inserted into
    // it.
    number->selectAll();
    QTest::keyClick(number, Qt::Key_7);
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(entry->object->getSetting(), 7.0f);
    ASSERT_TRUE(actions->canUndo());
    EXPECT_EQ(actions->undo(), ZUtils::kSuccess);
    EXPECT_EQ(entry->object->getSetting(), 2.0f);
    // Undo has to refresh the open control as well as the object.
    EXPECT_EQ(number->value(), 2.0);
    EXPECT_FALSE(actions->canUndo());

    // The handler goes while the page and its parent still exist, and before the recorded steps
    // are dropped.
    handler.reset();
    actions->clear();
}

// One control kind: the value and description it is shown with, what it holds as
// text, a person's gesture and the text it leaves, and the inputs it refuses.
struct ControlCase {
    const char* kind;
    // Called with a fresh entry for each case, so one case cannot leave its value to the next.
    std::function<ZUtils::Ptr<ZStudio::Value>(LampEntry*)> bind;
    // Text lets one string comparison serve floats, flags, titles and vectors alike.
    std::function<std::string(LampImpl*)> held;
    std::function<void(QWidget*)> gesture;
    // Must be spelled just as held() spells it: 7.5f is "7.500000", not "7.5".
    std::string afterGesture;
    // May be empty; the test then goes straight to the gesture.
    std::vector<std::function<void(QWidget*)>> refused;
};

// Returns null when there is no match and also when there are several, so an unexpected second
// control fails the case instead of one being picked silently. The vector page has several number
// boxes, so its cases must pass a name.
template <class W>
W* only(QWidget* page, const char* name = nullptr)
{
    const QList<W*> found = name ? page->findChildren<W*>(name) : page->findChildren<W*>();
    return found.size() == 1 ? found.front() : nullptr;
}

// Selects the text of the line or box and types the keys, then Return.
template <class W>
std::function<void(QWidget*)> typed(const char* text, const char* name = nullptr)
{
    // Only the pointers are captured, so text and name must outlive the returned function; the
    // callers pass string literals. A failed assertion leaves just this lambda, and the calling
    // test carries on.
    return [text, name](QWidget* page) {
        W* widget = only<W>(page, name);
        ASSERT_NE(widget, nullptr);
        ZStudioHostTest::typeInto(widget, text);
    };
}

std::string vectorText(float x, float y, float z)
{
    // std::to_string writes six decimals, so (1, 7, 3) becomes "1.000000 7.000000 3.000000".
    // Smaller differences do not show.
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
}

std::vector<ControlCase> controlCases()
{
    // The bind functions run after this function has returned, which is why they capture this by
    // copy.
    const ZStudio::ValueTexts noTexts{"zstudio:scene:TestValue", "Value", nullptr, nullptr};
    return {
        {"number box",
         [=](LampEntry* entry) {
             // The limits are 0 to 10: 7.5 fits, while 20 and -1 fall on either side.
             return boundTo<ZStudio::FnValueImpl<Lamp, float>>(
                 entry, ZStudio::makeFloatValueDesc(noTexts, 0, 0.0f, 10.0f, 0.5f).get(), &Lamp::getLevel,
                 &Lamp::setLevel);
         },
         [](LampImpl* f) { return std::to_string(f->level); },
         typed<QDoubleSpinBox>("7.5"),
         std::to_string(7.5f),
         {typed<QDoubleSpinBox>("20"), typed<QDoubleSpinBox>("abc"), typed<QDoubleSpinBox>("-1")}},
        {"whole-number box",
         [=](LampEntry* entry) {
             // The limits are 1 to 8, so 9 and 0 are the nearest whole numbers outside them.
             return boundTo<ZStudio::FnValueImpl<Lamp, uint32_t>>(
                 entry, ZStudio::createUIntValueDesc(noTexts, 0, 1, 8, 1).get(), &Lamp::getCount, &Lamp::setCount);
         },
         [](LampImpl* f) { return std::to_string(f->count); },
         typed<QSpinBox>("5"),
         "5",
         {typed<QSpinBox>("9"), typed<QSpinBox>("x"), typed<QSpinBox>("0")}},
        {"check box",
         [=](LampEntry* entry) {
             // The vector case uses the same plain description, so it is the value's type that
             // decides between a check box and component boxes.
             return boundTo<ZStudio::FnValueImpl<Lamp, bool>>(entry, ZStudio::makePlainValueDesc(noTexts, 0).get(),
                                                              &Lamp::isLit, &Lamp::setLit);
         },
         [](LampImpl* f) { return std::string(f->lit ? "lit" : "dark"); },
         [](QWidget* page) {
             auto* box = only<QCheckBox>(page);
             ASSERT_NE(box, nullptr);
             // A check box reacts only on its indicator and label, so the click lands near the
             // left edge; the middle of a wide box could miss both.
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
         },
         "lit",
         {}},
        {"text line",
         [=](LampEntry* entry) {
             return boundTo<ZStudio::FnValueImpl<Lamp, const char*>>(
                 entry, ZStudio::makeTextValueDesc(noTexts, 0).get(), &Lamp::getTitle, &Lamp::setTitle);
         },
         [](LampImpl* f) { return f->title; },
         typed<QLineEdit>("Beacon"),
         "Beacon",
         {}},
        {"colour line",
         [=](LampEntry* entry) {
             // The typed colour has alpha first: ff alpha, ff red, 00 green, 00 blue, held as x=1,
             // y=0, z=0, w=1. "#12" has too few digits for a colour.
             return boundTo<ZStudio::RefFnValueImpl<Lamp, ZMath::Vec4f>>(
                 entry, ZStudio::createColorValueDesc(noTexts, 0).get(), &Lamp::getTint, &Lamp::setTint);
         },
         [](LampImpl* f) { return vectorText(f->tint.x, f->tint.y, f->tint.z) + " " + std::to_string(f->tint.w); },
         typed<QLineEdit>("#ffff0000", "colour"),
         vectorText(1.0f, 0.0f, 0.0f) + " " + std::to_string(1.0f),
         {typed<QLineEdit>("nocolour", "colour"), typed<QLineEdit>("#12", "colour")}},
        {"choice",
         [=](LampEntry* entry) {
             // The choices count from 0, so one Down from "Off" selects "Blink" and stores 1.
             return boundTo<ZStudio::FnValueImpl<Lamp, uint32_t>>(
                 entry, ZStudio::createChoiceValueDesc(noTexts, 0, {"Off", "Blink", "Steady"}).get(), &Lamp::getMode,
                 &Lamp::setMode);
         },
         [](LampImpl* f) { return std::to_string(f->mode); },
         [](QWidget* page) {
             auto* box = only<QComboBox>(page);
             ASSERT_NE(box, nullptr);
             box->setFocus();
             QTest::keyClick(box, Qt::Key_Down);
         },
         "1",
         {}},
        {"vector components",
         [=](LampEntry* entry) {
             // Components count from 0: typing 7 into component1 changes y alone, and x and z must
             // keep their 1 and 3.
             return boundTo<ZStudio::RefFnValueImpl<Lamp, ZMath::Vec3<float>>>(
                 entry, ZStudio::makePlainValueDesc(noTexts, 0).get(), &Lamp::getOffset, &Lamp::setOffset);
         },
         [](LampImpl* f) { return vectorText(f->offset.x, f->offset.y, f->offset.z); },
         typed<QDoubleSpinBox>("7", "component1"),
         vectorText(1.0f, 7.0f, 3.0f),
         {typed<QDoubleSpinBox>("q", "component1"), typed<QDoubleSpinBox>("--", "component2")}},
    };
}

TEST(HostPage, EachControlKindEditsItsValueAsOneUndoStepAndRefusedInputChangesNothing)
{
    ZUtils::Ptr<ZStudio::ActionManager> actions = ZStudio::createActionManager();
    for (const ControlCase& c : controlCases()) {
        SCOPED_TRACE(c.kind);
        // A failed ASSERT leaves the test before the final clear, and each passing case leaves an
        // undone step behind, so every case starts by clearing.
        actions->clear();
        ZUtils::Ptr<LampEntry> entry = ZUtils::make<LampEntry>("lamp", ZUtils::make<LampImpl>());
        ZUtils::Ptr<ZStudio::Value> value = c.bind(entry.get());
        QWidget page;
        ZUtils::Ptr<ZStudioHost::WidgetParent> parent = ZStudioHost::widgetParent(&page);
        ZUtils::Ptr<ZStudio::ControlHandler> handler;
        ASSERT_EQ(value->createValueHandler(parent.get(), 0, handler.put()), ZUtils::kSuccess);
        page.show();
        const std::string before = c.held(entry->object.get());

        for (size_t i = 0; i < c.refused.size(); ++i) {
            // The inputs are functions without a readable name, so a failure is traced by index.
            SCOPED_TRACE("refused input " + std::to_string(i));
            c.refused[i](&page);
            EXPECT_EQ(c.held(entry->object.get()), before);
            // Counting writes also catches a setter called with the old value, which the held text
            // would not reveal. This works only before the gesture, which is a real write.
            EXPECT_EQ(entry->object->writes, 0);
            EXPECT_FALSE(actions->canUndo());
        }

        c.gesture(&page);
        EXPECT_EQ(c.held(entry->object.get()), c.afterGesture);
        // Without a recorded step the undo checks below would mean nothing, so the test stops
        // here.
        ASSERT_TRUE(actions->canUndo());
        EXPECT_EQ(actions->undo(), ZUtils::kSuccess);
        EXPECT_EQ(c.held(entry->object.get()), before);
        EXPECT_FALSE(actions->canUndo());

        handler.reset();
    }
    actions->clear();
}

} // namespace
