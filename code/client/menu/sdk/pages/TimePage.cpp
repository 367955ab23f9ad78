/*
 * Shows the simulated date and speed and changes them through the date service, which each method
 * fetches anew. The constructor registers the commands, build() lays out seven rows and keeps
 * their value labels, and refreshReadouts() fills those labels. The commands change only the date
 * service and leave the labels to the next refresh. Row order and symbol order go together: year,
 * month, day, hour, minute, second, then speed.
 */
#include "TimePage.h"

#include <cstdio>
#include <string>

#include "DateText.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

// The hour, minute and second steps in days.
constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = kHour / 60.0;
// One second is 1/86400 of a day, about 0.0000116, in the unit of the Julian date that timeCommand
// steps.
constexpr double kSecond = kMinute / 60.0;

} // namespace

TimePage::TimePage(MenuContext& menu) : mMenu(menu)
{
    mMenu.addCommand("Set to current", TimeSetToCurrent, this, &TimePage::timeSpeedCommand);
    mMenu.addCommand("Normal speed", TimeNormalSpeed, this, &TimePage::timeSpeedCommand);
    mMenu.addCommand("One minute per second", TimeNormalSpeed + 1, this, &TimePage::timeSpeedCommand);
    mMenu.addCommand("One hour per second", TimeNormalSpeed + 2, this, &TimePage::timeSpeedCommand);
    mMenu.addCommand("One day per second", TimeDaySpeed, this, &TimePage::timeSpeedCommand);
    // The increments and the decrements are two parallel runs of symbols in the same order of
    // parts, so one offset serves both: 0 is the year in either run.
    for (uint32_t i = 0; i <= TimeIncrementSpeed - TimeIncrementYear; ++i) {
        mMenu.addCommand("+", TimeIncrementYear + i, this, &TimePage::timeCommand);
        mMenu.addCommand("-", TimeDecrementYear + i, this, &TimePage::timeCommand);
    }
}

void TimePage::build()
{
    constexpr int32_t kPush = UIButton::Push;

    if (ZUtils::Ptr<UIPanel> time = mMenu.makePage(PageTime, "< Time", PageMainMenu, true)) {
        const char* const captions[6] = {"Year: ", "Month: ", "Day: ", "Hour: ", "Minute: ", "Second: "};
        // refreshReadouts works only with exactly seven entries, so a second build must start from
        // an empty list.
        mReadouts.clear();
        // Only the year row is given a width, 400; the others pass 0 and keep their own size.
        for (uint32_t i = 0; i < 6; ++i)
            mReadouts.push_back(addTimeRow(time.get(), captions[i], TimeDecrementYear + i, TimeIncrementYear + i,
                                           i == 0 ? 400.0f : 0.0f));
        mMenu.addButton(time.get(), TimeSetToCurrent, kPush);
        mMenu.addSpacer(time.get());
        // This is the seventh entry, index 6, which refreshReadouts fills with the speed.
        mReadouts.push_back(addTimeRow(time.get(), "Simulation speed: ", TimeDecrementSpeed, TimeIncrementSpeed, 0.0f));
        for (uint32_t symbol = TimeNormalSpeed; symbol <= TimeDaySpeed; ++symbol)
            mMenu.addButton(time.get(), symbol, kPush);
    }
}

ZUtils::Ptr<UILabel> TimePage::addTimeRow(UIControlContainer* container, const char* caption, uint32_t minus,
                                          uint32_t plus, float width)
{
    // A row that cannot be made returns null, and build() still stores that null, so the rows
    // after it keep their indexes.
    ZUtils::Ptr<UIControlContainer> row = mMenu.makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return nullptr;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    // Only the width is replaced; the height is read back from the row and kept.
    if (width > 0.0f)
        setUIVec2f(row.get(), UIAttrSize, ZMath::Vec2<float>(width, getUIVec2f(row.get(), UIAttrSize).y));
    mMenu.addLabel(row.get(), caption);
    // Empty until the tick fills it.
    ZUtils::Ptr<UILabel> value = mMenu.makeControl<UILabel>(kUILabelClass, row.get());
    if (value)
        value->setText("");
    mMenu.addButton(row.get(), minus, UIButton::Push);
    mMenu.addButton(row.get(), plus, UIButton::Push);
    return value;
}

ZUtils::Result TimePage::timeCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return ZUtils::kSuccess;
    // The test relies on the increment symbols being numbered below the decrement symbols. The
    // offset within either run is then the part: 0 year, 1 month, 2 to 5 day to second, 6 speed.
    const bool up = symbol <= TimeIncrementSpeed;
    const uint32_t part = symbol - (up ? TimeIncrementYear : TimeDecrementYear);
    const int32_t sign = up ? 1 : -1;
    // Years and months have no fixed length in days, so they are stepped as calendar fields, with
    // the other fields passed back as read.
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
        // Day to second are fixed lengths, so the step is added to the Julian date and carries
        // over by itself: one hour after 23:30 falls on the next day. The "-" of the hour is part
        // 3, so it subtracts steps[1], 1/24.
        const double steps[4] = {1.0, kHour, kMinute, kSecond};
        date->setJulianDate(date->getJulianDate() + sign * steps[part - 2]);
    } else {
        // The speed moves by 1 at each click, from 60 to 61 for instance, and is not clamped here.
        date->setSpeed(date->getSpeed() + float(sign));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TimePage::timeSpeedCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // Simulated seconds per real second, indexed by the distance from TimeNormalSpeed: "One hour
    // per second" has offset 2 and gives 3600. The "Set to current" symbol has no entry here, so
    // it is handled before the lookup.
    static constexpr float kSpeeds[4] = {1.0f, 60.0f, 3600.0f, 86400.0f};
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return ZUtils::kSuccess;
    if (symbol == TimeSetToCurrent)
        date->setToNow();
    else
        date->setSpeed(kSpeeds[symbol - TimeNormalSpeed]);
    return ZUtils::kSuccess;
}

void TimePage::refreshReadouts()
{
    ZUtils::Ptr<UIControl> page;
    // Nothing is written until all seven rows exist and the page is found with an alpha above 0,
    // which spares the work while it is hidden.
    if (!mMenu.root || mReadouts.size() != 7 || ZUtils::failed(mMenu.root->findControl(PageTime, page.put())) ||
        getUIFloat(page.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    date->getDate(&year, &month, &day, &hour, &minute, &second);
    char text[64];
    // A row whose label could not be made is null in the list and is passed over.
    auto write = [&](size_t row, const char* value) {
        if (mReadouts[row])
            mReadouts[row]->setText(value);
    };
    write(0, std::to_string(year).c_str());
    write(1, monthName(month));
    write(2, ordinalDay(day).c_str());
    // Two digits with a leading zero, so hour 7 reads "07".
    std::snprintf(text, sizeof(text), "%02d", int(hour));
    write(3, text);
    std::snprintf(text, sizeof(text), "%02d", int(minute));
    write(4, text);
    std::snprintf(text, sizeof(text), "%02.0f", second);
    write(5, text);
    std::snprintf(text, sizeof(text), "%.3f", double(date->getSpeed()));
    write(6, text);
}

} // namespace HV
