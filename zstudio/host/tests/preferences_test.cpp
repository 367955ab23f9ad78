// The host's preferences: registered by id with a kind and a default, written and read
// back, kept in the user's settings for the next run, their change told once, the
// commands over a bool preference, and the Preferences dialog edited through Qt Test
// events.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include "HostPreferencesImpl.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/PreferenceCommands.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/MessageCounter.h"
#include "zstudiohosttest/PageInput.h"

namespace {

using Fill = std::function<void(ZStudio::Variant*)>;

// Makes a new Variant and lets fill choose its kind and value. The returned Ptr owns it, so in a
// call such as setValue(variant(...).get()) the Variant lives until the whole statement ends,
// which is after the call has returned.
ZUtils::Ptr<ZStudio::Variant> variant(const Fill& fill)
{
    ZUtils::Ptr<ZStudio::Variant> value = ZStudio::newVariant();
    fill(value.get());
    return value;
}

// Passes key as both the key and the shown label, which is why the dialog test expects a check box
// with the text "zstudio:test:Flag". A failure is reported with EXPECT because gtest's ASSERT
// macros need a function that returns void; a test that goes on to use the result asserts first
// that it is not null.
ZUtils::Ptr<ZStudio::Value> registerIn(ZStudio::PreferenceRegistry* registry, const ZUtils::UUID& id, const char* key,
                                       const Fill& fill)
{
    ZUtils::Ptr<ZStudio::Value> preference;
    EXPECT_EQ(registry->registerPreference(id, key, key, variant(fill).get(), preference.put()), ZUtils::kSuccess);
    return preference;
}

// A failed read or a null Variant counts as not holding the value, so the check fails in the
// test's report instead of dereferencing null.
bool holds(ZStudio::Value* preference, ZStudio::Variant* expected)
{
    ZUtils::Ptr<ZStudio::Variant> value;
    return ZUtils::succeeded(preference->getValue(value.put())) && value && value->equals(expected);
}

// One kind of preference to try. The name becomes part of the test's name, so it must be unique
// and made of letters and digits. The two values must differ, or the check in the second run could
// not tell a stored value from the default.
struct KindCase {
    const char* name;
    Fill byDefault;
    Fill written;
};

// Found by gtest through the parameter's namespace, so a failing case is shown by its name rather
// than as the raw bytes of the struct. It must stay in the same namespace as KindCase.
void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.name;
}

class PreferenceKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PreferenceKinds, HoldTheDefaultThenTheWrittenValueInTheNextRun)
{
    // The key ends in the case's name, as in "zstudio:test:Bool". The cases share one id, which
    // works because each makes its own managers, but they must not share a key: the settings
    // outlive a manager, and one kind would then meet the value stored by another.
    const std::string key = std::string("zstudio:test:") + GetParam().name;
    constexpr ZUtils::UUID id = ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000001}");
    ZUtils::Ptr<ZStudio::Variant> byDefault = variant(GetParam().byDefault), written = variant(GetParam().written);
    {
        // The first run lives in this block, so the test's references to the manager and its
        // preference are dropped before the second manager is made. The value checked at the end
        // then has to come from the settings and not from an object still held here.
        ZUtils::Ptr<ZStudioHost::PreferenceManagerImpl> run = ZUtils::make<ZStudioHost::PreferenceManagerImpl>();
        ZUtils::Ptr<ZStudio::Value> preference = registerIn(run.get(), id, key.c_str(), GetParam().byDefault);
        ASSERT_TRUE(preference);
        // Holds only while the settings have no value under this key, since a stored value wins
        // over the default, as the second run shows.
        EXPECT_TRUE(holds(preference.get(), byDefault.get()));
        ASSERT_EQ(run->changePreference(preference.get(), written.get()), ZUtils::kSuccess);
        EXPECT_TRUE(holds(preference.get(), written.get()));
    }
    // The second run registers with the old default again. Were the stored value ignored, the
    // preference would hold byDefault and the last check would fail.
    ZUtils::Ptr<ZStudioHost::PreferenceManagerImpl> next = ZUtils::make<ZStudioHost::PreferenceManagerImpl>();
    ZUtils::Ptr<ZStudio::Value> again = registerIn(next.get(), id, key.c_str(), GetParam().byDefault);
    ASSERT_TRUE(again);
    EXPECT_TRUE(holds(again.get(), written.get())) << "read back from the user's settings";
}

