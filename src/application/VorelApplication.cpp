#include "application/VorelApplication.h"
#include "application/VorelCrashHandler.h"
#include "application/VorelFontManager.h"
#include "core/VorelDialogs.h"
#include "application/VorelManager.h"
#include "application/VorelStandaloneWindow.h"
#include "application/VorelTypefacePreload.h"
#include "core/VorelLog.h"
#include "lua/VorelLuaManager.h"
#include "midi/VorelSystemMidiBackend.h"
#include "native/VorelQuitSignals.h"
#include "native/VorelX11WindowManagerAtoms.h"
#include <future>

namespace
{
    bool isQuote (juce::juce_wchar c)
    {
        return c == '"' || c == '\'';
    }

    // Splits at every blank, so two blanks in a row give an empty token; a run opened by a quote
    // and closed by the same quote does not split, and keeps its quotes.
    juce::StringArray tokenise (const juce::String& commandLine)
    {
        juce::StringArray tokens;
        juce::String current;
        juce::juce_wchar openQuote = 0;

        for (auto p = commandLine.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (openQuote == 0 && c == ' ')
            {
                tokens.add (current);
                current.clear();
                continue;
            }

            if (isQuote (c))
            {
                if (openQuote == 0)
                    openQuote = c;
                else if (openQuote == c)
                    openQuote = 0;
            }

            current += c;
        }

        if (commandLine.isNotEmpty())
            tokens.add (current);

        return tokens;
    }

    // Removes an opening quote, and a closing one with it when there is one.
    juce::String unquote (const juce::String& text)
    {
        if (text.isEmpty() || ! isQuote (text[0]))
            return text;

        auto rest = text.substring (1);
        if (rest.isNotEmpty() && isQuote (rest.getLastCharacter()))
            rest = rest.dropLastCharacters (1);
        return rest;
    }

    int indexOfKey (const juce::StringArray& keys, const juce::String& key)
    {
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                return i;
        return -1;
    }
}

VorelApplication::VorelApplication() = default;
VorelApplication::~VorelApplication() = default;

const juce::String VorelApplication::getApplicationName()    { return "Mirovo"; }
const juce::String VorelApplication::getApplicationVersion() { return VOREL_VERSION_STRING; }

juce::StringArray VorelApplication::getCommandLineKeys (const juce::String& commandLine)
{
    juce::StringArray keys;

    for (auto& token : tokenise (commandLine))
    {
        const int dashes = token.indexOf ("--");
        if (dashes < 0)
        {
            keys.add ({});
            continue;
        }

        const auto rest = token.substring (dashes + 2);
        const int equals = rest.indexOfChar ('=');
        keys.add (equals < 0 ? rest : rest.substring (0, equals));
    }

    return keys;
}

juce::StringArray VorelApplication::getCommandLineValues (const juce::String& commandLine)
{
    juce::StringArray values;

    for (auto& token : tokenise (commandLine))
    {
        const int equals = token.indexOfChar ('=');
        values.add (equals < 0 ? juce::String() : unquote (token.substring (equals + 1)).trim());
    }

    return values;
}

juce::File VorelApplication::getCrashFile (const juce::String& reportedFile)
{
    if (reportedFile.isEmpty())
        return {};

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (reportedFile);
    return file.withFileExtension (file.getFileExtension() + ".crash");
}

bool VorelApplication::writeCrashFile (const juce::File& crashFile, const juce::String& stackTrace, juce::Time when)
{
    if (crashFile == juce::File())
        return false;

    const auto text = "Vorel crash at: " + when.toString (true, true, true, true) + "\n"
                    + "Stack trace:" + "\n"
                    + stackTrace.replace ("\r\n", "\n");

    return crashFile.replaceWithText (text, false, false, "\r\n");
}

bool VorelApplication::runCrashReport (const juce::String& commandLine)
{
    if (commandLine.isEmpty())
        return false;

    const auto keys = getCommandLineKeys (commandLine);
    const auto values = getCommandLineValues (commandLine);

    const int reportIndex = indexOfKey (keys, "crashReport");
    if (reportIndex < 0)
        return false;

    const auto crashFile = getCrashFile (values[reportIndex]);
    const auto message = "This is a crash indicator, it means that Vorel has crashed for some reason. "
                         "Some crash information will be written to: " + crashFile.getFullPathName();

    juce::String stackTrace ("?");
    const int traceIndex = indexOfKey (keys, "stackTrace");

    if (traceIndex >= 0 && values[traceIndex].isNotEmpty())
    {
        juce::MemoryBlock block;
        stackTrace = block.fromBase64Encoding (values[traceIndex]) ? block.toString() : juce::String();
        VorelDialogs::get().showMessageWithText (VorelDialogs::Icon::warning, "Vorel has crashed", message, stackTrace);
    }
    else
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Vorel has crashed", message);
    }

    writeCrashFile (crashFile, stackTrace, juce::Time::getCurrentTime());
    return true;
}

