// The "Attributes" page in the editor host, over a database made here: an input
// mapping that holds one attribute of every type shows one row per attribute with the
// editor of its type; typing a number into a float attribute is one undo step that the
// saved database keeps; attributes of two slots show a slot selector that lists the
// slots in the order of the rows and shows one slot's rows at a time.
#include <cstdlib>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zinput/Device.h"
#include "zsframework/AttributeNames.h"
#include "zshell/Attribute.h"
#include "zsscene/AttributeProviderEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/PageInput.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::symbol;
using ZUtils::Ptr;

// One attribute of the board: its symbol, slot, how it is given its type, and the
// editor its row shows (the row's own class, or the class of its child "number" or
// "component0" or "colour").
struct AttributeCase {
    // Rows run from "board.a" to "board.l" in this order. The tests pick cases by their position
    // in the table, not by this text.
    const char* symbol;
    // Unsigned like the attribute's own slot; keyOf() casts it, because an attribute reference
    // holds a signed slot.
    uint32_t slot;
    // A plain function pointer is enough because none of the lambdas in the table captures
    // anything.
    void (*give)(ZShell::Attribute*);
    // With a colon the text is "child name:class", as in "number:QSpinBox"; without one it is the
    // class of the row widget itself.
    const char* editor;
};

// The tests index this table directly: 0 flag, 1 count, 2 size, 3 speed, 9 text, 10 id and 11 the
// one case in slot 2. A row inserted in the middle shifts these, so new cases belong at the end.
const std::vector<AttributeCase>& cases()
{
    // Built on the first call and kept until the program ends, so a reference to one of its cases,
    // such as `speed` below, stays valid.
    static const std::vector<AttributeCase> all = {
        {"board.a.flag", 0, [](ZShell::Attribute* a) { a->setBool(true); }, "QCheckBox"},
        {"board.b.count", 0, [](ZShell::Attribute* a) { a->setInt(-3); }, "number:QSpinBox"},
        {"board.c.size", 0, [](ZShell::Attribute* a) { a->setUInt(7); }, "number:QSpinBox"},
        {"board.d.speed", 0, [](ZShell::Attribute* a) { a->setFloat(1.5f); }, "number:QDoubleSpinBox"},
        {"board.e.offset", 0,
         [](ZShell::Attribute* a) {
             a->setVec2f({1.0f, 2.0f});
         },
         "component0:QDoubleSpinBox"},
        {"board.f.place", 0,
         [](ZShell::Attribute* a) {
             a->setVec3f({1.0f, 2.0f, 3.0f});
         },
         "component0:QDoubleSpinBox"},
        {"board.g.plane", 0, [](ZShell::Attribute* a) { a->setVec4f(ZMath::Vec4f(1.0f, 2.0f, 3.0f, 4.0f)); },
         "component0:QDoubleSpinBox"},
        {"board.h.turn", 0, [](ZShell::Attribute* a) { a->setQuat4f(ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f)); },
         "component0:QDoubleSpinBox"},
        {"board.i.tint", 0, [](ZShell::Attribute* a) { a->setColor4b(ZMath::Color4b(255, 0, 0, 255)); },
         "colour:QLineEdit"},
        {"board.j.text", 0, [](ZShell::Attribute* a) { a->setString("hello"); }, "QLineEdit"},
        {"board.k.id", 0, [](ZShell::Attribute* a) { a->setUUID(ZInput::kSumValueClass); }, "QLineEdit"},
        {"board.l.later", 2, [](ZShell::Attribute* a) { a->setFloat(9.0f); }, "number:QDoubleSpinBox"},
    };
    return all;
}

// Gives the object name under which the page's row is looked up. The page has to name its rows
// with the same format, or editorOf() finds nothing.
std::string keyOf(const AttributeCase& c)
{
    ZUtils::String key;
    ZStudio::formatAttributeRef({symbol(c.symbol), static_cast<int32_t>(c.slot)}, key);
    return key.utf8();
}

// Returns void because the ASSERT macros leave a function with a plain return. The attributes are
// added in table order, with id, slot and value already set.
void writeBoard(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto board = writer.create<ZInput::InputMapping>("board", ZInput::CInputMapping::kCLSID);
    ASSERT_TRUE(board);
    for (const AttributeCase& c : cases()) {
        ZShell::CAttribute attribute;
        ASSERT_TRUE(attribute);
        attribute->setId(symbol(c.symbol));
        attribute->setSlot(c.slot);
        c.give(attribute.get());
        ASSERT_EQ(board->addAttribute(attribute.get()), ZUtils::kSuccess) << c.symbol;
    }
}

// Null means that the row is missing, that its named child is missing, or that the class is wrong.
// A non-null result therefore confirms all of these at once, while a null one doesn't tell them
// apart.
QWidget* editorOf(QWidget* window, const AttributeCase& c)
{
    auto* row = window->findChild<QWidget*>(QString::fromStdString(keyOf(c)));
    const std::string editor = c.editor;
    // For "number:QSpinBox" the colon is at 6: the child is "number" and its class starts at 7.
    // For "QCheckBox" there is no colon, and the row itself is tested.
    const size_t colon = editor.find(':');
    if (!row || colon == std::string::npos)
        return row && row->inherits(c.editor) ? row : nullptr;
    auto* inside = row->findChild<QWidget*>(QString::fromStdString(editor.substr(0, colon)));
    // inherits() also accepts a subclass, so the page may use its own class derived from the Qt
    // editor.
    return inside && inside->inherits(editor.substr(colon + 1).c_str()) ? inside : nullptr;
}

