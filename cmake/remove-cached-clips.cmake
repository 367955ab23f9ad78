# Removes the clips of one planet from the programs' clip cache below a build's root:
#   cmake -DFOLDER=<cache folder> -DPATTERN=<glob of the planet's clip names> -P remove-cached-clips.cmake
# Each planet's clips are named apart, so the writers of two planets can run at once.
file(GLOB cached "${FOLDER}/${PATTERN}")
if(cached)
  file(REMOVE ${cached})
endif()
