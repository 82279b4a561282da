# Fuzz targets for the four panel file readers, the overrides file, the host's state chunk and the
# application settings file and the script API (libFuzzer), made only when the compiler is clang:
# tools/checks/30-fuzz configures a build folder of its own with clang and AddressSanitizer. The file
# readers' targets hold just the file-format code and the framework modules it needs, so they build
# quickly; the chunk's and the settings file's restore into a headless manager and the script API's
# calls members in a panel's state, so they link the whole system, instrumented for the fuzzer when
# VOREL_FUZZ_COVERAGE is on.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_library(vorel_fuzz_juce STATIC)
    target_compile_definitions(vorel_fuzz_juce PUBLIC
        JUCE_MODAL_LOOPS_PERMITTED=1 JUCE_USE_CURL=0 JUCE_WEB_BROWSER=0 JUCE_STANDALONE_APPLICATION=0
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)
    target_link_libraries(vorel_fuzz_juce
        PRIVATE juce::juce_core juce::juce_events juce::juce_data_structures
        PUBLIC PkgConfig::VOREL_CODECS)
    target_include_directories(vorel_fuzz_juce INTERFACE $<TARGET_PROPERTY:vorel_fuzz_juce,INCLUDE_DIRECTORIES>)
    target_compile_definitions(vorel_fuzz_juce INTERFACE $<TARGET_PROPERTY:vorel_fuzz_juce,COMPILE_DEFINITIONS>)
    target_compile_options(vorel_fuzz_juce PRIVATE -fsanitize=fuzzer-no-link)

    set(vorel_fuzz_forms "panel:1:0" "panelz:1:1" "bpanel:0:0" "bpanelz:0:1")
    foreach(form IN LISTS vorel_fuzz_forms)
        string(REPLACE ":" ";" parts "${form}")
        list(GET parts 0 name)
        list(GET parts 1 xml)
        list(GET parts 2 compressed)
        add_executable(vorel_fuzz_${name} fuzz/PanelFileFuzzer.cpp src/core/VorelPanelFileFormat.cpp src/core/VorelTreeHelpers.cpp
                       src/core/VorelPanelXmlReader.cpp)
        # The fuzz folder first: its framework header stands in for the full one.
        target_include_directories(vorel_fuzz_${name} BEFORE PRIVATE "${CMAKE_SOURCE_DIR}/fuzz" "${CMAKE_SOURCE_DIR}/src")
        target_compile_definitions(vorel_fuzz_${name} PRIVATE VOREL_FUZZ_XML=${xml} VOREL_FUZZ_COMPRESSED=${compressed})
        target_compile_options(vorel_fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(vorel_fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(vorel_fuzz_${name} PRIVATE vorel_fuzz_juce)
    endforeach()

    add_executable(vorel_fuzz_overrides fuzz/OverridesFileFuzzer.cpp src/application/VorelOverridesFile.cpp
                   src/core/VorelPanelFileFormat.cpp src/core/VorelPanelXmlReader.cpp src/core/VorelTreeHelpers.cpp)
    target_include_directories(vorel_fuzz_overrides BEFORE PRIVATE "${CMAKE_SOURCE_DIR}/fuzz" "${CMAKE_SOURCE_DIR}/src")
    target_compile_options(vorel_fuzz_overrides PRIVATE -fsanitize=fuzzer)
    target_link_options(vorel_fuzz_overrides PRIVATE -fsanitize=fuzzer)
    target_link_libraries(vorel_fuzz_overrides PRIVATE vorel_fuzz_juce)

    option(VOREL_FUZZ_COVERAGE "Instrument the whole system for the chunk fuzzer" OFF)
    if(VOREL_FUZZ_COVERAGE)
        target_compile_options(vorel PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    add_executable(vorel_fuzz_chunk fuzz/StateChunkFuzzer.cpp)
    target_compile_options(vorel_fuzz_chunk PRIVATE -fsanitize=fuzzer)
    target_link_options(vorel_fuzz_chunk PRIVATE -fsanitize=fuzzer)
    target_link_libraries(vorel_fuzz_chunk PRIVATE vorel)

    # The settings file as a start finds it, read and restored through the whole system.
    add_executable(vorel_fuzz_settings fuzz/SettingsFileFuzzer.cpp)
    target_compile_options(vorel_fuzz_settings PRIVATE -fsanitize=fuzzer)
    target_link_options(vorel_fuzz_settings PRIVATE -fsanitize=fuzzer)
    target_link_libraries(vorel_fuzz_settings PRIVATE vorel)

    add_executable(vorel_fuzz_script fuzz/ScriptApiFuzzer.cpp)
    target_compile_options(vorel_fuzz_script PRIVATE -fsanitize=fuzzer)
    target_link_options(vorel_fuzz_script PRIVATE -fsanitize=fuzzer)
    target_link_libraries(vorel_fuzz_script PRIVATE vorel)
endif()
