// Preferences of a plug-in on the real editor host: a bool preference answers the
// value and description interfaces through itself, its plug-in offers each object
// once, and published in the host's registry it shows in the Preferences dialog, takes
// the value the host keeps and follows every change made there or asked of it.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/PreferenceBases.h"
#include "zsscene/AnimationPreferences.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// Each test its own id and key: the host's registry lives as long as the program.
struct PrefId {
    ZUtils::UUID id;
    const char* key;
};

Ptr<ZStudio::BoolPreference> makeFlag(const PrefId& which, bool* variable, bool defaultValue)
{
    return ZUtils::make<ZStudio::BoolPreference>(which.id, variable, which.key, "Start at once", "Starts the clock",
                                                 "<p>Starts it.</p>", 0, defaultValue, 2u);
}

bool holds(ZStudio::Value* value)
{
    Ptr<ZStudio::Variant> held;
    bool flag = false;
    if (value && ZUtils::succeeded(value->getValue(held.put())) && held)
        held->getBool(&flag);
    return flag;
}

class Offering final : public ZStudio::PreferencePluginBase {
public:
    using PreferencePluginBase::addPreference;
};

TEST(PreferenceBases, ABoolPreferenceAnswersItsValueAndDescriptionThroughItself)
{
    bool variable = true;
    const PrefId which{ZUtils::UUID::literal("{5E0B7F31-2C4A-4E77-8E0D-7B1A2C3D4E01}"), "zstudio:test:startAtOnce"};
    Ptr<ZStudio::BoolPreference> preference = makeFlag(which, &variable, false);

    ZUtils::UUID id{};
    EXPECT_EQ(preference->getId(&id), ZUtils::kSuccess);
    EXPECT_EQ(id, which.id);
    EXPECT_EQ(preference->getScope(), 2u);
    Ptr<ZStudio::Variant> defaultValue;
    ASSERT_EQ(preference->getDefault(defaultValue.put()), ZUtils::kSuccess);
    bool flag = true;
    ASSERT_TRUE(defaultValue && ZUtils::succeeded(defaultValue->getBool(&flag)));
    EXPECT_FALSE(flag);

    Ptr<ZStudio::Named> named;
    ASSERT_EQ(named.query(static_cast<ZStudio::Preference*>(preference.get())), ZUtils::kSuccess);
    EXPECT_STREQ(named->getName(), which.key);
    Ptr<ZStudio::ControlDesc> description;
    ASSERT_EQ(description.query(static_cast<ZStudio::Preference*>(preference.get())), ZUtils::kSuccess);
    EXPECT_STREQ(description->getLabel(), "Start at once");
    Ptr<ZStudio::PopupHelp> help;
    EXPECT_EQ(help.query(static_cast<ZStudio::Preference*>(preference.get())), ZUtils::kSuccess);

    // The value reads the variable and, through the preference's ValueChanger, the
    // host's preference manager writes it.
    Ptr<ZStudio::Value> value;
    ASSERT_EQ(value.query(static_cast<ZStudio::Preference*>(preference.get())), ZUtils::kSuccess);
    EXPECT_TRUE(holds(value.get()));
    Ptr<ZStudio::ValueChanger> changer;
    ASSERT_EQ(changer.query(value.get()), ZUtils::kSuccess);
    EXPECT_EQ(changer->changeValue(ZStudio::createBoolVariant(false).get()), ZUtils::kSuccess);
    EXPECT_FALSE(variable);
    EXPECT_FALSE(holds(value.get()));
    EXPECT_EQ(changer->changeValue(ZStudio::createBoolVariant(true).get()), ZUtils::kSuccess);
    EXPECT_TRUE(variable);

    void* nothing = &variable;
    EXPECT_EQ(preference->queryInterface(ZStudio::PreferencePlugin::kIID, &nothing), ZUtils::kNoInterface);
    EXPECT_EQ(nothing, nullptr);
}

TEST(PreferenceBases, APreferenceWithoutADefaultGivesNone)
{
    Ptr<ZStudio::PreferenceBase> bare = ZUtils::make<ZStudio::PreferenceBase>();
    ZStudio::Variant* defaultValue = ZStudio::createBoolVariant(true).detach();
    ZStudio::Variant* kept = defaultValue;
    EXPECT_EQ(bare->getDefault(&defaultValue), ZUtils::kSuccess);
    EXPECT_EQ(defaultValue, nullptr);
    kept->release();
}

