# The VST 2 plug-in. juce_add_plugin makes two targets: `Tanglo`, a static
# library with the processor, the editor and JUCE itself, and `Tanglo_VST`,
# the loadable module around it. Tests link `Tanglo` so that they run the
# very code the host loads.

# JUCE's wrapper includes the VST 2 interface headers from here.
juce_set_vst2_sdk_path("${PROJECT_SOURCE_DIR}/platform/vst2")

set(TANGLO_WEB_HOST "www.quorvane.com" CACHE STRING "Host name of the maker's web site, behind the banner and the web manual")
set(TANGLO_UPDATE_URL "https://www.quorvane.com/updates/tanglo" CACHE STRING "Page behind 'Check for Updates...'")

juce_add_plugin(Tanglo
    PRODUCT_NAME "Tanglo"
    COMPANY_NAME "Quorvane"
    VERSION 3.0.0
    PLUGIN_MANUFACTURER_CODE Qvan
    PLUGIN_CODE Tglo
    FORMATS VST
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    # JUCE answers the VST 2 keys-required query with 1 only when this is
    # TRUE, and 1 tells the host that the editor needs no key events.
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST2_CATEGORY kPlugCategEffect
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB TANGLO_PLUGIN_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/processor/*.cpp"
    "${PROJECT_SOURCE_DIR}/editor/*.cpp"
    "${PROJECT_SOURCE_DIR}/editor/widgets/*.cpp")
target_sources(Tanglo PRIVATE ${TANGLO_PLUGIN_SOURCES})
target_include_directories(Tanglo PUBLIC "${PROJECT_SOURCE_DIR}")

target_compile_definitions(Tanglo
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        TANGLO_WEB_HOST="${TANGLO_WEB_HOST}"
        TANGLO_UPDATE_URL="${TANGLO_UPDATE_URL}")

target_link_libraries(Tanglo
    PUBLIC
        tanglo_engine
    PRIVATE
        juce::juce_audio_processors
        juce::juce_gui_basics
        juce::juce_graphics
        juce::juce_data_structures
        juce::juce_events
        juce::juce_core
        juce::juce_audio_basics
        juce::juce_recommended_config_flags)
tanglo_warnings(Tanglo)
# The editor's embedded images and font, and the font's licence beside the
# built module.
target_link_libraries(Tanglo PUBLIC tanglo_editor_resources)
tanglo_ship_font_licence(Tanglo_VST)

# Lets a test or tool target compile against the plug-in's code with the same
# JUCE configuration and link it.
function(tanglo_link_plugin_code target)
    target_link_libraries(${target} PRIVATE Tanglo)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Tanglo,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Tanglo,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Tanglo,COMPILE_OPTIONS>)
endfunction()

# Hosts look for "Tanglo.so" / "Tanglo.dll", not "libTanglo...".
set_target_properties(Tanglo_VST PROPERTIES PREFIX "")

# The host calls our entry point (processor/vst2), which puts a guard in
# front of the effect record JUCE's wrapper makes. JUCE's own entry point is
# built under another name and not exported: on Linux, where JUCE also
# exports it as "main", the module exports VSTPluginMain only.
set(TANGLO_JUCE_ENTRY_DEFINITIONS "VSTPluginMain=juceVSTPluginMain")
if(WIN32 AND NOT MSVC)
    # MinGW spells __declspec(x) as __attribute__((x)): this keeps JUCE's
    # renamed entry point out of the DLL's export table.
    list(APPEND TANGLO_JUCE_ENTRY_DEFINITIONS "dllexport=unused")
endif()
set_source_files_properties(
    "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp"
    PROPERTIES COMPILE_DEFINITIONS "${TANGLO_JUCE_ENTRY_DEFINITIONS}")
set(TANGLO_ENTRY_SOURCES
    "${PROJECT_SOURCE_DIR}/processor/vst2/HostCallGuard.cpp"
    "${PROJECT_SOURCE_DIR}/processor/vst2/PluginEntryPoint.cpp")
target_sources(Tanglo_VST PRIVATE ${TANGLO_ENTRY_SOURCES})
target_include_directories(Tanglo_VST PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/platform/vst2")
if(NOT MSVC)
    set_source_files_properties(${TANGLO_ENTRY_SOURCES} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(Tanglo_VST PRIVATE
        "-Wl,--version-script=${PROJECT_SOURCE_DIR}/processor/vst2/PluginExports.map")
    set_property(TARGET Tanglo_VST APPEND PROPERTY LINK_DEPENDS
        "${PROJECT_SOURCE_DIR}/processor/vst2/PluginExports.map")
endif()