// The written values are picked to be hard to store. 4000000000 is above 2147483647, so it is lost
// if it passes through a signed 32-bit number. The text has a comma, quotes and an equals sign,
// which mean something in an INI file: an unquoted comma, for one, makes QSettings read a list
// instead of a string.
INSTANTIATE_TEST_SUITE_P(Host, PreferenceKinds,
                         testing::Values(KindCase{"Bool", [](ZStudio::Variant* v) { v->setBool(false); },
                                                  [](ZStudio::Variant* v) { v->setBool(true); }},
                                         KindCase{"Int", [](ZStudio::Variant* v) { v->setInt(-3); },
                                                  [](ZStudio::Variant* v) { v->setInt(-2000000000); }},
                                         KindCase{"UInt", [](ZStudio::Variant* v) { v->setUInt(1); },
                                                  [](ZStudio::Variant* v) { v->setUInt(4000000000u); }},
                                         KindCase{"Float", [](ZStudio::Variant* v) { v->setFloat(1.0f); },
                                                  [](ZStudio::Variant* v) { v->setFloat(0.125f); }},
                                         KindCase{
                                             "Text", [](ZStudio::Variant* v) { v->setText("plain"); },
                                             [](ZStudio::Variant* v) { v->setText("two words, \"quoted\" = /path"); }},
                                         KindCase{"Colour",
                                                  [](ZStudio::Variant* v) {
                                                      v->setVec4({0.1f, 0.2f, 0.3f, 1.0f});
                                                  },
                                                  [](ZStudio::Variant* v) {
                                                      // 1.0f / 3.0f written with six digits is 0.333333,
                                                      // which reads back as a different float; nine
                                                      // significant digits are enough to bring a float
                                                      // back exactly.
                                                      v->setVec4({0.7f, 0.1f, 1.0f / 3.0f, 0.5f});
                                                  }}),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(HostPreferences, AreKeptInTheUsersConfigurationFolder)
{
    ZUtils::Ptr<ZStudioHost::PreferenceManagerImpl> run = ZUtils::make<ZStudioHost::PreferenceManagerImpl>();
    ZUtils::Ptr<ZStudio::Value> preference =
        registerIn(run.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000002}"), "zstudio:test:Where",
                   [](ZStudio::Variant* v) { v->setInt(0); });
    ASSERT_TRUE(preference);
    // Written on the preference itself, without changePreference, so this also shows that a direct
    // write reaches the settings.
    preference->setValue(variant([](ZStudio::Variant* v) { v->setInt(5); }).get());
    // A second QSettings on the same file. Within one process such objects share their data, so
    // the value is seen here even if it has not yet been written to disk.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Halvoran", "zstudio");
    EXPECT_TRUE(settings.fileName().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)))
        << settings.fileName().toStdString();
    // A missing key would give 0, which is also the default; 5 can only be the value written
    // above.
    EXPECT_EQ(settings.value("preferences/zstudio:test:Where").toInt(), 5);
}

TEST(HostPreferences, AStoredValueOfAnotherKindGivesTheDefault)
{
    // Stored before the manager exists, so the value is there whenever the manager reads it. The
    // temporary QSettings is gone at the end of the statement, and its destructor writes out what
    // is pending.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Halvoran", "zstudio")
        .setValue("preferences/zstudio:test:Damaged", "maybe");
    ZUtils::Ptr<ZStudioHost::PreferenceManagerImpl> run = ZUtils::make<ZStudioHost::PreferenceManagerImpl>();
    ZUtils::Ptr<ZStudio::Value> flag =
        registerIn(run.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000003}"), "zstudio:test:Damaged",
                   [](ZStudio::Variant* v) { v->setBool(true); });
    ASSERT_TRUE(flag);
    EXPECT_TRUE(holds(flag.get(), variant([](ZStudio::Variant* v) { v->setBool(true); }).get()));
}

