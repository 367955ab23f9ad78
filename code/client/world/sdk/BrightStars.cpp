/*
 * Reads a text file of stars line by line into list 0 of the star field, each line giving
 * declination, hours, magnitude and an optional quoted name. The first malformed line ends the
 * reading with a count of 0, though stars already added stay.
 */
#include "world/BrightStars.h"

#include <stdio.h>

#include <fstream>

#include "stars/StarField.h"

namespace World {

namespace {

constexpr float kDegreesPerHour = 15.0f;

bool isComment(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

} // namespace

uint32_t readBrightStars(const std::string& path, HV::StarFieldData* catalogue, std::string* problem)
{
    std::ifstream in(path);
    if (!in) {
        *problem = "the star catalogue " + path + " could not be read";
        return 0;
    }
    // addStar below needs list 0 to exist; lists already there are kept.
    if (!catalogue->getListCount())
        catalogue->setListCount(1);
    uint32_t count = 0, number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (isComment(line))
            continue;
        float declination = 0, hours = 0, magnitude = 0;
        int consumed = 0;
        // The result leaves out %n, so 3 means every number was read.
        if (sscanf(line.c_str(), "%f %f %f %n", &declination, &hours, &magnitude, &consumed) != 3 ||
            declination < -90.0f || declination > 90.0f || hours < 0.0f || hours >= 24.0f) {
            *problem = path + ":" + std::to_string(number) + ": not a star";
            return 0;
        }
        std::string name;
        // Without a quote, open + 1 wraps to 0 and the name stays empty.
        const size_t open = line.find('"', size_t(consumed)), close = line.find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos) {
            name = line.substr(open + 1, close - open - 1);
            name.erase(0, name.find_first_not_of(' '));
        }
        const float parallax = magnitude <= kNearStarMagnitude ? kNominalParallax : 0.0f;
        // Hours become degrees: 6.5 gives 97.5.
        catalogue->addStar(0, name.c_str(), hours * kDegreesPerHour, declination, magnitude, kBrightStarColourIndex,
                           parallax);
        ++count;
    }
    return count;
}

} // namespace World
