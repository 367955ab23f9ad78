/*
 * Turns character pictures into XPM text and registers each under a key in two sizes, at scale 1
 * and scale 2.
 */
#include "PlanIcons.h"

#include "zsframework/HandlerHelpers.h"

namespace ZShowPlan {

std::string xpmOf(const std::vector<const char*>& rows, const std::vector<std::string>& colours, int scale)
{
    std::string table;
    // Each colour ends its own line, as in "# c #404850\n"; the count is passed separately below.
    for (const std::string& colour : colours)
        table += colour + "\n";
    return ZStudio::pictureXpm(rows.data(), rows.size(), table.c_str(), static_cast<int>(colours.size()), scale);
}

ZUtils::Ptr<ZStudio::Icon> pictureIcon(const char* key, const std::vector<const char*>& rows,
                                       const std::vector<std::string>& colours)
{
    return ZStudio::registerIcon(key, xpmOf(rows, colours, 1).c_str(), xpmOf(rows, colours, 2).c_str());
}

} // namespace ZShowPlan
