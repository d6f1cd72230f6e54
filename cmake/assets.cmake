# Gathers everything the game reads at run time in assets/ beside the binaries: links to the files of the
# repository, the font, and the sounds, which are synthesised here.
set(MIRE_ASSETS_DIR "${PROJECT_BINARY_DIR}/assets")
file(MAKE_DIRECTORY "${MIRE_ASSETS_DIR}/fonts")

file(GLOB entries CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/assets" "${PROJECT_SOURCE_DIR}/assets/*")
foreach(entry IN LISTS entries)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets/${entry}" "${MIRE_ASSETS_DIR}/${entry}" SYMBOLIC)
endforeach()

foreach(weight Medium Bold)
    find_file(MIRE_FONT_${weight} Quicksand-${weight}.ttf REQUIRED
              PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/fonts/truetype/quicksand)
    configure_file("${MIRE_FONT_${weight}}" "${MIRE_ASSETS_DIR}/fonts/Quicksand-${weight}.ttf" COPYONLY)
endforeach()

# The music is written last.
add_custom_command(OUTPUT "${MIRE_ASSETS_DIR}/sounds/music.wav"
                   COMMAND mire-sounds "${MIRE_ASSETS_DIR}/sounds"
                   DEPENDS mire-sounds
                   COMMENT "Synthesising the sounds")
add_custom_target(mire_assets ALL
                  COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${MIRE_ASSETS_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/manifest.cmake"
                  DEPENDS "${MIRE_ASSETS_DIR}/sounds/music.wav"
                  COMMENT "Listing the assets" VERBATIM)
