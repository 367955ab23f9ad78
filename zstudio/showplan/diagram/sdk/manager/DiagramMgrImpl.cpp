/*
 * Serves the values the diagrams share (sizes, frame rates, fonts, the palette), keeps the list of
 * live diagrams and deletes what is selected. The constructor puts the object in a process-wide
 * pointer, which current() and shared() read and the destructor clears, and then registers the
 * preferences. Metrics and rates are looked up in constant tables, while the fonts are made at the
 * first request and kept. The connect and group tools follow the diagram list: on with an add, off
 * once the list is empty. A deletion runs as one compound action, committed or cancelled as a
 * whole.
 */
#include "DiagramMgrImpl.h"

#include <algorithm>

#include "zscenetools/FontCreator.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/FileHelpers.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramPalette.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

// Not counted: it does not keep the manager alive, so the destructor has to clear it.
DiagramMgrImpl* sCurrent = nullptr;

// Diagram units a second of plan time, and the base of the sizes of rows and handles.
constexpr float kUnitsPerSecond = 25.0f;
constexpr float kRowBase = 40.0f;

// A base times a decimal factor, both widened to double and rounded back to a float
// (so 40 x 0.02 comes out one step below the float nearest 0.8).
float scaled(float base, float factor)
{
    return static_cast<float>(static_cast<double>(base) * static_cast<double>(factor));
}

// One row of the metric table. A base of 0 marks the value as a constant, so a scaled row needs a
// base other than 0.
struct Metric {
    float base; // 0: a constant
    float value;
};

constexpr float A = kUnitsPerSecond;
constexpr float B = kRowBase;

// By index: {base, factor} or {0, constant}.
constexpr Metric kMetrics[kLastMetric + 1] = {
    {A, 0.01f}, {A, 1.0f},  {0, -500},  {0, 500},   {0, 450},   {A, 0.0001f}, {A, 10000.0f}, {0, 1},     {0, -502},
    {A, 0.1f},  {B, 0.9f},  {A, 0.2f},  {B, 0.05f}, {B, 0.05f}, {B, 0.15f},   {B, 0.5f},     {B, 0.5f},  {A, 0.2f},
    {B, 0.2f},  {B, 0.15f}, {B, 0.25f}, {0, -320},  {0, -300},  {0, 50},      {0, 40},       {0, 5},     {0, 20},
    {0, 10},    {0, 20},    {0, 15},    {0, 75},    {0, 40},    {B, 0.15f},   {B, 1.0f},     {B, 0.25f}, {B, 0.02f},
    {0, -400},  {B, 1.0f},  {B, 0.2f},  {B, 0.2f},  {0, -200},
};

// Indexed by the display format: 2 gives 24, and format 0, the one getTimeDisplayFormat() reports,
// gives 1. The array takes its size from the last format, so a format added without a rate here
// would read 0 instead of failing to compile.
constexpr float kFrameRates[kLastTimeDisplayFormat + 1] = {1, 60, 24, 25, 30, 48, 50, 60, 1};

} // namespace

DiagramMgrImpl::DiagramMgrImpl()
{
    // Set before the registration, which creates other objects: whatever asks for current() or
    // shared() meanwhile finds this manager and does not start a second one.
    sCurrent = this;
    registerPreferences();
}

void DiagramMgrImpl::registerPreferences()
{
    // The two view preferences, which every diagram view follows.
    struct Row {
        ZUtils::UUID id;
        const char* key;
        const char* label;
        bool initial;
    };
    static constexpr Row kRows[] = {
        {kShowVerticalGuidePreference, "zstudio:showplan:TimelineDiagramViewShowVerticalGuide", "Show Vertical Guide",
         false},
        {kShowTimeAxisPreference, "zstudio:showplan:TimelineDiagramViewShowTimeAxis", "Show Time Axis", true},
    };
    ZUtils::Ptr<PreferenceRegistry> registry;
    // Without a registry the function ends here, so the palette further down is not made early
    // either.
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(kPreferenceManagerClass, nullptr, PreferenceRegistry::kIID,
                                                       registry.putVoid())) ||
        !registry)
        return;
    for (const Row& row : kRows) {
        // Each row gets its own variant, and a row that fails is passed over without stopping the
        // others.
        ZUtils::Ptr<Variant> initial = newVariant();
        ZUtils::Ptr<Value> preference;
        if (initial && ZUtils::succeeded(initial->setBool(row.initial)))
            registry->registerPreference(row.id, row.key, row.label, initial.get(), preference.put());
    }
    // The colours the diagrams draw in are preferences too, listed from the start rather
    // than once a diagram is first drawn: the palette registers its own when it is made,
    // and the host's palette, which it asks for the others, when first asked.
    ZUtils::Ptr<Palette> palette;
    // The colour read is dropped; the request is made for its side effect alone.
    ZMath::Vec4f colour(0.0f);
    if (ZUtils::succeeded(
            ZUtils::PtrBase::createInstance(kStandardDiagramPaletteClass, nullptr, Palette::kIID, palette.putVoid())) &&
        palette)
        palette->getColor(kLineColour[0], &colour);
}

