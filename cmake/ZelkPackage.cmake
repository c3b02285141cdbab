# The Debian package: `cpack -G DEB` in a build folder makes zelktask_<version>_<arch>.deb with
# what `cmake --install` puts under /usr, a manual page, and the user part of the README, the
# copyright and the changelog as documentation. Its dependencies are read from the libraries
# the program links (dpkg-shlibdeps), and name the Qt plugins it loads at run time, which no
# linked library shows.
set(ZELK_PACKAGE_MAINTAINER "${ZELK_MAKER_NAME} <zelktask@example.org>" CACHE STRING
    "The package maintainer, with an e-mail address")
set(ZELK_VERSION ${PROJECT_VERSION})
string(TIMESTAMP ZELK_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP ZELK_PACKAGE_DAY "%Y-%m-%d" UTC)

set(zelk_package_sources ${PROJECT_SOURCE_DIR}/src/resources/package)
set(zelk_package_build ${PROJECT_BINARY_DIR}/package)
set(zelk_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zelktask)
configure_file(${zelk_package_sources}/copyright.in ${zelk_package_build}/copyright @ONLY)
configure_file(${zelk_package_sources}/changelog.in ${zelk_package_build}/changelog @ONLY)
configure_file(${zelk_package_sources}/zelktask.1.in ${zelk_package_build}/zelktask.1 @ONLY)

# The README's user part: from "## Using zelkTask" up to the next section of that level.
file(READ ${PROJECT_SOURCE_DIR}/README.md zelk_readme)
string(FIND "${zelk_readme}" "\n## Using zelkTask" zelk_user_start)
string(SUBSTRING "${zelk_readme}" ${zelk_user_start} -1 zelk_user_part)
string(SUBSTRING "${zelk_user_part}" 1 -1 zelk_user_part)
string(FIND "${zelk_user_part}" "\n## " zelk_user_end)
string(SUBSTRING "${zelk_user_part}" 0 ${zelk_user_end} zelk_user_part)
file(WRITE ${zelk_package_build}/README.md "# zelkTask\n\n${zelk_user_part}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)

# Debian keeps the changelog and manual pages compressed, without a time stamp.
set(zelk_compressed)
foreach(file changelog zelktask.1)
    add_custom_command(OUTPUT ${zelk_package_build}/${file}.gz
        COMMAND gzip -9nc ${zelk_package_build}/${file} > ${zelk_package_build}/${file}.gz
        DEPENDS ${zelk_package_build}/${file}
        VERBATIM)
    list(APPEND zelk_compressed ${zelk_package_build}/${file}.gz)
endforeach()
add_custom_target(zelk_package_files ALL DEPENDS ${zelk_compressed})

install(FILES ${zelk_package_build}/copyright ${zelk_package_build}/changelog.gz
    ${zelk_package_build}/README.md DESTINATION ${zelk_doc_dir})
install(FILES ${zelk_package_build}/zelktask.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelktask)
set(CPACK_PACKAGE_VENDOR "${ZELK_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "task scheduler in the notification area")
# Lines of at most 79 characters, as Debian asks.
set(CPACK_PACKAGE_DESCRIPTION [=[
zelkTask opens files of your choosing (scripts, programs, documents) at every
change of the hour, day, week, month and year, every five, ten, fifteen or
thirty minutes, and when it starts and ends. It lives as an icon in the
notification area, where a click switches scheduling on and off. On desktops
without a tray it is reached from the applications menu. The task lists are
kept in one plain text file.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZELK_WEB_SITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every picture is SVG: Qt draws them through its SVG icon engine and image format plugins,
# without which the tray icon is an empty square. The X11 platform plugin comes with
# libqt6gui6, which the program links. Debian 12 ships the SVG plugins in libqt6svg6, Debian 13
# in qt6-svg-plugins, which nothing the program links depends on: the package depends on the
# one that holds the icon engine on the build machine.
set(zelk_svg_plugin_package libqt6svg6)
execute_process(
    COMMAND dpkg-query -S "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/iconengines/libqsvgicon.so"
    OUTPUT_VARIABLE zelk_svg_plugin_owner RESULT_VARIABLE zelk_svg_plugin_query ERROR_QUIET)
if(zelk_svg_plugin_query EQUAL 0 AND zelk_svg_plugin_owner MATCHES "^([^:, ]+)")
    set(zelk_svg_plugin_package ${CMAKE_MATCH_1})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${zelk_svg_plugin_package} (>= ${Qt6_VERSION})")
# Documents are handed to the desktop's default application through xdg-open; Qt's own
# translations give its standard buttons and file dialog in the user's language; on a Wayland
# desktop (GNOME's default session) Qt's Wayland plugin makes the program a client of its own
# there instead of one of XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, qt6-wayland")
include(CPack)
