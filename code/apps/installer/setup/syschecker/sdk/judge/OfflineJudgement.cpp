/*
 * Judges a machine report against a requirements document without a server and builds the response
 * document for what was not met. judgeOffline drives it: it picks the response texts and language,
 * parses the requirements into records, judges each one and looks up a text for each failure. A
 * judgement has three outcomes, met, not met and undecidable, and only not met produces a
 * response. The two functions at the end then count and extract the entries of such a document.
 * All parsing is plain text search, and the functions share no changing state.
 */
#include "OfflineJudgement.h"

#include <algorithm>

namespace ZSetup {
namespace {

const WText kResponseOpen = u"<response ";

// The n-th value of a key (counting from 0), or nothing.
const WText* requirementValue(const RequirementRecord& record, WView key, size_t n)
{
    // n is decremented only when the key matches, because && stops early. With n = 1, the first
    // match lowers it to 0 and the second is returned. The pointer refers into the record and
    // lasts only as long as its values are left unchanged.
    for (const RequirementValue& value : record.values)
        if (value.key == key && n-- == 0)
            return &value.text;
    return nullptr;
}

// A missing value gives -1, a threshold that every non-negative reading meets, so an omitted limit
// does not fail such a reading.
int64_t requirementInteger(const RequirementRecord& record, WView key, size_t n = 0)
{
    const WText* text = requirementValue(record, key, n);
    return text ? textToInteger(*text) : -1;
}

WText requirementText(const RequirementRecord& record, WView key, size_t n = 0)
{
    const WText* text = requirementValue(record, key, n);
    return text ? *text : WText();
}

// Whether the text is a number (an unknown value, written "unknown", is not).
bool isNumber(WView text)
{
    size_t i = text.find_first_not_of(u" \t\r\n");
    if (i != WView::npos && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // Only the first character after white space and a sign is tested, so "800 MHz" counts as a
    // number while "-" and "unknown" do not.
    return i != WView::npos && i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

std::vector<WText> gather(WView report, WView container, WView value)
{
    std::vector<WText> values;
    gatherValues(report, container, value, values);
    return values;
}

// Numeric values of a report, those the machine could not tell left out; nothing
// when every value was unknown (the requirement cannot be judged then).
std::optional<std::vector<int64_t>> numbers(WView report, WView container, WView value)
{
    std::vector<WText> texts = gather(report, container, value);
    std::vector<int64_t> result;
    for (const WText& text : texts)
        if (isNumber(text))
            result.push_back(textToInteger(text));
    // An empty report list is different from a list of unknowns: no entries at all return an empty
    // vector, which atLeast judges as not met, while entries that are all unknown make the
    // requirement undecidable.
    if (!texts.empty() && result.empty())
        return std::nullopt;
    return result;
}

// One sufficient value is enough, for example one drive out of several. The division drops the
// remainder before comparing: with a divisor of 1 << 20, 268435455 bytes give 255 and miss a
// threshold of 256, while 268435456 bytes meet it.
std::optional<bool> atLeast(WView report, WView container, WView value, int64_t threshold, int64_t divisor = 1)
{
    std::optional<std::vector<int64_t>> values = numbers(report, container, value);
    if (!values)
        return std::nullopt;
    for (int64_t v : *values)
        if (v / divisor >= threshold)
            return true;
    return false;
}

// Works in two passes: first the providers accepted whatever their version, then those that also
// need a minimum version. A report without any Bluetooth provider counts as met.
bool judgeBluetooth(WView report, const RequirementRecord& record)
{
    std::vector<WText> providers = gather(report, u"Map/Bluetooth", u"String/Provider");
    std::vector<WText> versions;
    gatherVersions(report, u"Map/Bluetooth", versions);
    if (providers.empty())
        return true;
    // The number of values of all keys is an upper limit for the occurrences of this one; indexes
    // past the last occurrence give an empty text and are skipped.
    for (size_t k = 0; k < record.values.size(); ++k) {
        WText wanted = lowerAscii(requirementText(record, u"providerAnyVersion", k));
        if (wanted.empty())
            continue;
        for (const WText& provider : providers) {
            WText lowered = lowerAscii(provider);
            if (contains(lowered, wanted) || contains(lowered, u"missing"))
                return true;
        }
    }
    WText required = requirementText(record, u"version");
    for (size_t k = 0; k < record.values.size(); ++k) {
        WText wanted = lowerAscii(requirementText(record, u"provider", k));
        if (wanted.empty())
            continue;
        for (size_t j = 0; j < providers.size(); ++j) {
            WText lowered = lowerAscii(providers[j]);
            if (!contains(lowered, wanted) && !contains(lowered, u"missing"))
                continue;
            // A provider without a version of its own is paired with none: unknown.
            WText version = j < versions.size() ? versions[j] : WText(u"0.0.0.0");
            if (compareVersions(version, required) >= 0 || compareVersions(version, u"0.0.0.0") == 0)
                return true;
        }
    }
    return false;
}

// Met when any wanted name occurs within any reported name, with case ignored on both sides.
bool judgeOperatingSystem(WView report, const RequirementRecord& record)
{
    std::vector<WText> names = gather(report, u"Map/OperatingSystem", u"String/Name");
    for (size_t k = 0; k < record.values.size(); ++k) {
        WText wanted = lowerAscii(requirementText(record, u"name", k));
        for (const WText& name : names)
            if (contains(lowerAscii(name), wanted))
                return true;
    }
    return false;
}

// Takes the record by non-const reference because it may replace the id, which selects the
// response text later. A report without a system name is not met.
bool judgeOperatingSystemVersion(WView report, RequirementRecord& record)
{
    WText wanted = lowerAscii(requirementText(record, u"name"));
    int64_t servicePack = requirementInteger(record, u"servicePack");
    std::vector<WText> names = gather(report, u"Map/OperatingSystem", u"String/Name");
    std::vector<WText> packs = gather(report, u"Map/OperatingSystem", u"String/ServicePack");
    for (size_t i = 0; i < names.size(); ++i) {
        WText name = lowerAscii(names[i]);
        int pack = 0;
        if (i < packs.size()) {
            // The service pack is the first digit in its text: "Service Pack 2" gives 2, and a
            // text without digits leaves 0.
            size_t digit = packs[i].find_first_of(u"0123456789");
            if (digit != WText::npos)
                pack = packs[i][digit] - u'0';
        }
        // This test comes before the comparison with the wanted name, so such a system is never
        // met; the new id makes judgeOffline look up osVistaResponse instead of osVersionResponse.
        if (contains(name, u"vista")) {
            record.id = u"osVista";
            return false;
        }
        if (contains(name, wanted) && pack >= servicePack)
            return true;
    }
    return false;
}

WText declaration()
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

// The id and the values of one requirement's text (its open tag up to its close tag).
// A value runs to its "</value>" or, lacking one, to the next value's tag.
void readRequirementValues(WView text, RequirementRecord& record)
{
    readAttribute(text, u"id", record.id);
    const WView valueOpen = u"<value ";
    const WView valueClose = u"</value>";
    size_t valueEnd = 0;
    bool valueEndFound = false;
    for (size_t at = text.find(valueOpen); at != WView::npos;) {
        size_t next = text.find(valueOpen, at + 1);
        // The last close tag found is reused until the scan has passed it, and a search that found
        // none is not repeated. This keeps the total work linear even when many values lack a
        // close tag.
        if (!valueEndFound || (valueEnd != WView::npos && valueEnd < at)) {
            valueEnd = text.find(valueClose, at);
            valueEndFound = true;
        }
        // npos is the largest value, so the minimum picks whichever end exists. In <value
        // key="a">1<value key="b">2</value> the first value stops at the second tag and gets the
        // text "1".
        size_t stop = std::min(valueEnd, next);
        WView value = text.substr(at, stop == WView::npos ? WView::npos : stop - at);
        RequirementValue entry;
        // Values without a readable key are dropped, since the lookups go by key.
        if (readAttribute(value, u"key", entry.key) == 0) {
            size_t gt = value.find(u'>');
            entry.text = gt == WView::npos ? WText() : WText(value.substr(gt + 1));
            record.values.push_back(entry);
        }
        at = next;
    }
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Each element name is a requirement id followed by "Response"; an id without such an
// element, such as graphics or directx, is looked up as "Missing".
const WText& builtInResponses()
{
    static const WText document =
        declaration() + u"<eng>\n" +
        u"<cpuResponse>Your CPU is below the minimum specification.\nThis product requires 800MHz or "
        u"above.</cpuResponse>\n" +
        u"<ramResponse>You do not have enough memory to run this product.\nThis product requires 256MB of RAM or "
        u"more.</ramResponse>\n" +
        u"<hddResponse>You do not have enough disk space free to run this product.\nThis product requires 300MB or "
        u"more.</hddResponse>\n" +
        u"<displayResponse>Your resolution is not high enough to run this product.\nThis product requires your "
        u"monitor to be set to 1024x768 or above.</displayResponse>\n" +
        u"<usbResponse>Your computer does not appear to have the required USB support.\nThis product requires a "
        u"free USB port.</usbResponse>\n" +
        u"<bluetoothResponse>Your Bluetooth adapter has not been tested with this product.\nThis product requires "
        u"a Microsoft or WIDCOMM Bluetooth adapter.</bluetoothResponse>\n" +
        u"<osResponse>Your version of Windows is not compatible with this product.\nThis product requires Windows "
        u"XP or later.</osResponse>\n" +
        u"<osVersionResponse>Your version of Windows is not up to date enough to run this product.\nThis product "
        u"requires Service Pack 2 or later.\nYou can download Service Pack 2 from "
        u"windowsupdate.microsoft.com</osVersionResponse>\n" +
        u"<osVistaResponse>Your version of Windows has not been tested with this product.</osVistaResponse>\n" +
        u"</eng>\n";
    return document;
}

std::vector<RequirementRecord> readRequirements(WView requirements)
{
    std::vector<RequirementRecord> records;
    const WText open = u"<requirement ";
    const WText close = u"</requirement>";
    // Each search goes on from where its last match lies, not from every close tag, so
    // that the document is read once however its tags are placed.
    size_t position = 0;
    size_t start = 0;
    bool startFound = false;
    for (;;) {
        if (!startFound || start < position) {
            start = requirements.find(open, position);
            startFound = true;
        }
        size_t end = requirements.find(close, position);
        // Ends at the first requirement that has no close tag, keeping the records read so far.
        if (start == WView::npos || end == WView::npos)
            return records;
        RequirementRecord record;
        // A close tag that comes before the next open tag still yields a record, but an empty one;
        // its empty id matches no judge, so it produces no response.
        if (end > start)
            readRequirementValues(requirements.substr(start, end - start), record);
        records.push_back(record);
        position = end + close.size();
    }
}

// Dispatches on the id, and an id not listed here is undecidable. The id is a reference into the
// record, so it follows the change that the osVersion judge may make.
std::optional<bool> judgeRequirement(WView report, RequirementRecord& record)
{
    const WText& id = record.id;
    if (id == u"cpu")
        return atLeast(report, u"List/Processors", u"Integer/MaxClockSpeed",
                       requirementInteger(record, u"clockSpeedMhz"));
    if (id == u"ram")
        return atLeast(report, u"Map/Computer", u"Integer/Memory", requirementInteger(record, u"memoryMb"), 1 << 20);
    if (id == u"hdd")
        return atLeast(report, u"List/FixedDrives", u"Integer/FreeSpaceMB", requirementInteger(record, u"freeSpaceMb"));
    if (id == u"graphics")
        return atLeast(report, u"List/GraphicsCards", u"Integer/Memory", requirementInteger(record, u"memoryMb"),
                       1 << 20);
    if (id == u"directx")
        return atLeast(report, u"Map/DirectX", u"Integer/Variant", requirementInteger(record, u"variant"));
    if (id == u"display") {
        std::vector<WText> widths = gather(report, u"List/Monitors", u"Integer/Width");
        std::vector<WText> heights = gather(report, u"List/Monitors", u"Integer/Height");
        int64_t width = requirementInteger(record, u"width");
        int64_t height = requirementInteger(record, u"height");
        // Widths and heights are paired by position, so a single monitor must satisfy both; a wide
        // one and a tall one together do not.
        for (size_t i = 0; i < widths.size() && i < heights.size(); ++i)
            if (textToInteger(widths[i]) >= width && textToInteger(heights[i]) >= height)
                return true;
        return false;
    }
    if (id == u"usb") {
        WText wanted = lowerAscii(requirementText(record, u"present"));
        for (const WText& value : gather(report, u"Map/USB", u"Bool/Present"))
            if (contains(lowerAscii(value), wanted))
                return true;
        return false;
    }
    if (id == u"bluetooth")
        return judgeBluetooth(report, record);
    if (id == u"os")
        return judgeOperatingSystem(report, record);
    if (id == u"osVersion")
        return judgeOperatingSystemVersion(report, record);
    return std::nullopt;
}

// Looks for the text inside the language's element only. An element that is present but empty
// returns "", which judgeOffline leaves out of the document, whereas an absent one returns
// "Missing" and is still reported.
WText lookupResponseText(WView responses, WView id, WView language)
{
    WText element;
    readElement(responses, language, element);
    WText open = u"<" + WText(id) + u"Response>";
    WText close = u"</" + WText(id) + u"Response>";
    size_t start = element.find(open);
    if (start == WText::npos)
        return u"Missing";
    size_t end = element.find(close, start + open.size());
    if (end == WText::npos)
        return u"Missing";
    return element.substr(start + open.size(), end - start - open.size());
}

OfflineResult judgeOffline(WView report, WView requirements, WView language, const WText* customResponses)
{
    OfflineResult result;
    // Custom responses replace the built-in ones completely; texts they lack are not filled in
    // from the built-in set.
    result.responses = customResponses ? *customResponses : builtInResponses();
    result.title = u"Response";
    if (customResponses) {
        WText languageElement;
        WText titleElement;
        if (readElement(*customResponses, language, languageElement) != kNotFound &&
            readElement(languageElement, u"popupTitle", titleElement) != kNotFound) {
            // Cuts the text between the tags: in <popupTitle>Hi</popupTitle> the first ">" is at
            // 11 and the next "<" at 14, so two characters are taken from 12.
            size_t gt = titleElement.find(u'>');
            size_t lt = titleElement.find(u'<', gt);
            result.title = titleElement.substr(gt + 1, lt - gt - 1);
        }
    }
    WText chosen(language);
    // Falls back to English when the responses have no element for the language. The title above
    // was looked up with the requested language and does not follow this fallback.
    if (chosen.empty() || !contains(result.responses, u"<" + chosen + u">"))
        chosen = u"eng";
    std::vector<RequirementRecord> records = readRequirements(requirements);
    result.document = declaration() + u"<" + chosen + u">\n";
    for (RequirementRecord& record : records) {
        std::optional<bool> met = judgeRequirement(report, record);
        // An undecidable requirement is passed over like a met one, so the user is not told of a
        // failure that was not established.
        if (!met || *met)
            continue;
        // The id must be read after judging, which may have changed it.
        record.response = lookupResponseText(result.responses, record.id, chosen);
        if (!record.response.empty())
            result.document += u"  <response id=\"" + record.id + u"\">" + record.response + u"</response>\n";
    }
    result.document += u"</" + chosen + u">\n";
    return result;
}

// The trailing space in the search text means that only response tags with attributes are counted,
// as judgeOffline writes them.
size_t offlineResponseCount(WView responses)
{
    size_t count = 0;
    for (size_t at = responses.find(kResponseOpen); at != WView::npos;
         at = responses.find(kResponseOpen, at + kResponseOpen.size()))
        ++count;
    return count;
}

// Walks the entries from the start, counting from 0, and returns nothing for an index past the
// last entry or when a tag on the way is not closed.
std::optional<WText> offlineResponseAt(WView responses, size_t index)
{
    if (index + 1 > offlineResponseCount(responses))
        return std::nullopt;
    size_t position = 0;
    for (size_t i = 0;; ++i) {
        size_t open = responses.find(kResponseOpen, position);
        if (open == WView::npos)
            return std::nullopt;
        size_t gt = responses.find(u'>', open);
        if (gt == WView::npos)
            return std::nullopt;
        size_t close = responses.find(u"</response>", gt);
        if (close == WView::npos)
            return std::nullopt;
        if (i == index) {
            WText text(responses.substr(gt + 1, close - gt - 1));
            // Replaces the placeholder that lookupResponseText gives for an absent text with a
            // sentence fit for display.
            if (text == u"Missing")
                text = u"We were unable to test one of your components.";
            return text;
        }
        // 11 is the length of "</response>", so the next search starts just behind it.
        position = close + 11;
    }
}

} // namespace ZSetup