TEST(PreferenceBases, ReleasingThePreferenceReleasesItsDescription)
{
    bool variable = false;
    Ptr<ZStudio::BoolPreference> preference = makeFlag(
        {ZUtils::UUID::literal("{5E0B7F31-2C4A-4E77-8E0D-7B1A2C3D4E02}"), "zstudio:test:released"}, &variable, false);
    Ptr<ZStudio::Named> named;
    ASSERT_EQ(named.query(static_cast<ZStudio::Preference*>(preference.get())), ZUtils::kSuccess);
    preference.reset();
    EXPECT_EQ(named->addRef(), 2u) << "only this test holds the description";
    named->release();
}

TEST(PreferenceBases, APluginOffersEachObjectOnceInOrder)
{
    bool first = false;
    bool second = false;
    Ptr<ZStudio::BoolPreference> one =
        makeFlag({ZUtils::UUID::literal("{5E0B7F31-2C4A-4E77-8E0D-7B1A2C3D4E03}"), "zstudio:test:one"}, &first, false);
    Ptr<ZStudio::BoolPreference> two =
        makeFlag({ZUtils::UUID::literal("{5E0B7F31-2C4A-4E77-8E0D-7B1A2C3D4E04}"), "zstudio:test:two"}, &second, false);
    Ptr<Offering> plugin = ZUtils::make<Offering>();
    ZUtils::CUnknownCollector empty;
    EXPECT_EQ(plugin->getPreferences(empty.get()), ZUtils::kSuccess);
    EXPECT_EQ(empty->remaining(), 0u);

    plugin->addPreference(one.get());
    plugin->addPreference(two.get());
    plugin->addPreference(one.get());
    ZUtils::CUnknownCollector offered;
    ASSERT_EQ(plugin->getPreferences(offered.get()), ZUtils::kSuccess);
    std::vector<ZUtils::Unknown*> objects;
    ZUtils::forEachItem(offered.get(), [&](ZUtils::Unknown* object) { objects.push_back(object); });
    const std::vector<ZUtils::Unknown*> expected{static_cast<ZStudio::Preference*>(one.get()),
                                                 static_cast<ZStudio::Preference*>(two.get())};
    EXPECT_EQ(objects, expected);
}

TEST(PreferenceBases, APublishedPreferenceFollowsTheHostsDialog)
{
    const PrefId which{ZUtils::UUID::literal("{5E0B7F31-2C4A-4E77-8E0D-7B1A2C3D4E05}"), "zstudio:test:followed"};
    // The host kept "on" from an earlier run.
    Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    Ptr<ZStudio::Value> kept;
    ASSERT_EQ(registry->registerPreference(which.id, which.key, "Start at once", ZStudio::createBoolVariant(true).get(),
                                           kept.put()),
              ZUtils::kSuccess);

    bool variable = false;
    Ptr<ZStudio::BoolPreference> preference = makeFlag(which, &variable, false);
    Ptr<Offering> plugin = ZUtils::make<Offering>();
    plugin->addPreference(preference.get());
    ASSERT_TRUE(preference->isPublished());
    EXPECT_TRUE(variable) << "the value the host keeps";

    // Asked of the preference: the host's preference changes, and the variable with it.
    Ptr<ZStudio::Value> value;
    ASSERT_EQ(value.query(static_cast<ZStudio::Preference*>(preference.get())), ZUtils::kSuccess);
    Ptr<ZStudio::ValueChanger> changer;
    ASSERT_EQ(changer.query(value.get()), ZUtils::kSuccess);
    EXPECT_EQ(changer->changeValue(ZStudio::createBoolVariant(false).get()), ZUtils::kSuccess);
    EXPECT_FALSE(holds(kept.get()));
    EXPECT_FALSE(variable);

    // Clicked in the Preferences dialog.
    ZStudioHost::MainWindow window;
    auto* dialog = qobject_cast<QDialog*>(window.showPreferences());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* box = dialog->findChild<QCheckBox*>(which.key);
    ASSERT_TRUE(box) << "a row under the preference's key";
    EXPECT_EQ(box->text(), "Start at once");
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(variable);
    EXPECT_TRUE(holds(value.get()));
    dialog->close();
}

} // namespace

