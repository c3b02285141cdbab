# Where a Windows build finds the DLLs its programs need at run time: Qt's folder and the
# compiler's runtime folders (Qt's DLLs import libstdc++ and friends even where the program
# links the runtime statically). The test programs run under Wine with these folders on their
# search path (WINEPATH), through a wrapper that takes the place of the plain Wine emulator.

get_target_property(zelk_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(zelk_qt_bin_dir "${zelk_qt_core_dll}" DIRECTORY)
set(zelk_dll_dirs ${zelk_qt_bin_dir})
foreach(runtime_dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(runtime_dir "${runtime_path}" DIRECTORY)
    get_filename_component(runtime_dir "${runtime_dir}" REALPATH)
    list(APPEND zelk_dll_dirs ${runtime_dir})
endforeach()
list(REMOVE_DUPLICATES zelk_dll_dirs)

if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Wine sees the build machine's root as drive Z:.
    list(TRANSFORM zelk_dll_dirs PREPEND "Z:" OUTPUT_VARIABLE zelk_wine_path)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " zelk_wine)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/wine-run.sh.in
        ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY)
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
