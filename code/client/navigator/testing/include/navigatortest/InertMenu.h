#pragma once
// A menu system (HV::HalvoranUI) for tests to derive from: it keeps no navigator
// (kFailure and null), takes every notice and does nothing with it, and its menu is
// never visible. A test overrides what it watches.
#include <stdint.h>

#include "uihelp/HalvoranUI.h"
#include "zutils/Implement.h"

namespace NavigatorTest {

class InertMenu : public ZUtils::Implement<HV::HalvoranUI> {
public:
    void setNavigator(HV::Navigator*) override {}
    ZUtils::Result getNavigator(HV::Navigator** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result targetChanged(HV::Clickable*) override { return ZUtils::kSuccess; }
    void toggleHelp() override {}
    void addDocumentary(int32_t) override {}
    void removeDocumentary(int32_t) override {}
    ZUtils::Result showMenu() override { return ZUtils::kSuccess; }
    void hideMenu() override {}
    bool isMenuVisible() override { return false; }
    void showLoadingIndication() override {}
    void hideLoadingIndication() override {}
    void clearBannerSubject() override {}
    void reapplyLandscapeDetail() override {}
};

} // namespace NavigatorTest
