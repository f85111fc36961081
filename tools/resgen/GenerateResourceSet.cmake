# Writes the lookup unit of one embedded resource set: a header with a named
# constant and a size per resource, the two lookups and the name lists, and a
# source that binds the constants to the bytes linked in by
# tanglo_embed_binary and answers the lookups.
#
#   cmake -DSET_NAME=<ProductResources> -DFILE_LIST=<list file>
#         -DSYMBOL_PREFIX=<prefix> -DHEADER=<out.h> -DSOURCE=<out.cpp>
#         -DSTAMP=<stamp file> -P GenerateResourceSet.cmake
#
# FILE_LIST is a CMake script that sets RESOURCE_FILES to the full paths of
# the set's files. A resource is named after its file, the dot replaced by an
# underscore; its bytes are linked as <SYMBOL_PREFIX><name>. Runs at build
# time, after the files exist, because the sizes go into the header.

foreach(required SET_NAME FILE_LIST SYMBOL_PREFIX HEADER SOURCE STAMP)
    if(NOT ${required})
        message(FATAL_ERROR "GenerateResourceSet: ${required} is not set")
    endif()
endforeach()
include("${FILE_LIST}")

# Sorting the file names as plain strings gives byte order: capitals first.
set(file_names "")
foreach(path IN LISTS RESOURCE_FILES)
    cmake_path(GET path FILENAME name)
    list(APPEND file_names "${name}")
    set(path_of_${name} "${path}")
endforeach()
list(SORT file_names COMPARE STRING)

set(declarations "")
set(definitions "")
set(symbols "")
set(cases "")
set(name_list "")
set(file_list "")
foreach(file_name IN LISTS file_names)
    string(REPLACE "." "_" resource "${file_name}")
    if(NOT resource MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "GenerateResourceSet: '${file_name}' does not give a C++ name")
    endif()
    file(SIZE "${path_of_${file_name}}" size)
    string(APPEND declarations "extern const char* const ${resource};\nconstexpr int ${resource}Size = ${size};\n")
    string(APPEND symbols "extern \"C\" const char ${SYMBOL_PREFIX}${resource}[];\n")
    string(APPEND definitions "const char* const ${resource} = ${SYMBOL_PREFIX}${resource};\n")
    string(APPEND cases "        case resourceNameHash(\"${resource}\"):\n            dataSizeInBytes = ${resource}Size;\n            return ${resource};\n")
    string(APPEND name_list "    \"${resource}\",\n")
    string(APPEND file_list "    \"${file_name}\",\n")
endforeach()
list(LENGTH file_names count)

set(header_text "#pragma once

// Generated at build time from the files of the ${SET_NAME} set; do not edit.

namespace QVA::${SET_NAME}
{
${declarations}
// The bytes and byte size of the resource with that name, found by the hash
// of the name alone; null and 0 for a null, empty or unknown name.
const char* getNamedResource(const char* resourceNameUTF8, int& dataSizeInBytes);

// The file a resource was made from, for exactly its name; otherwise null.
const char* getNamedResourceOriginalFilename(const char* resourceNameUTF8);

constexpr int namedResourceListSize = ${count};
extern const char* const resourceNames[];
extern const char* const sourceFileNames[];
} // namespace QVA::${SET_NAME}
")

set(source_text "// Generated at build time from the files of the ${SET_NAME} set; do not edit.

#include \"resources/${SET_NAME}.h\"

#include \"resources/editor/ResourceNameHash.h\"

#include <cstring>

// The bytes are linked in from the files themselves. Taken as plain chars,
// the constants below are set at load time, before any code can read them.
${symbols}
namespace QVA::${SET_NAME}
{
${definitions}
const char* const resourceNames[] = {
${name_list}};

const char* const sourceFileNames[] = {
${file_list}};

const char* getNamedResource(const char* resourceNameUTF8, int& dataSizeInBytes)
{
    if (resourceNameUTF8 != nullptr && *resourceNameUTF8 != 0)
    {
        switch (resourceNameHash(resourceNameUTF8))
        {
${cases}        default:
            break;
        }
    }
    dataSizeInBytes = 0;
    return nullptr;
}

const char* getNamedResourceOriginalFilename(const char* resourceNameUTF8)
{
    if (resourceNameUTF8 == nullptr)
        return nullptr;
    for (int i = 0; i < namedResourceListSize; ++i)
        if (std::strcmp(resourceNames[i], resourceNameUTF8) == 0)
            return sourceFileNames[i];
    return nullptr;
}
} // namespace QVA::${SET_NAME}
")

# Leave unchanged files alone so that a rebuild with the same sizes does not
# recompile everything that includes the header; the stamp tells the build
# tool that the step ran.
foreach(kind header source)
    string(TOUPPER "${kind}" variable)
    set(output "${${variable}}")
    set(old "")
    if(EXISTS "${output}")
        file(READ "${output}" old)
    endif()
    if(NOT old STREQUAL "${${kind}_text}")
        file(WRITE "${output}" "${${kind}_text}")
    endif()
endforeach()
file(TOUCH "${STAMP}")
