/*
 * Checks an address or a file, then hands it to xdg-open through one launcher object shared by the
 * whole process. openUrl and openFile follow the same path: a refused argument or a failed start
 * is logged as a warning and returned as a failed Result carrying the same text. A good Result
 * means only that xdg-open was started, since nothing waits for its outcome.
 */
#include "core/VorelUrlLauncher.h"
#include "core/VorelXdgOpenLauncher.h"
#include "core/VorelLog.h"

namespace
{
    std::unique_ptr<VorelUrlLauncher>& current()
    {
        static std::unique_ptr<VorelUrlLauncher> launcher;
        return launcher;
    }
}

VorelUrlLauncher& VorelUrlLauncher::get()
{
    auto& launcher = current();
    // Made on first need, so a launcher installed earlier is used as it is, and after set
    // (nullptr) the next call builds a new xdg-open one.
    if (launcher == nullptr)
        launcher = std::make_unique<VorelXdgOpenLauncher>();
    return *launcher;
}

void VorelUrlLauncher::set (std::unique_ptr<VorelUrlLauncher> newLauncher)
{
    // The previous launcher is destroyed here, so a reference from get() must not be kept across
    // this call.
    current() = std::move (newLauncher);
}

bool VorelUrlLauncher::isOpenableUrl (const juce::String& address)
{
    for (auto c : address)
        if (c < 0x20 || c == 0x7f)
            return false;

    const auto colon = address.indexOfChar (':');
    // Covers both a missing colon (-1) and an empty scheme such as ":abc" (0).
    if (colon <= 0)
        return false;

    // Lower case makes "MAILTO:a" match as scheme "mailto" with rest "a".
    const auto scheme = address.substring (0, colon).toLowerCase();
    const auto rest = address.substring (colon + 1);

    if (scheme == "mailto")
        return rest.isNotEmpty();

    // A web address names its host; "http:" alone or "http:///path" would leave the choice to the
    // program that receives it.
    if (scheme == "http" || scheme == "https")
        return rest.startsWith ("//") && rest.length() > 2 && ! juce::String ("/?#").containsChar (rest[2]);

    return false;
}

juce::Result VorelUrlLauncher::openUrl (const juce::String& address)
{
    if (! isOpenableUrl (address))
    {
        const auto error = "Not opened, only http, https and mailto addresses are: " + address.quoted();
        VorelLog::log (error, VorelLogLevel::Warn);
        return juce::Result::fail (error);
    }

    if (! get().startProgram ({ "xdg-open", address }))
    {
        const auto error = "Could not start xdg-open for " + address.quoted();
        VorelLog::log (error, VorelLogLevel::Warn);
        return juce::Result::fail (error);
    }

    return juce::Result::ok();
}

juce::Result VorelUrlLauncher::openFile (const juce::File& file, bool asFileAddress)
{
    // False for a folder too, so folders are refused like missing files.
    if (! file.existsAsFile())
    {
        const auto error = "Not opened, there is no such file: " + file.getFullPathName().quoted();
        VorelLog::log (error, VorelLogLevel::Warn);
        return juce::Result::fail (error);
    }

    const auto argument = asFileAddress ? "file://" + file.getFullPathName() : file.getFullPathName();

    if (! get().startProgram ({ "xdg-open", argument }))
    {
        const auto error = "Could not start xdg-open for " + argument.quoted();
        VorelLog::log (error, VorelLogLevel::Warn);
        return juce::Result::fail (error);
    }

    return juce::Result::ok();
}
