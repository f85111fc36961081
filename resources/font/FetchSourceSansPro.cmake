# Fetches Source Sans Pro Regular (OpenType/CFF) from the npm registry into the
# build tree and checks it, so the font never lives in the repository.
#
#   cmake -DWORK_DIR=<scratch dir> -DFONT_OUT=<file.otf> -DLICENCE_OUT=<file>
#         -P FetchSourceSansPro.cmake
#
# The package is pinned by version and by the sha256 of both the tarball and
# the font inside it; any mismatch stops the build.

set(package "source-sans-pro")
set(version "3.6.0")
set(tarball_sha256 "973d2f284b249f194885e58a56dd1e780ea0d8d1a6387a4d6e54175005e0d6c2")
set(font_sha256 "7134d229b15cdd0827376d8a24f6f531f616eb1b3fecd16e1cf8a86d0bf6bc51")
set(font_in_package "package/OTF/SourceSansPro-Regular.otf")
set(licence_in_package "package/LICENSE.md")

foreach(required WORK_DIR FONT_OUT LICENCE_OUT)
    if(NOT ${required})
        message(FATAL_ERROR "FetchSourceSansPro: ${required} is not set")
    endif()
endforeach()

function(check_sha256 file expected what)
    file(SHA256 "${file}" actual)
    if(NOT actual STREQUAL expected)
        # Nothing unchecked may stay behind to be picked up by the next run.
        file(REMOVE "${file}")
        message(FATAL_ERROR "${what} ${file} has sha256 ${actual}, expected ${expected}. "
                            "The registry served different bytes than the build was pinned to.")
    endif()
endfunction()

set(tarball "${WORK_DIR}/${package}-${version}.tgz")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT EXISTS "${tarball}")
    find_program(NPM_PROGRAM npm)
    if(NOT NPM_PROGRAM)
        message(FATAL_ERROR "npm is needed to fetch the ${package} font package (Debian package: npm)")
    endif()
    execute_process(
        COMMAND "${NPM_PROGRAM}" pack "${package}@${version}" --silent
        WORKING_DIRECTORY "${WORK_DIR}"
        RESULT_VARIABLE result
        ERROR_VARIABLE error
        OUTPUT_QUIET)
    if(NOT result EQUAL 0 OR NOT EXISTS "${tarball}")
        message(FATAL_ERROR "npm pack ${package}@${version} failed (${result}): ${error}")
    endif()
endif()
check_sha256("${tarball}" "${tarball_sha256}" "The font package")

set(unpacked "${WORK_DIR}/unpacked")
file(REMOVE_RECURSE "${unpacked}")
file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}"
     PATTERNS "${font_in_package}" "${licence_in_package}")
check_sha256("${unpacked}/${font_in_package}" "${font_sha256}" "The font")

file(COPY_FILE "${unpacked}/${font_in_package}" "${FONT_OUT}" ONLY_IF_DIFFERENT)
file(COPY_FILE "${unpacked}/${licence_in_package}" "${LICENCE_OUT}" ONLY_IF_DIFFERENT)