TEST(HostPreferences, RegisteringIsByIdAndRefusesWhatCannotBeAPreference)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    // The ids in this file differ from test to test. Registering an id again gives back the
    // earlier preference, so a test that reused one could receive a preference with another key
    // and kind.
    constexpr ZUtils::UUID id = ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000004}");
    ZUtils::Ptr<ZStudio::Value> first =
        registerIn(registry.get(), id, "zstudio:test:Once", [](ZStudio::Variant* v) { v->setFloat(2.0f); });
    // The same id with another key, label and kind of default. registerIn expects success here
    // too: a repeated registration is not an error, but yields the existing object.
    ZUtils::Ptr<ZStudio::Value> second =
        registerIn(registry.get(), id, "zstudio:test:Twice", [](ZStudio::Variant* v) { v->setText("x"); });
    EXPECT_EQ(first.get(), second.get()) << "the preference made first";
    ZUtils::Ptr<ZStudio::Value> found;
    ASSERT_EQ(registry->findPreference(id, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), first.get());

    constexpr ZUtils::UUID other = ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000005}");
    EXPECT_EQ(registry->findPreference(other, found.put()), ZUtils::kFailure);
    // found held the first preference until the failed call, so this shows that a miss leaves no
    // older result behind.
    EXPECT_FALSE(found);
    // The kind is what rules this one out: a Variant set to an object is refused as a default,
    // here with a null object.
    ZUtils::Ptr<ZStudio::Variant> object = variant([](ZStudio::Variant* v) { v->setObject(nullptr); });
    ZUtils::Ptr<ZStudio::Variant> flag = variant([](ZStudio::Variant* v) { v->setBool(true); });
    ZUtils::Ptr<ZStudio::Value> refused;
    EXPECT_EQ(registry->registerPreference(other, "", "No key", flag.get(), refused.put()), ZUtils::kFailure);
    EXPECT_EQ(registry->registerPreference(other, nullptr, "No key", flag.get(), refused.put()), ZUtils::kFailure);
    EXPECT_EQ(registry->registerPreference(other, "zstudio:test:NoDefault", "", nullptr, refused.put()),
              ZUtils::kFailure);
    EXPECT_EQ(registry->registerPreference(other, "zstudio:test:Object", "", object.get(), refused.put()),
              ZUtils::kFailure);
    EXPECT_FALSE(refused);
    // After the four refusals the id must still be unknown; a registration that failed halfway and
    // left an entry would be found here.
    EXPECT_EQ(registry->findPreference(other, found.put()), ZUtils::kFailure);
}

TEST(HostPreferences, AChangeIsToldOnceAndAWriteOfAnotherKindIsRefused)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::PreferenceManager> manager(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(registry && manager && messages);
    ZUtils::Ptr<ZStudio::Value> size =
        registerIn(registry.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000006}"), "zstudio:test:Size",
                   [](ZStudio::Variant* v) { v->setFloat(1.0f); });
    ASSERT_TRUE(size);
    // Subscribed after the registration, so what is counted comes from the changes below.
    auto changes = ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kValueChangedMessage);
    messages->subscribe(size.get(), changes.get());
    ZUtils::Ptr<ZStudio::Variant> two = variant([](ZStudio::Variant* v) { v->setFloat(2.0f); });
    EXPECT_EQ(manager->changePreference(size.get(), two.get()), ZUtils::kSuccess);
    // The same value again: it succeeds, but is not told.
    EXPECT_EQ(manager->changePreference(size.get(), two.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Variant> text = variant([](ZStudio::Variant* v) { v->setText("3"); });
    // The text "3" is not converted to a number. The write is refused and the preference stays at
    // 2.
    EXPECT_EQ(manager->changePreference(size.get(), text.get()), ZUtils::kInvalidData);
    // A change asked of the preference itself goes through the manager too.
    ZUtils::Ptr<ZStudio::ValueChanger> changer;
    ASSERT_EQ(changer.query(size.get()), ZUtils::kSuccess);
    EXPECT_EQ(changer->changeValue(variant([](ZStudio::Variant* v) { v->setFloat(4.0f); }).get()), ZUtils::kSuccess);
    messages->unsubscribe(size.get(), changes.get());
    // Traced: 1 to 2 is told, 2 to 2 is not, "3" is refused, and 2 to 4 through the preference's
    // own changer is told, which makes two.
    EXPECT_EQ(changes->count, 2) << "one message per change, none for the same value or a refused one";
    EXPECT_TRUE(holds(size.get(), variant([](ZStudio::Variant* v) { v->setFloat(4.0f); }).get()));
}

TEST(HostPreferences, ACommandOverABoolPreferenceShowsItsLabelAndTogglesIt)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    ZUtils::Ptr<ZStudio::Variant> off = variant([](ZStudio::Variant* v) { v->setBool(false); });
    ZUtils::Ptr<ZStudio::Value> autostart;
    // Registered directly and not through registerIn, because the label has to differ from the key
    // to show which of them the command takes as its text.
    ASSERT_EQ(registry->registerPreference(ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000007}"),
                                           "zstudio:test:autostart", "Start at once", off.get(), autostart.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::BoolPrefWrapCtxtCmdImpl> command =
        ZUtils::make<ZStudio::BoolPrefWrapCtxtCmdImpl>(autostart.get());
    EXPECT_STREQ(command->getText(), "Start at once");
    EXPECT_FALSE(command->isChecked());
    // The command needs no context, as it already holds its preference. Executing it turns false
    // into true, both in its own check mark and in the preference.
    EXPECT_EQ(command->execute(nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(command->isChecked());
    EXPECT_TRUE(holds(autostart.get(), variant([](ZStudio::Variant* v) { v->setBool(true); }).get()));
}

TEST(HostPreferences, TheHostOffersTheEdgeOfNewRegions)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    ZUtils::Ptr<ZStudio::Value> edge;
    // Nothing in this test registers the preference: it must already be there, with its default of
    // 1.
    ASSERT_EQ(registry->findPreference(ZStudio::kNewRegionSizePreference, edge.put()), ZUtils::kSuccess);
    EXPECT_TRUE(holds(edge.get(), variant([](ZStudio::Variant* v) { v->setFloat(1.0f); }).get()));
}

// Finds the action by the texts the user sees, with the ampersands that mark the shortcut letters,
// so renaming the menu or the action breaks the lookup. Returns null when there is none, which the
// caller asserts against.
QAction* preferencesAction(ZStudioHost::MainWindow& window)
{
    for (QAction* menu : window.menuBar()->actions()) {
        // An entry of the menu bar may have no menu, and the inner loop would then dereference
        // null.
        if (menu->text() != "&Edit" || !menu->menu())
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == "&Preferences...")
                return action;
        }
    }
    return nullptr;
}

