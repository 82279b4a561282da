# The VST 2 plug-in "Mirovo": the framework's VST 2 wrapper, built against the free interface header
# that Debian's fst-dev installs (its pluginterfaces/vst2.x), behind an entry and dispatcher of our
# own (src/application/plugin). Only VSTPluginMain is exported. A small host of our own (tests/host)
# drives the built plug-in in the checks.

set(VOREL_VST2_INTERFACE_ROOT "/usr/include" CACHE PATH "Folder that holds pluginterfaces/vst2.x/aeffectx.h")

if(NOT EXISTS "${VOREL_VST2_INTERFACE_ROOT}/pluginterfaces/vst2.x/aeffectx.h")
    message(STATUS "No VST 2 interface header in ${VOREL_VST2_INTERFACE_ROOT}: the plug-in is not built")
    return()
endif()

set(vorel_plugin_client "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
file(GLOB vorel_plugin_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/application/plugin/*.cpp")

add_library(MirovoPlugin MODULE
    ${vorel_plugin_sources}
    "${vorel_plugin_client}/juce_audio_plugin_client_VST2.cpp"
    "${vorel_plugin_client}/juce_audio_plugin_client_utils.cpp")
set_target_properties(MirovoPlugin PROPERTIES
    OUTPUT_NAME "Mirovo"
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/plugin"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(MirovoPlugin SYSTEM PRIVATE "${VOREL_VST2_INTERFACE_ROOT}")
target_link_libraries(MirovoPlugin PRIVATE vorel)

# The version code hosts read (the effect record's version and the vendor version): the program's
# version as a number with three decimals, 1.633 -> 1633, the way VST 2 hosts decode it (the SDK's
# example 1100 for 1.1). The framework's packing of major, minor and bugfix into one byte each cannot
# hold a minor of 633, and its own conversion of the vendor version would re-encode this number.
if(PROJECT_VERSION_PATCH OR PROJECT_VERSION_MINOR GREATER 999)
    message(FATAL_ERROR "The plug-in's version code holds a major and a minor below 1000 only: ${PROJECT_VERSION}")
endif()
math(EXPR vorel_plugin_version_code "${PROJECT_VERSION_MAJOR} * 1000 + ${PROJECT_VERSION_MINOR}")

# An instrument with a stereo output that takes and gives MIDI: hosts keep instruments running
# even when they are silent.
target_compile_definitions(MirovoPlugin PRIVATE
    JucePlugin_Build_VST=1
    JucePlugin_Build_VST3=0
    JucePlugin_Build_AU=0
    JucePlugin_Build_AUv3=0
    JucePlugin_Build_AAX=0
    JucePlugin_Build_Standalone=0
    JucePlugin_Build_Unity=0
    JucePlugin_Build_LV2=0
    JucePlugin_Enable_ARA=0
    JucePlugin_Name="Mirovo"
    JucePlugin_Desc="Mirovo"
    JucePlugin_Manufacturer="Vorel"
    JucePlugin_ManufacturerWebsite=""
    JucePlugin_ManufacturerEmail=""
    JucePlugin_ManufacturerCode=0x566f726c
    JucePlugin_PluginCode=0x4d72766f
    JucePlugin_IsSynth=1
    JucePlugin_WantsMidiInput=1
    JucePlugin_ProducesMidiOutput=1
    JucePlugin_IsMidiEffect=0
    JucePlugin_EditorRequiresKeyboardFocus=1
    JucePlugin_Version=${PROJECT_VERSION}
    JucePlugin_VersionString="${PROJECT_VERSION}"
    JucePlugin_VersionCode=${vorel_plugin_version_code}
    JUCE_VST_RETURN_HEX_VERSION_NUMBER_DIRECTLY=1
    JucePlugin_VSTUniqueID=JucePlugin_PluginCode
    JucePlugin_VSTCategory=kPlugCategSynth
    JucePlugin_VSTNumMidiInputs=16
    JucePlugin_VSTNumMidiOutputs=16)

# The framework's own entry is renamed where it is compiled; ours is the one the host finds.
set_source_files_properties("${vorel_plugin_client}/juce_audio_plugin_client_VST2.cpp" PROPERTIES
    COMPILE_DEFINITIONS "VSTPluginMain=vorelFrameworkVSTPluginMain"
    COMPILE_OPTIONS "-w")
set_source_files_properties("${vorel_plugin_client}/juce_audio_plugin_client_utils.cpp" PROPERTIES
    COMPILE_OPTIONS "-w")
# The interface header marks what it has not pinned down yet with #warning lines.
target_compile_options(MirovoPlugin PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-cpp>)

# A host may carry a Lua of its own and export it (Ardour's session tool does, a newer Lua): the
# plug-in takes Lua 5.1 and its bit module whole from their static archives, so that every Lua call
# of the plug-in binds inside it (the version script keeps them local) and never reaches the host's.
# (tools/build-lua-pic makes the position-independent Lua; Debian's bit module archive is one already.)
find_file(VOREL_LUA_PIC_ARCHIVE liblua5.1-pic.a PATHS "${VOREL_DEPS_PREFIX}/lib" NO_DEFAULT_PATH)
find_file(VOREL_LUA_BITOP_STATIC liblua5.1-bitop.a PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib NO_DEFAULT_PATH)
if(VOREL_LUA_PIC_ARCHIVE AND VOREL_LUA_BITOP_STATIC)
    target_link_options(MirovoPlugin PRIVATE
        "-Wl,--whole-archive" "${VOREL_LUA_BITOP_STATIC}" "${VOREL_LUA_PIC_ARCHIVE}" "-Wl,--no-whole-archive")
else()
    # Without them the plug-in would take the process's Lua, which in some hosts is not 5.1.
    message(FATAL_ERROR "The plug-in needs Lua 5.1 and its bit module as static archives: "
        "liblua5.1-pic.a in ${VOREL_DEPS_PREFIX}/lib (tools/setup makes it with tools/build-lua-pic) "
        "and liblua5.1-bitop.a (Debian's lua-bitop-dev); found: \"${VOREL_LUA_PIC_ARCHIVE}\" and \"${VOREL_LUA_BITOP_STATIC}\"")
endif()

set(vorel_version_script "${CMAKE_CURRENT_LIST_DIR}/VorelPlugin.version")
target_link_options(MirovoPlugin PRIVATE "-Wl,--version-script=${vorel_version_script}" "-Wl,--no-undefined")
set_property(TARGET MirovoPlugin APPEND PROPERTY LINK_DEPENDS "${vorel_version_script}")
# The plug-in as linked, before the shipped panel goes in: the general host and editor as a plug-in,
# which the checks of general panels load (plugin/editor/Mirovo.so).
add_custom_command(TARGET MirovoPlugin POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/plugin/editor"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:MirovoPlugin>" "${CMAKE_BINARY_DIR}/plugin/editor/Mirovo.so"
    VERBATIM)
vorel_embed_instance(MirovoPlugin)

# The test host: loads a built plug-in and drives it through the binary interface as hosts do.
add_executable(vorel_vsthost tests/host/VorelTestHost.cpp)
target_link_libraries(vorel_vsthost PRIVATE ${CMAKE_DL_LIBS} pthread)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VOREL_HOST_X11 IMPORTED_TARGET x11)
if(VOREL_HOST_X11_FOUND)
    target_link_libraries(vorel_vsthost PRIVATE PkgConfig::VOREL_HOST_X11)
    target_compile_definitions(vorel_vsthost PRIVATE VOREL_HOST_X11=1)
endif()
add_dependencies(vorel_vsthost MirovoPlugin)

# The built plug-in in the test host, with the tests: it opens the editor, so it needs the display.
if(VOREL_BUILD_TESTS)
    add_test(NAME ApplicationPluginGui.TheTestHostDrivesThePlugin
        COMMAND vorel_vsthost "${CMAKE_BINARY_DIR}/plugin/editor/Mirovo.so")
    set_tests_properties(ApplicationPluginGui.TheTestHostDrivesThePlugin PROPERTIES
        LABELS "application-gui" TIMEOUT 300 RESOURCE_LOCK test_display)
endif()
