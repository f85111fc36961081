# Warnings for the project's own targets. JUCE's module sources are compiled
# into the same targets, so their own warnings are not escalated to errors.
function(tanglo_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    endif()
endfunction()
