/*
 * Records UI events as short text and builds a simple test font. listen() registers the log with a
 * source and remembers that source's identity under a name; handleEvent() looks the identity up
 * and stores the name, symbol and arguments, which lines() and only() format later. Events from a
 * source with no name are logged under "?".
 */
#include "UITestSupport.h"

#include <stdio.h>

#include "ztest/TestSupport.h"

namespace UITest {

namespace {

// The UI manager lives as long as the program and holds fonts, textures and listeners
// of these services: they stay loaded, and the work queue is shut down at the end.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

} // namespace

void EventLog::listen(ZShellExt::EventSource* source, const std::string& name)
{
    ASSERT_EQ(source->addEventHandler(0, this), ZUtils::kSuccess);
    // Sources are compared by their Unknown pointer, so handleEvent() makes the same query before
    // it looks up the name. mNames keeps the bare pointer and holds no reference.
    ZUtils::Ptr<ZUtils::Unknown> identity;
    identity.query(source);
    mNames.emplace_back(identity.get(), name);
}

ZUtils::Result EventLog::handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event)
{
    ZUtils::Ptr<ZUtils::Unknown> identity;
    identity.query(source);
    std::string name = "?";
    for (const auto& [known, given] : mNames)
        if (known == identity.get())
            name = given;
    std::string arguments;
    for (uint32_t i = 0; i < event->getArgumentCount(); ++i) {
        ZUtils::Ptr<ZShell::ValueGenerator> value;
        event->getArgument(i, value.put());
        char text[64];
        ZMath::Vec2<float> point(0.0f, 0.0f);
        // A vector prints as "5,5", other values as an integer, and a missing value as -1. A space
        // precedes each argument but the first, so a point and button 0 give "5,5 0".
        if (value && value->getType() == 4 && ZUtils::succeeded(value->getVec2f(point)))
            snprintf(text, sizeof text, "%s%g,%g", i ? " " : "", point.x, point.y);
        else
            snprintf(text, sizeof text, "%s%d", i ? " " : "", value ? value->getInt() : -1);
        arguments += text;
    }
    mHeard.push_back({name, event->getSymbol(), arguments});
    return ZUtils::kSuccess;
}

std::vector<std::string> EventLog::lines() const
{
    std::vector<std::string> out;
    for (const Heard& heard : mHeard)
        out.push_back(heard.name + ":" + std::to_string(heard.symbol - HV::UIEventPointerEntered) + "(" +
                      heard.arguments + ")");
    return out;
}

std::vector<std::string> EventLog::only(uint32_t symbol) const
{
    std::vector<std::string> out;
    for (const Heard& heard : mHeard)
        if (heard.symbol == symbol)
            out.push_back(heard.name + "(" + heard.arguments + ")");
    return out;
}

ZUtils::Ptr<ZScene::Font> halfUnitFont(std::string_view codes, const ZScene::GlyphImage& cell)
{
    auto font = ZTest::create<ZScene::Font>(ZScene::CFont::kCLSID);
    if (!font)
        return font;
    font->setAscender(0.8f);
    font->setDescender(-0.2f);
    font->setHeight(1.2f);
    // The ink spans the descender to the ascender set above, 1.0 in all, which leaves 0.2 of the
    // 1.2 line height between lines.
    const ZScene::GlyphMetrics ink{{0.0f, -0.2f}, {0.5f, 0.8f}, {0.5f, 0.0f}};
    for (const char code : codes)
        font->addGlyph(uint32_t(code), ink, cell);
    return font;
}

} // namespace UITest