DiagramMgrImpl::~DiagramMgrImpl()
{
    // If a second manager was constructed after this one, the pointer already names that one and
    // must survive this destructor.
    if (sCurrent == this)
        sCurrent = nullptr;
}

DiagramMgrImpl* DiagramMgrImpl::current()
{
    return sCurrent;
}

DiagramMgrImpl* DiagramMgrImpl::shared()
{
    // The local pointer lets go at the end of the block, so the answer is read from sCurrent,
    // which the constructor set. If the creation failed, or nothing else kept the object, sCurrent
    // is null again and the caller gets null.
    if (!sCurrent) {
        ZUtils::Ptr<DiagramMgr> made(kDiagramMgrClass);
    }
    return sCurrent;
}

float DiagramMgrImpl::getMetric(uint32_t index)
{
    if (index > kLastMetric) {
        Z_LOG_ERROR("zstudio", "Unsupported metric %u", index);
        return 0.0f;
    }
    // Index 1 is {25, 1} and gives 25; index 10 is {40, 0.9} and gives 36; index 2 has base 0 and
    // gives its constant, -500.
    const Metric& metric = kMetrics[index];
    return metric.base == 0 ? metric.value : scaled(metric.base, metric.value);
}

float DiagramMgrImpl::getFrameRate(uint32_t format)
{
    if (format > kLastTimeDisplayFormat) {
        Z_LOG_ERROR("zstudio", "Unsupported time display format %u", format);
        return 0.0f;
    }
    return kFrameRates[format];
}

ZUtils::Result DiagramMgrImpl::getPalette(ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // The object is requested as a Palette although the parameter is typed Unknown, hence the cast
    // of the out pointer.
    return ZUtils::PtrBase::createInstance(kStandardDiagramPaletteClass, nullptr, Palette::kIID,
                                           reinterpret_cast<void**>(out));
}

void DiagramMgrImpl::makeFonts()
{
    // The null slots go in before anything can fail. They make the vector non-empty, which
    // getFont() takes as "already tried", so a missing font file is not looked for again at each
    // request.
    mFonts.assign(kFontCount, nullptr);
    const ZUtils::String path = defaultFontFile();
    if (path.size() == 0)
        return;
    ZScene::CFontCreator creator;
    if (!creator)
        return;
    // Latin-1 and general punctuation.
    const ZScene::CodePointRange ranges[] = {{0, 0xFF}, {0x2000, 0x206F}, {0, 0}};
    ZUtils::Ptr<ZScene::Font> font;
    if (ZUtils::failed(creator->createFont(path.utf8(), "Dialog Font", font.put(), 512, 1, 1, ranges)))
        return;
    // Every index shares the one font, with each slot holding its own reference.
    std::fill(mFonts.begin(), mFonts.end(), font);
}

// Success does not promise a font: when none could be made, the result is still kSuccess and *out
// is null, so callers must test the pointer. A font handed out carries a reference for the caller
// to release.
ZUtils::Result DiagramMgrImpl::getFont(uint32_t index, ZScene::Font** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    if (index >= kFontCount)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (mFonts.empty())
        makeFonts();
    if (ZScene::Font* font = mFonts[index].get()) {
        font->addRef();
        *out = font;
    }
    return ZUtils::kSuccess;
}

void DiagramMgrImpl::enableDiagramTools(bool enabled)
{
    // A tool that cannot be had by its class id gives a null pointer and is skipped.
    for (const ZUtils::UUID& tool : {kConnectToolClass, kGroupToolClass})
        if (ZUtils::Ptr<Command> command(tool); command)
            command->setEnabled(enabled);
}

