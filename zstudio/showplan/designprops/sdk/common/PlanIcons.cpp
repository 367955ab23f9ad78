#include "PlanIcons.h"

#include "zsframework/HandlerHelpers.h"

namespace ZShowPlan {

std::string xpmOf(const std::vector<const char*>& rows, const std::vector<std::string>& colours, int scale)
{
    const int side = 16 * scale;
    std::string xpm = std::to_string(side) + " " + std::to_string(side) + " " + std::to_string(colours.size()) + " 1\n";
    for (const std::string& colour : colours)
        xpm += colour + "\n";
    for (const char* row : rows) {
        std::string line;
        for (int column = 0; column < 16; ++column)
            line.append(static_cast<size_t>(scale), row[column]);
        for (int copy = 0; copy < scale; ++copy)
            xpm += line + "\n";
    }
    return xpm;
}

ZUtils::Ptr<ZStudio::Icon> pictureIcon(const char* key, const std::vector<const char*>& rows,
                                       const std::vector<std::string>& colours)
{
    return ZStudio::registerIcon(key, xpmOf(rows, colours, 1).c_str(), xpmOf(rows, colours, 2).c_str());
}

} // namespace ZShowPlan
