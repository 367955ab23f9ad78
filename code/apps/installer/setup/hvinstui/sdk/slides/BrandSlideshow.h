// The brand slideshow: pairs of a picture and a text shown in turn on the install page,
// the next one each time the slideshow's timer fires. The lists are guarded by a lock
// of their own, and the timer's step runs as the page's own thread would run it.
#pragma once

#include <cstdint>
#include <string>

namespace HvInstUi {

constexpr uint32_t kSlidePeriodMilliseconds = 30000;

void addBrandPair(std::string text, std::string picturePath);
void clearBrandLists();
// Shows the pair at the slide index on the slideshow's page and moves the index on.
void showNextSlide();
// What the slideshow timer does when it fires.
void slideshowTick();

} // namespace HvInstUi
