// What the UI tests share: a control of the plain control base whose pointer
// answer is chosen, a handler that records the events it hears, and the attribute
// setters the menu would use.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uihelp/UIControlContainerBaseExt.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace UITest {

// A plain control; `consumes` false lets pointer events through to what lies under it.
class TestControl final : public HV::UIControlBaseExt<HV::UIControl> {
public:
    explicit TestControl(bool consumes = true) { mConsumesPointer = consumes; }
};

// One event heard: its symbol, the source, and its arguments as text.
struct Heard {
    std::string name;
    uint32_t symbol;
    std::string arguments;
};

// Registers with sources for every event and records what it hears, tagged with the
// name given to each source.
class EventLog final : public ZUtils::Implement<ZShellExt::EventHandler> {
public:
    void listen(ZShellExt::EventSource* source, const std::string& name);
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override;
    // "name:symbol-offset(arguments)" for each event, in order; the offset is from
    // HV::UIEventPointerEntered (0 entered, 1 left, 2 moved, 3 clicked, 4 pressed, 5 released).
    std::vector<std::string> lines() const;
    // The lines of one event symbol only.
    std::vector<std::string> only(uint32_t symbol) const;
    void clear() { mHeard.clear(); }

    std::vector<Heard> mHeard;
    std::vector<std::pair<ZUtils::Unknown*, std::string>> mNames;
};

} // namespace UITest

#include <string_view>

#include "uitest/UIProfile.h"
#include "zscenerenderables/Font.h"

namespace UITest {

// A font of the given glyphs, each half a unit wide with ink from the descent (-0.2)
// to the ascent (0.8) and showing `cell` of the font's texture, lines 1.2 apart; null
// when no font can be made.
ZUtils::Ptr<ZScene::Font> halfUnitFont(std::string_view codes, const ZScene::GlyphImage& cell);

} // namespace UITest
