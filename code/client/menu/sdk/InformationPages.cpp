// The pages of the main menu besides the settings: View, Documentary, Time with its
// readouts and adjusters, Help, Dinosaurs, About, the three "What's" pages and Credits;
// and the time page's commands on the date service; the start-up splash.
#include <array>
#include <cstdio>
#include <string>

#include "HalvoranUIImpl.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"
#include "zscenerenderables/Font.h"

namespace HV {

namespace {

constexpr const char* kWhatsCool = "Explore a living planet\n\n"
                                   "  * Fly from orbit down to the ground without a break\n"
                                   "  * Watch the weather, the oceans and the day pass\n\n"
                                   "Learn as you go\n\n"
                                   "  * Documentaries guide you to the places worth seeing\n"
                                   "  * Markers name the bodies and sites around you";
constexpr const char* kWhatsNew = "December 2026\n\n"
                                  "  * Settings for shadows, high dynamic range and supersampling\n"
                                  "  * Sign-in and offline display\n\n"
                                  "June 2026\n\n"
                                  "  * First release";
constexpr const char* kWhatsNext = "  * More planets to visit\n\n"
                                   "  * More documentaries\n\n"
                                   "  * Shared journeys with friends";

// The credits: a heading and its rows of one or two names.
struct CreditGroup {
    const char* heading;
    // The lists refer to their names without owning them, so a group may only be used while the
    // braces it was written from are alive. Use it on the spot, as buildCredits does, and do not
    // store it.
    std::initializer_list<std::initializer_list<const char*>> rows;
};

// The day of the month with its English ordinal suffix: 1st, 2nd, 3rd, 4th ... 11th.
std::string ordinalDay(int32_t day)
{
    const char* suffix = "th";
    // Days 11 to 13 must keep "th" although they end in 1 to 3, so the whole stretch from 10 to 20
    // skips the switch. Day 12 gives "12th", while day 22 has last digit 2 and gives "22nd".
    if (day < 10 || day > 20) {
        switch (day % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(day) + suffix;
}

const char* monthName(int32_t month)
{
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    // Months count from 1, the table from 0. Anything outside 1 to 12 gets a text instead of
    // reading past the table, and the pointer returned stays valid because it refers to a literal.
    return month >= 1 && month <= 12 ? kMonths[size_t(month - 1)] : "Invalid month";
}

// The hour, minute and second steps in days.
constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = kHour / 60.0;
constexpr double kSecond = kMinute / 60.0;

} // namespace

// Each page is built inside its own null check, so one that cannot be made is left out and the
// rest still appear.
void HalvoranUIImpl::buildInformationPages()
{
    using Size = ZMath::Vec2<float>;
    constexpr int32_t kPush = UIButton::Push;

    if (ZUtils::Ptr<UIPanel> view = makePage(PageView, "< View", PageMainMenu)) {
        for (uint32_t symbol : {CommandRunBenchmark, CommandAttractMode, PageDocumentary})
            addButton(view.get(), symbol, kPush);
    }
    mDocumentaryPage = makePage(PageDocumentary, "< Documentary", PageView);
    if (ZUtils::Ptr<UIPanel> time = makePage(PageTime, "< Time", PageMainMenu, true)) {
        const char* const captions[6] = {"Year: ", "Month: ", "Day: ", "Hour: ", "Minute: ", "Second: "};
        // refreshTimeReadouts works only with exactly seven entries. Without this clear, a second
        // build would leave fourteen and the readouts would stop updating.
        mTimeReadouts.clear();
        // The row number is added to the first symbol of each run, so both runs must be
        // consecutive and in the order of the captions: i = 3 is "Hour: " and must give the hour
        // symbols. A row that fails still adds its null pointer, which keeps the later readouts at
        // their index.
        for (uint32_t i = 0; i < 6; ++i)
            mTimeReadouts.push_back(addTimeRow(time.get(), captions[i], TimeDecrementYear + i, TimeIncrementYear + i,
                                               i == 0 ? 400.0f : 0.0f));
        addButton(time.get(), TimeSetToCurrent, kPush);
        makeControl<UIControl>(kUISpacerClass, time.get());
        // The seventh entry, index 6, which refreshTimeReadouts fills with the speed.
        mTimeReadouts.push_back(
            addTimeRow(time.get(), "Simulation speed: ", TimeDecrementSpeed, TimeIncrementSpeed, 0.0f));
        // The loop needs the speed symbols to be consecutive. timeSpeedCommand has a table of four
        // speeds counted from TimeNormalSpeed, so a symbol added to this range needs an entry
        // there too.
        for (uint32_t symbol = TimeNormalSpeed; symbol <= TimeDaySpeed; ++symbol)
            addButton(time.get(), symbol, kPush);
    }
    if (ZUtils::Ptr<UIPanel> help = makePage(PageHelp, "< Help", PageMainMenu, true)) {
        if (ZUtils::Ptr<UIImage> picture = makeControl<UIImage>(kUIImageClass, help.get())) {
            picture->setImage("ui-help-screen");
            setUIVec2f(picture.get(), UIAttrSize, Size(893.0f, 670.0f));
            // The rectangle has the proportions of the size set above: on a texture 1024 texels
            // square, 0.8720703125 is 893 texels across and 1 - 0.345703125 is 670 down. Change
            // the size and the rectangle together, or the picture is stretched.
            picture->setTextureRect(ZMath::Box2f(0.0f, 0.345703125f, 0.8720703125f, 1.0f));
        }
    }
    if (ZUtils::Ptr<UIPanel> dinosaurs = makePage(PageDinosaurs, "< Dinosaurs", PageMainMenu)) {
        addLabel(dinosaurs.get(), "Gastonia");
        addLabel(dinosaurs.get(), "Acrocanth");
    }
    if (ZUtils::Ptr<UIPanel> about = makePage(PageAbout, "< About Halvoran", PageMainMenu, false, Size(500, 0))) {
        for (uint32_t symbol : {PageWhatsCool, PageWhatsNew, PageWhatsNext, PageCredits})
            addButton(about.get(), symbol, kPush);
    }
    const struct {
        uint32_t symbol;
        const char* back;
        float width;
        const char* text;
    } whats[] = {{PageWhatsCool, "< What's Cool In Halvoran", 800.0f, kWhatsCool},
                 {PageWhatsNew, "< What's New In Halvoran", 800.0f, kWhatsNew},
                 {PageWhatsNext, "< What's Next In Halvoran", 600.0f, kWhatsNext}};
    for (const auto& page : whats) {
        ZUtils::Ptr<UIPanel> panel = makePage(page.symbol, page.back, PageAbout, false, Size(page.width, 0));
        if (!panel)
            continue;
        if (ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, panel.get())) {
            // The label gets the same width as its page, and a height of 0 that the layout below
            // replaces.
            setUIVec2f(label.get(), UIAttrSize, Size(page.width, 0.0f));
            label->setText(page.text);
        }
        // Laid out at once, so that its size follows its text before it is shown.
        panel->doLayout();
    }
    buildCredits();
}

void HalvoranUIImpl::buildCredits()
{
    ZUtils::Ptr<UIPanel> credits = makePage(PageCredits, "< Credits", PageAbout, false, ZMath::Vec2<float>(256, 0));
    if (!credits)
        return;
    // Shared by the table of groups and by the last group, which is added separately. Controls go
    // to the page in call order, so the order of calls is the order on the page.
    auto addGroup = [&](const CreditGroup& group) {
        if (ZUtils::Ptr<UILabel> heading = makeControl<UILabel>(kUILabelClass, credits.get())) {
            float height = 0.0f;
            ZUtils::Ptr<ZScene::Font> font;
            // The label's own font is read only to be handed back with a new size. The height that
            // comes with it is not used.
            heading->getFont(&height, font.put());
            heading->setFont(20.0f, font.get());
            heading->setText(group.heading);
            setUIVec2f(heading.get(), UIAttrSize, ZMath::Vec2<float>(256.0f, 30.0f));
            heading->setAlignment(9);
        }
        for (const auto& names : group.rows) {
            // One container per list of names, laid out horizontally so that the names stand side
            // by side. A row that cannot be made is skipped without losing those after it.
            ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, credits.get());
            if (!row)
                continue;
            ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
            row->setLayout(horizontal.get());
            for (const char* name : names) {
                if (ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, row.get())) {
                    label->setText(name);
                    setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(100.0f, 20.0f));
                    label->setAlignment(5);
                }
            }
        }
    };
    const CreditGroup groups[] = {
        {"Designer / Director:", {{"Design team"}}},
        {"Programming Team:", {{"Engine team", "Client team"}, {"Tools team", "Test team"}}},
        {"Content:", {{"Content team"}}},
        {"Servers and Website:", {{"Operations team"}}},
        {"Customer Relations:", {{"Support team"}}},
        {"Special Thanks:", {{"Our testers", "Our families"}}},
    };
    for (const CreditGroup& group : groups)
        addGroup(group);
    makeControl<UIControl>(kUISpacerClass, credits.get());
    if (ZUtils::Ptr<UIImage> poweredBy = makeControl<UIImage>(kUIImageClass, credits.get())) {
        poweredBy->setImage("ui-powered-by-z");
        setUIVec2f(poweredBy.get(), UIAttrSize, ZMath::Vec2<float>(256.0f, 256.0f));
    }
    // Kept out of the table above because it belongs below the picture.
    addGroup({"Engine Team:", {{"Rendering", "Scene"}, {"Storage", "Shell"}, {"Platform"}}});
}

