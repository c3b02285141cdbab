# What `cmake --install` and CPack put together for Windows: zelktask.exe, the Qt plugins it
# loads, and every DLL that these import (Qt's and the MinGW runtime's), in one folder. CPack
# makes of it the portable zip and the per-user installer (cmake/windows/NSIS.template.in).

install(TARGETS zelktask RUNTIME DESTINATION .)

# Plugins are loaded by name at run time, so no import names them: the platform, the SVG
# picture and icon readers for the program's icons, and the native style.
set(zelk_qt_plugins
    platforms Qt6::QWindowsIntegrationPlugin
    imageformats Qt6::QSvgPlugin
    iconengines Qt6::QSvgIconPlugin
    styles Qt6::QWindowsVistaStylePlugin)
set(zelk_deployed_binaries $<TARGET_FILE:zelktask>)
while(zelk_qt_plugins)
    list(POP_FRONT zelk_qt_plugins plugin_dir plugin)
    install(IMPORTED_RUNTIME_ARTIFACTS ${plugin} LIBRARY DESTINATION ${plugin_dir})
    list(APPEND zelk_deployed_binaries $<TARGET_FILE:${plugin}>)
endwhile()

# The DLLs come from the folders cmake/ZelkWindowsRuntime.cmake found.
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\"
        -DOBJDUMP=${CMAKE_OBJDUMP} -DSTRIP=${CMAKE_STRIP}
        \"-DDESTINATION=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
        \"-DBINARIES=${zelk_deployed_binaries}\"
        \"-DSEARCH_DIRS=${zelk_dll_dirs}\"
        -P \"${PROJECT_SOURCE_DIR}/cmake/WindowsRuntimeDlls.cmake\"
    COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME zelkTask)
set(CPACK_PACKAGE_VENDOR "${ZELK_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "zelkTask - Tray Resident Task Scheduler")
# The packages' name without its ending; CPack's module leaves CPACK_PACKAGE_FILE_NAME set to
# the source package's name, so the tests take this one.
set(ZELK_PACKAGE_FILE_NAME zelktask-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_FILE_NAME ${ZELK_PACKAGE_FILE_NAME})
set(CPACK_PACKAGE_INSTALL_DIRECTORY zelkTask)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY zelkTask)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into one folder named like the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_NSIS_PACKAGE_NAME zelkTask)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/src/resources/windows/zelktask.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_ZELK_PROGRAM zelktask.exe)
set(CPACK_ZELK_COPYRIGHT "${ZELK_COPYRIGHT}")
# CPack takes NSIS.template.in from the module path before its own.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/windows)
include(CPack)