namespace {

// The animation editors' switch, as the host shows it once the plug-in is made.
TEST(AnimationPreferences, OfferTheAutostartSwitchToTheHost)
{
    Ptr<ZStudio::PreferencePlugin> plugin(ZStudio::kAnimationPreferencesClass);
    ASSERT_TRUE(plugin);
    Ptr<ZStudio::PreferencePlugin> again(ZStudio::kAnimationPreferencesClass);
    EXPECT_EQ(plugin.get(), again.get()) << "one plug-in";

    // One group, "Scene", "Animations", "Simulation", holding the switch's control.
    ZUtils::CUnknownCollector offered;
    ASSERT_EQ(plugin->getPreferences(offered.get()), ZUtils::kSuccess);
    ASSERT_EQ(offered->remaining(), 1u);
    ZUtils::Unknown* object = nullptr;
    ASSERT_EQ(offered->next(1, &object, nullptr), ZUtils::kSuccess);
    Ptr<ZStudio::PreferenceGroup> page;
    EXPECT_EQ(page.query(object), ZUtils::kSuccess);
    object->release();
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->getName(), "Scene");
    EXPECT_STREQ(page->getSection(), "Animations");
    EXPECT_STREQ(page->getTitle(), "Simulation");
    ASSERT_EQ(page->getControlCount(), 1u);
    Ptr<ZStudio::Control> control;
    ASSERT_EQ(page->getControl(0, control.put()), ZUtils::kSuccess);
    Ptr<ZStudio::Preference> autostart;
    EXPECT_EQ(autostart.query(control.get()), ZUtils::kSuccess);
    ASSERT_TRUE(autostart);
    ZUtils::UUID id{};
    autostart->getId(&id);
    EXPECT_EQ(id, ZStudio::kAnimationAutostartPreference);
    EXPECT_EQ(autostart->getScope(), 2u);
    Ptr<ZStudio::Named> named;
    ASSERT_EQ(named.query(autostart.get()), ZUtils::kSuccess);
    EXPECT_STREQ(named->getName(), "zstudio:animation:autostart");

    Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    Ptr<ZStudio::Value> shown;
    ASSERT_EQ(registry->findPreference(ZStudio::kAnimationAutostartPreference, shown.put()), ZUtils::kSuccess);
    Ptr<ZStudio::ControlDesc> description;
    ASSERT_EQ(shown->getDesc(description.put()), ZUtils::kSuccess);
    EXPECT_STREQ(description->getLabel(), "Always start simulation when playing animations.");
    EXPECT_FALSE(holds(shown.get())) << "off at first";

    Ptr<ZStudio::Value> value;
    ASSERT_EQ(value.query(autostart.get()), ZUtils::kSuccess);
    shown->setValue(ZStudio::createBoolVariant(true).get());
    EXPECT_TRUE(holds(value.get())) << "the plug-in's switch follows the host";
    shown->setValue(ZStudio::createBoolVariant(false).get());
    EXPECT_FALSE(holds(value.get()));
}

// The Preferences dialog shows the switch in its group's box, and no second time.
TEST(AnimationPreferences, TheDialogShowsTheSwitchUnderItsGroup)
{
    Ptr<ZStudio::PreferencePlugin> plugin(ZStudio::kAnimationPreferencesClass);
    ASSERT_TRUE(plugin);
    ZStudioHost::MainWindow window;
    auto* dialog = qobject_cast<QDialog*>(window.showPreferences());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* group = dialog->findChild<QGroupBox*>("Scene/Animations/Simulation");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), "Scene / Animations / Simulation");
    const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>("zstudio:animation:autostart");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front()->parent(), group);
    EXPECT_EQ(boxes.front()->text(), "Always start simulation when playing animations.");
    // Ticked there, the switch is on; cleared, off again.
    Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    Ptr<ZStudio::Value> autostart;
    ASSERT_EQ(registry->findPreference(ZStudio::kAnimationAutostartPreference, autostart.put()), ZUtils::kSuccess);
    const bool before = holds(autostart.get());
    QTest::mouseClick(boxes.front(), Qt::LeftButton, {}, QPoint(6, boxes.front()->height() / 2));
    EXPECT_NE(holds(autostart.get()), before);
    QTest::mouseClick(boxes.front(), Qt::LeftButton, {}, QPoint(6, boxes.front()->height() / 2));
    EXPECT_EQ(holds(autostart.get()), before);
    dialog->close();
}

} // namespace
