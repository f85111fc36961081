# Links a binary file into a target as read-only data, without turning it into
# a C array: a small generated assembler source pulls the bytes in with
# .incbin, so even tens of megabytes cost the compiler nothing.
#
#   tanglo_embed_binary(TARGET <target> SYMBOL <c_identifier> FILE <path>
#                       [DEPENDS <files or targets>...])
#
# defines, with C linkage, <symbol> (first byte, 16-byte aligned) and
# <symbol>_end (one past the last byte). C++ reads them through
#   extern "C" const unsigned char <symbol>[];
#   extern "C" const unsigned char <symbol>_end[];
# On ELF the symbols are hidden, so a shared library neither exports them nor
# needs dynamic relocations for them; on Windows (MinGW, COFF) they live in
# .rdata and carry the platform's C symbol prefix (an underscore on x86).
# <target> must be a library or executable that compiles sources (not an
# INTERFACE library). FILE may be the output of a custom command of the same
# directory; the object is rebuilt whenever FILE or any DEPENDS file changes.

function(tanglo_embed_binary)
    cmake_parse_arguments(PARSE_ARGV 0 EMBED "" "TARGET;SYMBOL;FILE" "DEPENDS")
    if(NOT EMBED_TARGET OR NOT EMBED_SYMBOL OR NOT EMBED_FILE)
        message(FATAL_ERROR "tanglo_embed_binary: TARGET, SYMBOL and FILE are required")
    endif()
    if(EMBED_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tanglo_embed_binary: unexpected arguments: ${EMBED_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT EMBED_SYMBOL MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "tanglo_embed_binary: '${EMBED_SYMBOL}' is not a C identifier")
    endif()
    if(NOT TARGET ${EMBED_TARGET})
        message(FATAL_ERROR "tanglo_embed_binary: no target '${EMBED_TARGET}'")
    endif()

    cmake_path(ABSOLUTE_PATH EMBED_FILE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE file)
    if(file MATCHES "[\"\\\\\n]")
        message(FATAL_ERROR "tanglo_embed_binary: the path '${file}' cannot be quoted for the assembler")
    endif()

    set(source "${CMAKE_CURRENT_BINARY_DIR}/tanglo_embed/${EMBED_TARGET}/${EMBED_SYMBOL}.S")
    # The source goes through the C preprocessor, which picks the object
    # format and the symbol prefix of whatever target the assembler builds
    # for. No '#' comments below: the preprocessor would read them.
    file(CONFIGURE OUTPUT "${source}" @ONLY CONTENT [==[
#define TANGLO_EMBED_JOIN2(a, b) a##b
#define TANGLO_EMBED_JOIN(a, b) TANGLO_EMBED_JOIN2(a, b)
#define TANGLO_EMBED_NAME(s) TANGLO_EMBED_JOIN(__USER_LABEL_PREFIX__, s)

#if defined(__ELF__)
    .section .rodata.tanglo_embed.@EMBED_SYMBOL@,"a",@progbits
    .balign 16
    .globl TANGLO_EMBED_NAME(@EMBED_SYMBOL@)
    .hidden TANGLO_EMBED_NAME(@EMBED_SYMBOL@)
    .type TANGLO_EMBED_NAME(@EMBED_SYMBOL@),@object
TANGLO_EMBED_NAME(@EMBED_SYMBOL@):
    .incbin "@file@"
    .globl TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end)
    .hidden TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end)
    .type TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end),@object
TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end):
    .size TANGLO_EMBED_NAME(@EMBED_SYMBOL@),TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end)-TANGLO_EMBED_NAME(@EMBED_SYMBOL@)
    .section .note.GNU-stack,"",@progbits
#elif defined(_WIN32)
    .section .rdata,"dr"
    .balign 16
    .globl TANGLO_EMBED_NAME(@EMBED_SYMBOL@)
TANGLO_EMBED_NAME(@EMBED_SYMBOL@):
    .incbin "@file@"
    .globl TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end)
TANGLO_EMBED_NAME(@EMBED_SYMBOL@_end):
#else
#error "tanglo_embed_binary knows ELF and Windows COFF targets only"
#endif
]==])

    set(object_depends "${file}")
    foreach(dependency IN LISTS EMBED_DEPENDS)
        if(TARGET ${dependency})
            add_dependencies(${EMBED_TARGET} ${dependency})
        else()
            cmake_path(ABSOLUTE_PATH dependency BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
            list(APPEND object_depends "${dependency}")
        endif()
    endforeach()

    set_source_files_properties("${source}" TARGET_DIRECTORY ${EMBED_TARGET} PROPERTIES
        LANGUAGE ASM
        OBJECT_DEPENDS "${object_depends}")
    # Listing the file as a (non-compiled) source as well ties a custom command
    # that produces it in this directory to the target.
    set_source_files_properties("${file}" TARGET_DIRECTORY ${EMBED_TARGET} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${EMBED_TARGET} PRIVATE "${source}" "${file}")
endfunction()
