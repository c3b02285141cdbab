# Run by the build (cmake -P): fails when a text of the program has no finished translation in
# one of the shipped languages. For each language, lupdate reads the sources into a scratch
# copy of its .ts, with the options scripts/update-translations.sh uses; an entry of the copy
# that is still "unfinished" is a text added or changed since the file was last translated.
# Expects LUPDATE, SOURCES, TRANSLATIONS, SCRATCH, LANGUAGES and STAMP.
file(MAKE_DIRECTORY ${SCRATCH})
set(failures "")
foreach(language IN LISTS LANGUAGES)
    set(copy ${SCRATCH}/zelktask_${language}.ts)
    file(COPY_FILE ${TRANSLATIONS}/zelktask_${language}.ts ${copy})
    # English is the language of the source texts: its file holds only the plural forms.
    set(options -locations none -no-obsolete -silent)
    if(language STREQUAL "en")
        list(APPEND options -pluralonly)
    endif()
    execute_process(COMMAND ${LUPDATE} ${options} ${SOURCES} -ts ${copy}
        RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on the ${language} translation:\n${errors}")
    endif()
    # An entry still "unfinished" after the update has no translation that a user would see.
    file(READ ${copy} text)
    set(missing "")
    set(count 0)
    string(FIND "${text}" "<translation type=\"unfinished\"" at)
    while(at GREATER -1)
        math(EXPR count "${count} + 1")
        string(SUBSTRING "${text}" 0 ${at} before)
        string(FIND "${before}" "<source>" source_at REVERSE)
        math(EXPR source_at "${source_at} + 8")
        string(SUBSTRING "${before}" ${source_at} -1 source)
        string(FIND "${source}" "</source>" source_end)
        string(SUBSTRING "${source}" 0 ${source_end} source)
        string(APPEND missing "\n    ${source}")
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${text}" ${at} -1 text)
        string(FIND "${text}" "<translation type=\"unfinished\"" at)
    endwhile()
    if(count GREATER 0)
        string(APPEND failures
            "\n${language}: ${count} text(s) without a finished translation:${missing}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "Texts of the program lack a translation.${failures}\n"
        "Run scripts/update-translations.sh, then translate the entries marked unfinished in "
        "src/translations/*.ts (see \"Translations\" in the README).")
endif()
file(TOUCH ${STAMP})
