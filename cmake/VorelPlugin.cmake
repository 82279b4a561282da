# The VST 2 plug-ins "Mirovo" and "MirovoEditor": the framework's VST 2 wrapper, built against the
# free interface header that Debian's fst-dev installs (its pluginterfaces/vst2.x), behind an entry
# and dispatcher of our own (src/application/plugin). Only VSTPluginMain is exported. A small host of our own (tests/host)
# drives the built plug-ins in the checks.

set(VOREL_VST2_INTERFACE_ROOT "/usr/include" CACHE PATH "Folder that holds pluginterfaces/vst2.x/aeffectx.h")

if(NOT EXISTS "${VOREL_VST2_INTERFACE_ROOT}/pluginterfaces/vst2.x/aeffectx.h")
    message(STATUS "No VST 2 interface header in ${VOREL_VST2_INTERFACE_ROOT}: the plug-in is not built")
    return()
endif()

set(vorel_plugin_client "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
file(GLOB vorel_plugin_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/application/plugin/*.cpp")

# The version code hosts read (the effect record's version and the vendor version): the program's
# version as a number with three decimals, 1.633 -> 1633, the way VST 2 hosts decode it (the SDK's
# example 1100 for 1.1). The framework's packing of major, minor and bugfix into one byte each cannot
# hold a minor of 633, and its own conversion of the vendor version would re-encode this number.
if(PROJECT_VERSION_PATCH OR PROJECT_VERSION_MINOR GREATER 999)
    message(FATAL_ERROR "The plug-in's version code holds a major and a minor below 1000 only: ${PROJECT_VERSION}")
endif()
math(EXPR vorel_plugin_version_code "${PROJECT_VERSION_MAJOR} * 1000 + ${PROJECT_VERSION_MINOR}")

# The framework's own entry is renamed where it is compiled; ours is the one the host finds.
set_source_files_properties("${vorel_plugin_client}/juce_audio_plugin_client_VST2.cpp" PROPERTIES
    COMPILE_DEFINITIONS "VSTPluginMain=vorelFrameworkVSTPluginMain"
    COMPILE_OPTIONS "-w")
set_source_files_properties("${vorel_plugin_client}/juce_audio_plugin_client_utils.cpp" PROPERTIES
    COMPILE_OPTIONS "-w")

set(vorel_version_script "${CMAKE_CURRENT_LIST_DIR}/VorelPlugin.version")

# A host may carry a Lua of its own and export it (Ardour's session tool does, a newer Lua): the
# plug-in takes Lua 5.1 and its bit module whole from their static archives, so that every Lua call
# of the plug-in binds inside it (the version script keeps them local) and never reaches the host's.
# (tools/build-lua-pic makes the position-independent Lua; Debian's bit module archive is one already.)
find_file(VOREL_LUA_PIC_ARCHIVE liblua5.1-pic.a PATHS "${VOREL_DEPS_PREFIX}/lib" NO_DEFAULT_PATH)
find_file(VOREL_LUA_BITOP_STATIC liblua5.1-bitop.a PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib NO_DEFAULT_PATH)
if(NOT VOREL_LUA_PIC_ARCHIVE OR NOT VOREL_LUA_BITOP_STATIC)
    # Without them the plug-in would take the process's Lua, which in some hosts is not 5.1.
    message(FATAL_ERROR "The plug-in needs Lua 5.1 and its bit module as static archives: "
        "liblua5.1-pic.a in ${VOREL_DEPS_PREFIX}/lib (tools/setup makes it with tools/build-lua-pic) "
        "and liblua5.1-bitop.a (Debian's lua-bitop-dev); found: \"${VOREL_LUA_PIC_ARCHIVE}\" and \"${VOREL_LUA_BITOP_STATIC}\"")
endif()

# One plug-in module: its name as hosts list it (also its file name) and its unique ID, which hosts
# key their plug-in lists and projects by, so each plug-in has its own. Only VSTPluginMain is exported.
function(vorel_add_plugin target name unique_id)
    add_library(${target} MODULE
        ${vorel_plugin_sources}
        "${vorel_plugin_client}/juce_audio_plugin_client_VST2.cpp"
        "${vorel_plugin_client}/juce_audio_plugin_client_utils.cpp")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME "${name}"
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/plugin"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target} SYSTEM PRIVATE "${VOREL_VST2_INTERFACE_ROOT}")
    target_link_libraries(${target} PRIVATE vorel)

    # An instrument with a stereo output that takes and gives MIDI: hosts keep instruments running
    # even when they are silent.
    target_compile_definitions(${target} PRIVATE
        JucePlugin_Build_VST=1
        JucePlugin_Build_VST3=0
        JucePlugin_Build_AU=0
        JucePlugin_Build_AUv3=0
        JucePlugin_Build_AAX=0
        JucePlugin_Build_Standalone=0
        JucePlugin_Build_Unity=0
        JucePlugin_Build_LV2=0
        JucePlugin_Enable_ARA=0
        JucePlugin_Name="${name}"
        JucePlugin_Desc="${name}"
        JucePlugin_Manufacturer="Vorel"
        JucePlugin_ManufacturerWebsite=""
        JucePlugin_ManufacturerEmail=""
        JucePlugin_ManufacturerCode=0x566f726c
        JucePlugin_PluginCode=${unique_id}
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

    # The interface header marks what it has not pinned down yet with #warning lines.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-cpp>)
    target_link_options(${target} PRIVATE
        "-Wl,--whole-archive" "${VOREL_LUA_BITOP_STATIC}" "${VOREL_LUA_PIC_ARCHIVE}" "-Wl,--no-whole-archive")
    target_link_options(${target} PRIVATE "-Wl,--version-script=${vorel_version_script}" "-Wl,--no-undefined")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${vorel_version_script}")
endfunction()

# The shipped plug-in, Mirovo ('Mrvo'), carries the K2000 panel as the program does; MirovoEditor
# ('MrvE'), the same code without the panel, is the general host and editor as a plug-in, which the
# checks of general panels load.
vorel_add_plugin(MirovoPlugin Mirovo 0x4d72766f)
vorel_embed_instance(MirovoPlugin)
vorel_add_plugin(MirovoEditorPlugin MirovoEditor 0x4d727645)

# The test host: loads a built plug-in and drives it through the binary interface as hosts do.
add_executable(vorel_vsthost tests/host/VorelTestHost.cpp)
target_link_libraries(vorel_vsthost PRIVATE ${CMAKE_DL_LIBS} pthread)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VOREL_HOST_X11 IMPORTED_TARGET x11)
if(VOREL_HOST_X11_FOUND)
    target_link_libraries(vorel_vsthost PRIVATE PkgConfig::VOREL_HOST_X11)
    target_compile_definitions(vorel_vsthost PRIVATE VOREL_HOST_X11=1)
endif()
add_dependencies(vorel_vsthost MirovoPlugin MirovoEditorPlugin)

# The built plug-ins in the test host, with the tests: the general one driven through everything,
# the shipped one beside it. It opens the editor, so it needs the display.
if(VOREL_BUILD_TESTS)
    add_test(NAME ApplicationPluginGui.TheTestHostDrivesThePlugin
        COMMAND vorel_vsthost "$<TARGET_FILE:MirovoEditorPlugin>" "$<TARGET_FILE:MirovoPlugin>")
    set_tests_properties(ApplicationPluginGui.TheTestHostDrivesThePlugin PROPERTIES
        LABELS "application-gui" TIMEOUT 300 RESOURCE_LOCK test_display)
endif()