class AttributesPage : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        // An ASSERT inside the helper leaves the helper alone; the macro around the call is what
        // stops SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(open("board.zml2", writeBoard));
        // The tests compare the step count with 0 and 1 outright, so the list has to start empty.
        ZStudioHost::hostActions()->clear();
        ASSERT_NO_FATAL_FAILURE(select("board"));
        slots_ = window.findChild<QComboBox*>(ZStudio::kAttributeProviderSlotComboName);
        ASSERT_NE(slots_, nullptr);
    }

    // Found among the window's children and not owned here.
    QComboBox* slots_ = nullptr;
};

TEST_F(AttributesPage, EveryTypeHasItsEditorAndTheSlotsAreChosen)
{
    if (const char* keep = std::getenv("Z_ATTRIBUTES_PAGE_SHOT"))
        window.grab().toImage().save(keep);
    // The slots in row order (the lowest ids are in slot 0).
    EXPECT_EQ(ShaderPages::textsOf(slots_), QStringList({"0", "2"}));
    // isHidden() tells whether the box itself was hidden, which doesn't depend on the window being
    // on screen.
    EXPECT_FALSE(slots_->isHidden());
    for (const AttributeCase& c : cases()) {
        if (c.slot == 0)
            EXPECT_NE(editorOf(&window, c), nullptr) << c.symbol << " " << keyOf(c);
        else
            EXPECT_EQ(editorOf(&window, c), nullptr) << c.symbol;
    }
    // Values read from the object.
    auto* flag = qobject_cast<QCheckBox*>(editorOf(&window, cases()[0]));
    // The signed and the unsigned attribute both use a QSpinBox; -3 and 7 show that each is read
    // with its own type.
    auto* count = qobject_cast<QSpinBox*>(editorOf(&window, cases()[1]));
    auto* size = qobject_cast<QSpinBox*>(editorOf(&window, cases()[2]));
    ASSERT_TRUE(flag && count && size);
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(count->value(), -3);
    EXPECT_EQ(size->value(), 7);
    auto* text = qobject_cast<QLineEdit*>(editorOf(&window, cases()[9]));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    auto* id = qobject_cast<QLineEdit*>(editorOf(&window, cases()[10]));
    ASSERT_NE(id, nullptr);
    // Either way of blocking input is accepted for the id.
    EXPECT_TRUE(id->isReadOnly() || !id->isEnabled());

    // A person picks slot 2: its row shows, slot 0's go.
    slots_->showPopup();
    QAbstractItemView* view = slots_->view();
    // Model row 1 is the second entry, "2". The click goes to the popup's viewport, whose
    // coordinates visualRect() uses.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_NE(editorOf(&window, cases()[11]), nullptr);
    // findChild() finds hidden widgets too, so null here means that no fitting editor is left
    // under that name, not just that the row is out of sight.
    EXPECT_EQ(editorOf(&window, cases()[0]), nullptr);
    // Choosing a slot changes what is shown and not the object, so there is nothing to undo.
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
}

TEST_F(AttributesPage, TypedNumberIsOneStepThatTheSavedDatabaseKeeps)
{
    // This attribute is in slot 0, which shows at first, so no slot has to be picked.
    const AttributeCase& speed = cases()[3];
    auto* number = qobject_cast<QDoubleSpinBox*>(editorOf(&window, speed));
    ASSERT_NE(number, nullptr);
    // 1.5 and 2.25 are exact in binary, so the change from float to double loses nothing and
    // equality can be asked for.
    EXPECT_DOUBLE_EQ(number->value(), 1.5);
    ZStudioHostTest::typeInto(number, "2.25");

    Ptr<ZShell::AttributeProvider> board = ShaderPages::objectNamed<ZShell::AttributeProvider>("board");
    ASSERT_TRUE(board);
    Ptr<ZShell::Attribute> attribute;
    ASSERT_EQ(board->getAttribute(symbol(speed.symbol), 0, attribute.put()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(attribute->getFloat(), 2.25f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(attribute->getFloat(), 1.5f);
    // The same spin box is read again: undo has to refresh the open page as well as the object.
    EXPECT_DOUBLE_EQ(number->value(), 1.5);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(attribute->getFloat(), 2.25f);
    // The references to the live objects are dropped here; what follows is read from the saved
    // file.
    attribute = nullptr;
    board = nullptr;

    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ShaderPages::readStored<ZShell::AttributeProvider>(path, "board", [&](ZShell::AttributeProvider* stored) {
        Ptr<ZShell::Attribute> storedSpeed;
        ASSERT_EQ(stored->getAttribute(symbol(speed.symbol), 0, storedSpeed.put()), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(storedSpeed->getFloat(), 2.25f);
    });
}

} // namespace
