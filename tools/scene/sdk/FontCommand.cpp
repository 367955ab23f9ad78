/*
 * Turns one console line into one call of the font creator. The constructor declares the single
 * file argument, the options and their defaults; run() reads them back, works out the font's name
 * and code-point ranges, and hands everything to the creator together with the output database.
 * Bad ranges end the run with the usage text, before a creator is made. The database is flushed
 * only after the font has been created.
 */
#include "FontCommand.h"

#include <stdlib.h>

#include <string>
#include <vector>

#include "CommandOptions.h"
#include "zio/URI.h"
#include "zscenerenderables/Font.h"
#include "zscenetools/FontCreator.h"
#include "zstore/Database.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZScene {

namespace {

constexpr const char* kHelp = "Unless otherwise specified using the '-n' option, the font object name\n"
                              "will be taken from the font file name by removing the parent directory\n"
                              "name and type extension. For instance a font file 'fonts/arial.ttf' would\n"
                              "be imported to a font object called 'arial'.\n"
                              "\n"
                              "By default, the font is rendered into a square 512x512 texture. To create a\n"
                              "different sized texture, use the '-s' option to specify the size. This\n"
                              "should be a power of two. Each glyph will be rendered in the texture\n"
                              "with a one texel boundary between it and the nearest neighbouring glyph.\n"
                              "To increase this margin, use the '-m' option. The texture will be created\n"
                              "as a mip map with the number of levels set to one greater than the base two\n"
                              "logarithm of the texture size. To override the mip map level count, use the\n"
                              "'-l' option.\n"
                              "\n"
                              "By default, a subset of the full unicode range is rendered, including\n"
                              "Basic Latin, Latin-1 Supplement, Latin Extended-A, Latin Extended-B,\n"
                              "Combining Diacritical Marks, General Punctuation and Currency\n"
                              "Symbols. To change this, use the '-r' option followed by a comma\n"
                              "separated sequence of inclusive Unicode code-point ranges.\n"
                              "Examples:\n"
                              "\n"
                              "    > font -m=4 arial.ttf\n"
                              "    > font -n myFontName -s 256 -l 2 c:\\windows\\fonts\\arial.ttf\n"
                              "    > font -r 0x600-0x6ff tahoma.ttf";

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. There
// is thus at least one part in the result, and parseRanges() rejects an empty token because it has
// no second bound.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// "first-last,first-last..." with numbers as strtol reads them (base 0), ended by
// (0, 0); false for a token that is not two numbers joined by "-".
bool parseRanges(const char* text, std::vector<CodePointRange>& ranges)
{
    for (const std::string& token : split(text, ',')) {
        const std::vector<std::string> bounds = split(token, '-');
        // "0x600-0x6ff" splits into two bounds and becomes {1536, 1791}. A single code point has
        // to be written as a range, "0x41-0x41", since "0x41" alone gives one part and fails.
        if (bounds.size() != 2)
            return false;
        ranges.push_back(
            {uint32_t(strtol(bounds[0].c_str(), nullptr, 0)), uint32_t(strtol(bounds[1].c_str(), nullptr, 0))});
    }
    // The font creator gets a bare pointer without a count and stops at the first entry whose last
    // is 0, so the list needs this entry.
    ranges.push_back({0, 0});
    return true;
}

} // namespace

FontCommand::FontCommand()
{
    init("font", nullptr, "Import a font.", "=fontname:The filename of the TrueType or Type1 font to import",
         "Create a Z font in the output database from a TrueType or Type1 font.");
    // Exactly one argument: run() reads entry 0 as the font file without looking at the count.
    limitArguments(1, 1);
    requireOutput(true);
    options()->setFooter(kHelp);
    mName = addOption<ZShell::CStringOption>(options(), "n-name", "=name:font object name");
    mSize = addOption<ZShell::CIntegerOption>(options(), "s-size", "=size:size of font texture");
    if (mSize)
        mSize->setDefault(512);
    // The default of 0 is no level count but leaves the choice to the font creator, which derives
    // it from the texture size.
    mLevels = addOption<ZShell::CIntegerOption>(options(), "l-levels", "=levels:number of mip levels");
    if (mLevels)
        mLevels->setDefault(0);
    mMargin = addOption<ZShell::CIntegerOption>(options(), "m-margin", "=margin:space between glyphs");
    if (mMargin)
        mMargin->setDefault(1);
    mRanges = addOption<ZShell::CStringOption>(options(), "r-ranges", "=ranges:glyphs to convert");
}

ZUtils::Result FontCommand::run(ZStore::EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZUtils::Ptr<ZStore::Database> database;
    context->getOutputDatabase(database.put());
    const char* fileName = arguments()->getEntry(0);

    ZUtils::String fontName;
    if (mName->isSet()) {
        fontName = mName->getValue();
    } else {
        ZIO::URI uri(fileName);
        fontName = uri.getFileName();
    }
    // Stays empty unless -r is given, and is then passed as null below, which selects the
    // creator's default ranges. After a successful parse it holds at least one range and the
    // terminator, so it cannot be mistaken for "not given".
    std::vector<CodePointRange> ranges;
    if (mRanges->isSet() && !parseRanges(mRanges->getValue(), ranges)) {
        if (error)
            options()->printUsage(error.get(), false);
        return ZUtils::kFailure;
    }

    // The database is set before createFont(), because the creator makes the font, its image clip
    // and its texture there. The ranges vector must live until that call returns, as only its data
    // pointer is passed.
    CFontCreator creator;
    ZUtils::Ptr<Font> font;
    if (!creator || ZUtils::failed(creator->setDatabase(database.get())) ||
        ZUtils::failed(creator->createFont(fileName, fontName.utf8(), font.put(), uint32_t(mSize->getValue()),
                                           uint32_t(mLevels->getValue()), uint32_t(mMargin->getValue()),
                                           ranges.empty() ? nullptr : ranges.data()))) {
        // The logger is optional: without one the failure is still returned, only without the
        // message.
        if (error) {
            ZUtils::String message;
            message.printf("Can't convert font file \"%s\"\n", fileName);
            error->write(message.utf8());
        }
        return ZUtils::kFailure;
    }
    database->flush();
    return ZUtils::kSuccess;
}

} // namespace ZScene
