#pragma once

#include "core/VorelFramework.h"

// The application settings file is outside input: a crash or a bad disk may have damaged it, and a
// user or another program may have written it. The framework's properties file reads whatever it
// finds, an XML form through a recursive parser without a depth limit among them, so one damaged file
// would crash every start. This check reads the file's bytes first, as the framework would: the
// binary form (plain or zlib) key by key, each key and value well-formed UTF-8; any other form as an
// XML document through the checked reader of panel files. A file it refuses is moved aside (kept
// beside it with the extension ".damaged") and the program starts with its defaults.
// Stateless; any thread.
class VorelSettingsFileCheck
{
public:
    // Why the bytes are not a settings file the framework may read; an empty text when they are
    // (also for no bytes at all: an empty file reads as no settings).
    static juce::String check (const void* data, size_t size);

    // Checks the file, when there is one, and moves it aside when it is refused; the refusal is
    // logged. True when the file may be opened (also when there is none).
    static bool checkFileBeforeOpening (const juce::File& settingsFile);

    // Where a refused settings file is kept.
    static juce::File getDamagedCopy (const juce::File& settingsFile);
};
