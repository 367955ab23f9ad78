// The window keyboard's key table, its window listener and its events.
#include "Win32Impl.h"

#include "ValueAttributes.h"
#include "zdinput/DirectInput.h"
#include "zinput/Symbols.h"
#include "zshell/Attribute.h"
#include "zutils/Symbol.h"
#include "zwindow/WindowSystem.h"

namespace ZInput {

namespace {

struct KeyRow {
    uint8_t code; // virtual-key code
    uint32_t symbol;
};

// The keys that post events, in the order of their attributes. The generic Shift, Ctrl
// and Alt codes (16 to 18) have no row: their left and right forms do.
constexpr KeyRow kKeys[] = {
    {27, 0x10040},  {49, 0x10041},  {50, 0x10042},  {51, 0x10043},  {52, 0x10044},  {53, 0x10045},  {54, 0x10046},
    {55, 0x10047},  {56, 0x10048},  {57, 0x10049},  {48, 0x1004A},  {189, 0x1004B}, {8, 0x1004D},   {9, 0x1004E},
    {81, 0x1004F},  {87, 0x10050},  {69, 0x10051},  {82, 0x10052},  {84, 0x10053},  {89, 0x10054},  {85, 0x10055},
    {73, 0x10056},  {79, 0x10057},  {80, 0x10058},  {219, 0x10059}, {221, 0x1005A}, {13, 0x1005B},  {162, 0x1005C},
    {65, 0x1005D},  {83, 0x1005E},  {68, 0x1005F},  {70, 0x10060},  {71, 0x10061},  {72, 0x10062},  {74, 0x10063},
    {75, 0x10064},  {76, 0x10065},  {186, 0x10066}, {222, 0x10067}, {223, 0x10068}, {160, 0x10069}, {90, 0x1006B},
    {88, 0x1006C},  {67, 0x1006D},  {86, 0x1006E},  {66, 0x1006F},  {78, 0x10070},  {77, 0x10071},  {188, 0x10072},
    {190, 0x10073}, {191, 0x10074}, {161, 0x10075}, {164, 0x10077}, {32, 0x10078},  {20, 0x10079},  {112, 0x1007A},
    {113, 0x1007B}, {114, 0x1007C}, {115, 0x1007D}, {116, 0x1007E}, {117, 0x1007F}, {118, 0x10080}, {119, 0x10081},
    {120, 0x10082}, {121, 0x10083}, {144, 0x10084}, {145, 0x10085}, {96, 0x10091},  {97, 0x1008E},  {98, 0x1008F},
    {99, 0x10090},  {100, 0x1008A}, {101, 0x1008B}, {102, 0x1008C}, {103, 0x10086}, {104, 0x10087}, {105, 0x10088},
    {107, 0x1008D}, {109, 0x10089}, {106, 0x10099}, {111, 0x10098}, {110, 0x10092}, {220, 0x10093}, {122, 0x10094},
    {123, 0x10095}, {163, 0x10097}, {42, 0x1009A},  {165, 0x1009B}, {19, 0x1009C},  {36, 0x1009D},  {38, 0x1009E},
    {33, 0x1009F},  {37, 0x100A0},  {39, 0x100A1},  {35, 0x100A2},  {40, 0x100A3},  {34, 0x100A4},  {45, 0x100A5},
    {46, 0x100A6},  {91, 0x100A7},  {92, 0x100A8},
};

// The code points of UTF-8 text (a malformed byte stands for itself).
std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 1;
        uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        size_t taken = 1;
        for (; taken < length && i + taken < text.size() && (uint8_t(text[i + taken]) >> 6) == 2; ++taken)
            point = (point << 6) | (uint8_t(text[i + taken]) & 0x3F);
        points.push_back(taken == length ? point : lead);
        i += taken == length ? length : 1;
    }
    return points;
}

} // namespace

Win32Impl::Win32Impl() : DeviceBase(DeviceTypeKeyboard, "Win32 Keyboard")
{
    for (const KeyRow& row : kKeys)
        addAttribute(ZUtils::make<ByteValue>(row.symbol, 0, &mKeys[row.code]).get());
    addStandardAttributes();
    // The application window: the one the input manager feeds the keyboard from.
    // Without it the device never sees a key.
    const uint32_t window = ZDInput::directInput().listenedWindow();
    if (ZWindow::Window* found = window ? ZWindow::windowSystem().findWindow(window) : nullptr) {
        found->addListener(&mListener);
        mWindow = window;
    }
}

Win32Impl::~Win32Impl()
{
    // The window may be gone already: look it up by number.
    if (mWindow != 0)
        if (ZWindow::Window* window = ZWindow::windowSystem().findWindow(mWindow))
            window->removeListener(&mListener);
}

// The events go on to the window's other listeners: the keyboard of the DirectInput
// layer reads the same keys.
bool Win32Impl::WindowListener::handleEvent(ZWindow::Window*, const ZWindow::Event& event)
{
    switch (event.type) {
    case ZWindow::EventType::KeyDown:
        mDevice.keyChange(event.virtualKey, 1);
        break;
    case ZWindow::EventType::KeyUp:
        mDevice.keyChange(event.virtualKey, 0);
        break;
    case ZWindow::EventType::Text:
        for (uint32_t code : codePoints(event.text))
            mDevice.character(code);
        break;
    default:
        break;
    }
    return false;
}

void Win32Impl::keyChange(uint32_t code, uint8_t state)
{
    if (code > 255 || mKeys[code] == state)
        return;
    mKeys[code] = state;
    if (!hasEventQueue())
        return;
    for (const KeyRow& row : kKeys) {
        if (row.code != code)
            continue;
        ZUtils::Ptr<ZShell::Attribute> key;
        if (ZUtils::succeeded(getAttribute(row.symbol, 0, key.put())))
            postEvent(state == 1, key.get());
        return;
    }
}

void Win32Impl::character(uint32_t code)
{
    if (!hasEventQueue())
        return;
    ZShell::CAttribute value;
    ZUtils::CSymbolManager symbols;
    if (!value || !symbols)
        return;
    value->setId(symbols->intern("Character"));
    value->setSlot(0);
    value->setUInt(code);
    postMessage(EventChar, value.get());
}

} // namespace ZInput