// Builds one row in the order caption, value, minus button, plus button, and returns the value
// label for the caller to keep. The result is null if the row or the label could not be made.
ZUtils::Ptr<UILabel> HalvoranUIImpl::addTimeRow(UIControlContainer* container, const char* caption, uint32_t minus,
                                                uint32_t plus, float width)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return nullptr;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    // A width of 0 means that the row keeps its own size. Otherwise the height is read back first,
    // so that only the width changes.
    if (width > 0.0f)
        setUIVec2f(row.get(), UIAttrSize, ZMath::Vec2<float>(width, getUIVec2f(row.get(), UIAttrSize).y));
    addLabel(row.get(), caption);
    // Empty until the tick fills it.
    ZUtils::Ptr<UILabel> value = makeControl<UILabel>(kUILabelClass, row.get());
    if (value)
        value->setText("");
    addButton(row.get(), minus, UIButton::Push);
    addButton(row.get(), plus, UIButton::Push);
    return value;
}

// Splits the symbol into a direction and a part: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5
// second, and above that the speed. TimeDecrementYear + 3 gives part 3 and sign -1, one hour back.
// Without a date service the command does nothing and still reports success.
ZUtils::Result HalvoranUIImpl::timeCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return ZUtils::kSuccess;
    // Holds only while all the increment symbols are numbered below the decrement symbols. Both
    // runs must also list their parts in the same order, since one part number serves both.
    const bool up = symbol <= TimeIncrementSpeed;
    const uint32_t part = symbol - (up ? TimeIncrementYear : TimeDecrementYear);
    const int32_t sign = up ? 1 : -1;
    // Years and months have no fixed length in days, so they are changed in the calendar date and
    // not through the Julian date.
    if (part <= 1) {
        int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
        double second = 0.0;
        date->getDate(&year, &month, &day, &hour, &minute, &second);
        if (part == 0)
            year += sign;
        else
            month += sign;
        date->setDate(year, month, day, hour, minute, second);
    } else if (part <= 5) {
        // Julian dates count in days, so a step is a plain addition and carries by itself: one
        // second after 23:59:59 falls on the next day. Parts 2 to 5 index this table from 0.
        const double steps[4] = {1.0, kHour, kMinute, kSecond};
        date->setJulianDate(date->getJulianDate() + sign * steps[part - 2]);
    } else {
        // The speed moves by 1 per press and no limit is applied here, so from 1 two presses of
        // minus give 0 and then -1.
        date->setSpeed(date->getSpeed() + float(sign));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::timeSpeedCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // Indexed by the distance from TimeNormalSpeed, so the entries must stay in the order of the
    // symbols.
    static constexpr float kSpeeds[4] = {1.0f, 60.0f, 3600.0f, 86400.0f};
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return ZUtils::kSuccess;
    // Tested first because this symbol has no entry in the speed table.
    if (symbol == TimeSetToCurrent)
        date->setToNow();
    else
        date->setSpeed(kSpeeds[symbol - TimeNormalSpeed]);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::refreshTimeReadouts()
{
    ZUtils::Ptr<UIControl> page;
    // A hidden page costs no date query or text formatting. The order matters: the root is checked
    // before it is searched, and the page must be found before its alpha is read. A missing alpha
    // counts as hidden.
    if (!mRoot || mTimeReadouts.size() != 7 || ZUtils::failed(mRoot->findControl(PageTime, page.put())) ||
        getUIFloat(page.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    date->getDate(&year, &month, &day, &hour, &minute, &second);
    char text[64];
    // A readout is null when its row could not be built; the others are still written.
    auto write = [&](size_t row, const char* value) {
        if (mTimeReadouts[row])
            mTimeReadouts[row]->setText(value);
    };
    write(0, std::to_string(year).c_str());
    write(1, monthName(month));
    write(2, ordinalDay(day).c_str());
    // Padded to two digits, so 9 shows as "09".
    std::snprintf(text, sizeof(text), "%02d", int(hour));
    write(3, text);
    std::snprintf(text, sizeof(text), "%02d", int(minute));
    write(4, text);
    std::snprintf(text, sizeof(text), "%02.0f", second);
    write(5, text);
    std::snprintf(text, sizeof(text), "%.3f", double(date->getSpeed()));
    write(6, text);
}

namespace {

// "18th December 2026 09:05:07 (UTC)".
std::string dateText(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second)
{
    char text[128];
    std::snprintf(text, sizeof(text), "%s %s %d %02d:%02d:%02.0f (UTC)", ordinalDay(day).c_str(), monthName(month),
                  int(year), int(hour), int(minute), second);
    return text;
}

} // namespace

void HalvoranUIImpl::refreshDateLabels()
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date || !mRealDateLabel || !mSimulatedDateLabel)
        return;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    date->getRealDate(&year, &month, &day, &hour, &minute, &second);
    const std::string real = dateText(year, month, day, hour, minute, second);
    date->getDate(&year, &month, &day, &hour, &minute, &second);
    const std::string simulated = dateText(year, month, day, hour, minute, second);
    mRealDateLabel->setText(real.c_str());
    // The formatted texts are compared, not the raw times, so differences too small to show do not
    // count: 7.1 and 7.3 seconds both print as "07". The simulated date therefore appears only
    // when it would read differently.
    const bool differ = real != simulated;
    setUIBool(mSimulatedDateLabel.get(), UIAttrVisible, differ);
    if (differ)
        mSimulatedDateLabel->setText(simulated.c_str());
    // The real date is dimmed while the simulated one stands beside it.
    setUIFloat(mRealDateLabel.get(), UIAttrAlpha, differ ? 0.2f : 0.4f);
}

void HalvoranUIImpl::updateSplash(Clickable* target)
{
    if (!mSplashPanel)
        return;
    // The panel's alpha is the only record of whether the splash is up.
    const bool shown = getUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f) > 0.0f;
    if (!target) {
        if (shown) {
            setUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f);
            mSplashCounter = 0;
        }
        return;
    }
    ZUtils::Ptr<Planet> planet = planetOf(target);
    if (!planet)
        return;
    // Once the planet is ready the splash goes, and the count restarts so that the next one waits
    // its full time again.
    if (planet->isReady()) {
        if (shown) {
            setUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f);
            mSplashCounter = 0;
        }
        return;
    }
    constexpr uint32_t kTicksPerStep = 30;
    // Calls that find the counter at 0 to 29 only count, so a planet that is ready quickly never
    // raises the splash. The check also keeps the subtraction below from wrapping under zero.
    if (mSplashCounter >= kTicksPerStep && mSplashLabel) {
        std::string text = std::string("Building Simulation for ") + target->getName();
        if (shown)
            for (uint32_t dots = ((mSplashCounter - kTicksPerStep) / kTicksPerStep) % 4; dots > 0; --dots)
                text += " .";
        mSplashLabel->setText(text.c_str());
        // Set after the text, so the panel never appears with an old name.
        setUIFloat(mSplashPanel.get(), UIAttrAlpha, 1.0f);
    }
    // Counts while waiting and while shown, since the same counter drives the delay and the dots.
    ++mSplashCounter;
}

} // namespace HV