TEST(HostPreferences, TheDialogEditsEachKindAndFollowsChangesMadeElsewhere)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    ZUtils::Ptr<ZStudio::Value> flag =
        registerIn(registry.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000008}"), "zstudio:test:Flag",
                   [](ZStudio::Variant* v) { v->setBool(false); });
    ZUtils::Ptr<ZStudio::Value> count =
        registerIn(registry.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F000009}"),
                   "zstudio:test:Count", [](ZStudio::Variant* v) { v->setUInt(2); });
    ZUtils::Ptr<ZStudio::Value> name =
        registerIn(registry.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F00000A}"), "zstudio:test:Name",
                   [](ZStudio::Variant* v) { v->setText("a"); });
    ZUtils::Ptr<ZStudio::Value> scale =
        registerIn(registry.get(), ZUtils::UUID::literal("{0C7D2E10-5E44-4A1B-9E0B-3C7A1F00000B}"),
                   "zstudio:test:Scale", [](ZStudio::Variant* v) { v->setFloat(1.0f); });
    ASSERT_TRUE(flag && count && name && scale);

    // The preferences are registered before the dialog is opened, so that it has a control for
    // them when the test looks.
    ZStudioHost::MainWindow window;
    QAction* open = preferencesAction(window);
    ASSERT_TRUE(open) << "Edit > Preferences...";
    open->trigger();
    auto* dialog = window.findChild<QDialog*>("preferences");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The controls carry the preference's key as their object name, and the type asked for is part
    // of the check: a check box for a bool, a spin box for an unsigned number, a line edit for
    // text and a double spin box for a float. A control of another type would come back as null.
    auto* box = dialog->findChild<QCheckBox*>("zstudio:test:Flag");
    auto* spin = dialog->findChild<QSpinBox*>("zstudio:test:Count");
    auto* line = dialog->findChild<QLineEdit*>("zstudio:test:Name");
    auto* number = dialog->findChild<QDoubleSpinBox*>("zstudio:test:Scale");
    ASSERT_TRUE(box && spin && line && number);
    EXPECT_EQ(box->text(), "zstudio:test:Flag");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(spin->value(), 2);
    EXPECT_EQ(spin->minimum(), 0) << "an unsigned preference";
    EXPECT_EQ(line->text(), "a");

    // On the box's mark: the row is wider than the box and its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ZStudioHostTest::typeInto(spin, "17");
    // Each keystroke of a number is not a change of its own: "2." is not shown back
    // as "2.000" while "2.5" is being typed.
    ZStudioHostTest::typeInto(number, "2.5");
    ZStudioHostTest::typeInto(line, "renamed");
    // Read while the dialog is still open and nothing has been confirmed: an edit takes effect at
    // once, and the settings checked below have it too.
    EXPECT_TRUE(holds(flag.get(), variant([](ZStudio::Variant* v) { v->setBool(true); }).get()));
    EXPECT_TRUE(holds(count.get(), variant([](ZStudio::Variant* v) { v->setUInt(17); }).get()));
    EXPECT_TRUE(holds(scale.get(), variant([](ZStudio::Variant* v) { v->setFloat(2.5f); }).get()));
    EXPECT_TRUE(holds(name.get(), variant([](ZStudio::Variant* v) { v->setText("renamed"); }).get()));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Halvoran", "zstudio");
    EXPECT_EQ(settings.value("preferences/zstudio:test:Name").toString(), "renamed");

    // Set on the preference and not through the dialog. The click above left the box checked, so
    // it has to follow this change to become unchecked.
    flag->setValue(variant([](ZStudio::Variant* v) { v->setBool(false); }).get());
    EXPECT_FALSE(box->isChecked()) << "a change made elsewhere is shown";
    open->trigger();
    EXPECT_EQ(window.findChildren<QDialog*>("preferences").size(), 1) << "the open dialog is raised";
    dialog->close();
}

} // namespace
