# What `cmake --install` puts under the prefix: the program, its desktop entry, its icon in the
# hicolor theme and its AppStream metainfo; on request also the entry in the XDG autostart
# folder, so every user's session starts zelkTask at login.
include(GNUInstallDirs)

option(ZELK_INSTALL_AUTOSTART
    "Also install the desktop entry into the XDG autostart folder (every user starts zelkTask at login)"
    OFF)
if(NOT DEFINED ZELK_WEB_SITE)
    set(ZELK_WEB_SITE "https://zelktask.example.org/" CACHE STRING "The maker's web site address")
endif()

set(zelk_resources ${PROJECT_SOURCE_DIR}/src/resources)
# The pictures the metainfo shows are published under the maker's web site, as in docs/.
string(REGEX REPLACE "/+$" "" ZELK_SCREENSHOTS_URL "${ZELK_WEB_SITE}")
string(APPEND ZELK_SCREENSHOTS_URL "/docs/")
configure_file(${zelk_resources}/org.example.zelktask.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/org.example.zelktask.metainfo.xml @ONLY)

install(TARGETS zelktask RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${zelk_resources}/zelktask.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zelk_resources}/tray/on.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME zelktask.svg)
install(FILES ${PROJECT_BINARY_DIR}/org.example.zelktask.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Always available as the component "autostart"; part of a plain install only when asked for.
if(ZELK_INSTALL_AUTOSTART)
    set(zelk_autostart_exclusion "")
else()
    set(zelk_autostart_exclusion EXCLUDE_FROM_ALL)
endif()
install(FILES ${zelk_resources}/zelktask.desktop
    DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart
    COMPONENT autostart ${zelk_autostart_exclusion})
