// Judges a requirement report against the requirements of a requirements document
// without the requirements server: for every requirement the machine does not meet the
// offline response document holds a response text in the chosen language, taken from
// the caller's responses document or the built-in English one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TaggedText.h"

namespace ZSetup {

struct RequirementValue {
    WText key;
    WText text;
};

struct RequirementRecord {
    WText id;
    WText response;
    std::vector<RequirementValue> values;
};

struct OfflineResult {
    WText document;  // the offline response document
    WText title;     // the pop-up title
    WText responses; // the responses document used
};

const WText& builtInResponses();

std::vector<RequirementRecord> readRequirements(WView requirements);
// Whether the report meets the record (which an operating-system version rule may
// rename to "osVista"); nothing for an id the checker does not judge.
std::optional<bool> judgeRequirement(WView report, RequirementRecord& record);

OfflineResult judgeOffline(WView report, WView requirements, WView language, const WText* customResponses);

WText lookupResponseText(WView responses, WView id, WView language);

size_t offlineResponseCount(WView responses);
// The response at `index` ("Missing" given as a sentence), or nothing past the end.
std::optional<WText> offlineResponseAt(WView responses, size_t index);

} // namespace ZSetup
