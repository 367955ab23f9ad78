// The fixture of the body editors' tests: a planet of the planet library as the node of
// the navigator's current clickable, and the menu over that navigator. A derived
// fixture makes what else the body has in prepare(), before the menu is made.
#pragma once

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "planet/Planet.h"

namespace MenuTest {

class BodyEditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stand-in of the resolution manager first: the planet's plug-ins bring the real one.
        resolutions().selected = 0;
        planet = ZUtils::Ptr<HV::Planet>(HV::kPlanetClass);
        ASSERT_TRUE(planet);
        prepare();
        if (HasFatalFailure())
            return;
        clickable->node = ZUtils::Ptr<ZScene::Node>(planet.get());
        navigator->current = ZUtils::Ptr<HV::Clickable>(clickable.get());
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        menu->setNavigator(navigator.get());
    }
    void TearDown() override
    {
        if (menu)
            menu->setNavigator(nullptr);
    }
    virtual void prepare() {}

    ZUtils::Ptr<HV::Planet> planet;
    ZUtils::Ptr<ClickableDouble> clickable = ZUtils::make<ClickableDouble>();
    ZUtils::Ptr<NavigatorDouble> navigator = ZUtils::make<NavigatorDouble>();
    ZUtils::Ptr<HV::HalvoranUIImpl> menu;
};

} // namespace MenuTest