juce::File VorelApplication::getCommandLinePanelFile (const juce::String& commandLine)
{
    const auto path = unquote (commandLine);
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::String VorelApplication::getCommandLinePanelWarning (const juce::String& commandLine, const juce::File& workingFolder)
{
    const auto path = unquote (commandLine.trim()).trim();

    // Options (the crash report's) and absolute paths are not for this warning.
    if (path.isEmpty() || path.startsWithChar ('-') || juce::File::isAbsolutePath (path))
        return {};

    return "The panel file \"" + path + "\" was not opened: a panel file on the command line must be given "
           "as an absolute path (such as \"" + workingFolder.getChildFile (path).getFullPathName() + "\").";
}

void VorelApplication::crashHandler (void*)
{
    VorelCrashHandler::restartInCrashReportMode();
}

void VorelApplication::initialise (const juce::String& commandLine)
{
    // No log of our own exists yet: this reaches the debugger output only.
    juce::Logger::writeToLog ("VOREL:initialise params \"" + commandLine + "\"");

    // Before the first window, which may be the crash report's box below.
    windowManagerAtoms = std::make_unique<VorelX11WindowManagerAtoms>();

    // The quit request is posted now and ends the message loop once start-up below has run.
    const bool crashReport = runCrashReport (commandLine);

    if (crashReport)
        quit();

    // From here to the font manager's first list nothing on this thread uses fonts: the scan of the
    // installed fonts runs meanwhile (the crash report's box above had to come first).
    VorelFontManager::startTypefaceScan();

    VorelCrashHandler::prepare (juce::File::getSpecialLocation (juce::File::currentApplicationFile));
    juce::SystemStats::setApplicationCrashHandler (&VorelApplication::crashHandler);

    // The crash report opens nothing: the saved state would reopen the panel that took the program
    // down, crash it again and restart it in this mode, without end. Nor does it save a state over
    // the one the user had.
    if (crashReport)
        return;

    // In-process loopback ports named in the environment (";" between names), made before any panel
    // opens its devices: on a machine without MIDI hardware a developer, or a display test, can route
    // panels through them.
    for (const auto& port : juce::StringArray::fromTokens (
             juce::SystemStats::getEnvironmentVariable ("MIROVO_LOOPBACK_PORTS", {}), ";", {}))
    {
        if (port.trim().isNotEmpty())
        {
            if (loopbackPorts == nullptr)
                loopbackPorts = VorelSystemMidiBackend::getSharedLoopback();

            loopbackPorts->addPort (port.trim().substring (0, 256));
        }
    }

    // The panel named on the command line is read and parsed on a thread of its own while the window,
    // its editor and menus are made; a file that does not read cleanly is read again when it opens,
    // which says what is wrong.
    const auto panelFile = getCommandLinePanelFile (commandLine);
    std::future<juce::ValueTree> readAhead;

    if (panelFile != juce::File())
    {
        readAhead = std::async (std::launch::async, [panelFile] { return VorelManager::readPanelFileAhead (panelFile); });

        // The panel's script states need nothing of the file or the window: they are made meanwhile.
        VorelLuaManager::prepareStatesAhead (&VorelLuaManager::wrapHostClasses);
    }

    mainWindow = std::make_unique<VorelStandaloneWindow> (getApplicationName() + "/" + getApplicationVersion());

    // A signal to end asks as the close button does: scripts' unsaved changes are asked about, and
    // the state is saved on the way out.
    quitSignals = std::make_unique<VorelQuitSignals> ([this]
    {
        if (mainWindow != nullptr)
            mainWindow->closeButtonPressed();
        else
            systemRequestedQuit();
    });

    if (panelFile != juce::File())
        mainWindow->openFile (panelFile, readAhead.get());

    // Only absolute paths are opened; the user learns which one was not, and why.
    const auto warning = getCommandLinePanelWarning (commandLine, juce::File::getCurrentWorkingDirectory());
    if (warning.isNotEmpty())
    {
        VorelLog::log (warning, VorelLogLevel::Warn);
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Panel not opened", warning);
    }

    // Start-up has made all that the window shows: its first picture is painted now rather than at
    // the window's next frame tick, which the window's new size and title can put off for a frame
    // or two.
    if (auto* peer = mainWindow->getPeer())
        peer->performAnyPendingRepaintsNow();
}

void VorelApplication::shutdown()
{
    quitSignals.reset();
    // A start that made no font manager leaves the scan to end before the framework goes.
    VorelFontManager::finishTypefaceScan();
    mainWindow.reset();
    VorelTypefacePreload::finish();
    VorelLuaManager::discardPreparedStates();
    loopbackPorts.reset();
    windowManagerAtoms.reset();
}
