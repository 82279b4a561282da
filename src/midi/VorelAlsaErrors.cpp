#include "midi/VorelAlsaErrors.h"
#include "core/VorelLog.h"

#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
    // At most this many distinct texts are remembered; a library that keeps inventing new ones
    // cannot grow the list without bound (later ones are simply logged).
    constexpr int maxRemembered = 64;

    juce::CriticalSection& seenLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    juce::StringArray& seenMessages()
    {
        static juce::StringArray seen;
        return seen;
    }

    // The library's own line form: where it came from, the text, and the error when there is one.
    extern "C" void routeAlsaError (const char* file, int line, const char* function, int error, const char* format, ...)
    {
        char text[1024] = {};
        va_list args;
        va_start (args, format);
        std::vsnprintf (text, sizeof (text), format != nullptr ? format : "", args);
        va_end (args);

        auto message = juce::String ("ALSA lib ") + (file != nullptr ? file : "") + ":" + juce::String (line)
                     + ":(" + (function != nullptr ? function : "") + ") " + juce::String::fromUTF8 (text);

        if (error != 0)
            message << ": " << snd_strerror (error);

        VorelAlsaErrors::route (message);
    }
}

void VorelAlsaErrors::install()
{
    static std::once_flag installed;
    std::call_once (installed, [] { snd_lib_error_set_handler (&routeAlsaError); });
}

bool VorelAlsaErrors::route (const juce::String& message)
{
    if (VorelLog::instance.load() == nullptr)
        return false;

    {
        const juce::ScopedLock sl (seenLock());
        auto& seen = seenMessages();

        if (seen.contains (message))
            return false;

        if (seen.size() < maxRemembered)
            seen.add (message);
    }

    // A failed open, as a device the manager could not open is reported.
    VorelLog::log (message, VorelLogLevel::Warn);
    return true;
}
