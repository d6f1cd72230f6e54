# Installs everything but the program, which finds the assets from its own place: the tree can be moved as a whole.
include(GNUInstallDirs)
set(installed_assets "${CMAKE_INSTALL_DATADIR}/mire-lantern")
file(RELATIVE_PATH MIRE_ASSETS_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/mire-lantern")

# The build's folder only links to the repository's files, so those come from the repository.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" "${MIRE_ASSETS_DIR}/fonts" "${MIRE_ASSETS_DIR}/sounds"
        DESTINATION "${installed_assets}")
install(FILES "${MIRE_ASSETS_DIR}/manifest.txt" DESTINATION "${installed_assets}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/mire-lantern.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/assets/art/ui/window_icon.svg" RENAME mire-lantern.svg
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