ZUtils::Result DiagramMgrImpl::addDiagram(Diagram* diagram)
{
    if (!diagram)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // A diagram is listed once however often it is added, so a single removal is enough to take it
    // out.
    if (std::find(mDiagrams.begin(), mDiagrams.end(), diagram) == mDiagrams.end())
        mDiagrams.push_back(diagram);
    enableDiagramTools(true);
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramMgrImpl::removeDiagram(Diagram* diagram)
{
    if (!diagram)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const auto found = std::find(mDiagrams.begin(), mDiagrams.end(), diagram);
    // Removing a diagram that is not listed is no error.
    if (found != mDiagrams.end())
        mDiagrams.erase(found);
    // With two diagrams open, the first removal leaves the tools on and the second switches them
    // off.
    if (mDiagrams.empty())
        enableDiagramTools(false);
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramMgrImpl::getDiagram(uint32_t index, Diagram** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    // Indices follow the order of adding and close up on removal: after index 1 of three is
    // removed, the former index 2 answers to 1. Do not keep an index across a removal.
    if (index >= mDiagrams.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // The list holds plain pointers, so the caller's reference has to be added here.
    mDiagrams[index]->addRef();
    *out = mDiagrams[index];
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramMgrImpl::registerBindings(KeyBindingRegistry* registry)
{
    if (!registry)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    struct Row {
        ZUtils::UUID id;
        const char* command;
        const char* key;
    };
    static constexpr Row kRows[] = {
        {kLayoutBinding, "zstudio:showplan:diagram.layout", "L"},
        {kExecuteBinding, "zstudio:showplan:diagram.execute", "X"},
        {kStopBinding, "zstudio:showplan:diagram.stop", "Esc"},
    };
    // The first failure ends the loop and is returned; the rows before it are in the registry by
    // then.
    for (const Row& row : kRows) {
        ZUtils::Ptr<KeyBinding> binding(kKeyBindingClass);
        if (!binding)
            return ZUtils::raiseError(ZUtils::kFailure);
        ZUtils::Result result = binding->setBinding(row.id, row.command, row.key, 0);
        if (ZUtils::succeeded(result))
            result = registry->addBinding(1, binding.get());
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramMgrImpl::removeSelection()
{
    ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass);
    if (!selection)
        return ZUtils::kSuccess;
    // Connections first: deleting an element takes its connections with it.
    std::vector<ZUtils::Ptr<Entry>> connections;
    std::vector<ZUtils::Ptr<Entry>> elements;
    // The entries are gathered into counted pointers first, so the deletions below do not depend
    // on the selection staying as it was. An entry that is neither a connection nor an element is
    // left alone.
    for (const ZUtils::Ptr<Entry>& entry : entriesOf(selection.get())) {
        if (entryObject<ZShowPlan::Connection>(entry.get()))
            connections.push_back(entry);
        else if (entryObject<ZShowPlan::Element>(entry.get()))
            elements.push_back(entry);
    }
    // Leaving before the compound begins keeps an empty selection from producing an empty action.
    if (connections.empty() && elements.empty())
        return ZUtils::kSuccess;
    ZUtils::Ptr<CompoundAction> step(kCompoundActionClass);
    ZUtils::Ptr<ActionManager> actions(kActionManagerClass);
    ZUtils::Ptr<ZShowPlan::ConnectionHandler> connectionHandler(ZShowPlan::kConnectionHandlerClass);
    ZUtils::Ptr<ZShowPlan::ElementHandler> elementHandler(ZShowPlan::kElementHandlerClass);
    // All four services are checked before beginCompound(), so a missing one changes nothing in
    // the plan.
    if (!step || !actions || !connectionHandler || !elementHandler)
        return ZUtils::raiseError(ZUtils::kFailure);
    step->setText("Delete timeline items");
    step->setFlag(1);
    ZUtils::Result result = actions->beginCompound(step.get());
    // The result is part of both loop conditions: if the second of three connections fails, the
    // third and all elements are skipped and the compound is cancelled.
    for (size_t index = 0; ZUtils::succeeded(result) && index < connections.size(); ++index)
        result = connectionHandler->removeConnection(connections[index].get());
    for (size_t index = 0; ZUtils::succeeded(result) && index < elements.size(); ++index)
        result = elementHandler->deleteElement(elements[index].get());
    if (ZUtils::failed(result)) {
        // The caller gets the error that stopped the deletion, not the outcome of the cancelling.
        actions->cancelCompound(step.get(), 1);
        return result;
    }
    return actions->commitCompound(step.get());
}

} // namespace ZStudio
