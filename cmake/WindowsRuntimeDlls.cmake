# Copies the DLLs that Windows programs and plugins import, and the DLLs those import in turn,
# from the given folders into a destination folder. Run as a script at install time:
#
#   cmake -DOBJDUMP=<objdump> [-DSTRIP=<strip>] -DDESTINATION=<folder>
#         "-DBINARIES=<exe;dll...>" "-DSEARCH_DIRS=<folder;...>" -P WindowsRuntimeDlls.cmake
#
# The imports are read from the files themselves (objdump -p), so nothing is listed by hand.
# Windows matches DLL names without regard to case, so the search does too. An import found in
# none of the folders is one of Windows' own DLLs and stays behind. With STRIP, the copies lose
# their symbols (the compiler's runtime DLLs carry debugging information).

cmake_minimum_required(VERSION 3.25)

foreach(required OBJDUMP DESTINATION BINARIES SEARCH_DIRS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "WindowsRuntimeDlls.cmake needs -D${required}=...")
    endif()
endforeach()

# Every DLL in the search folders, by its lower-case name; the first folder that has a name wins.
set(known_names "")
foreach(dir IN LISTS SEARCH_DIRS)
    file(GLOB candidates LIST_DIRECTORIES false "${dir}/*.dll" "${dir}/*.DLL")
    foreach(candidate IN LISTS candidates)
        get_filename_component(name "${candidate}" NAME)
        string(TOLOWER "${name}" key)
        if(NOT key IN_LIST known_names)
            list(APPEND known_names "${key}")
            set("dll_path_${key}" "${candidate}")
        endif()
    endforeach()
endforeach()

function(imports_of binary out_var)
    execute_process(COMMAND "${OBJDUMP}" -p "${binary}"
        OUTPUT_VARIABLE dump RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} could not read ${binary}: ${errors}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^DLL Name: " "" name "${line}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" name)
        list(APPEND names "${name}")
    endforeach()
    set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

set(pending "${BINARIES}")
set(shipped "")
set(left_to_windows "")
while(pending)
    list(POP_FRONT pending binary)
    imports_of("${binary}" imports)
    foreach(name IN LISTS imports)
        if(name IN_LIST shipped OR name IN_LIST left_to_windows)
            continue()
        endif()
        if(name IN_LIST known_names)
            list(APPEND shipped "${name}")
            list(APPEND pending "${dll_path_${name}}")
            file(INSTALL "${dll_path_${name}}" DESTINATION "${DESTINATION}")
            if(STRIP)
                get_filename_component(copy_name "${dll_path_${name}}" NAME)
                execute_process(COMMAND "${STRIP}" --strip-unneeded "${DESTINATION}/${copy_name}"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()
        else()
            list(APPEND left_to_windows "${name}")
        endif()
    endforeach()
endwhile()

list(SORT left_to_windows)
string(REPLACE ";" " " left_to_windows "${left_to_windows}")
message(STATUS "Left to Windows: ${left_to_windows}")
