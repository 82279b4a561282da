#include "application/VorelProcessor.h"
#include "core/VorelDialogs.h"
#include "application/VorelManager.h"
#include "application/VorelOverridesFile.h"
#include "core/VorelLog.h"
#include "application/VorelEditor.h"
#include "application/VorelProcessorEditorForLive.h"
#include "core/VorelTextHelpers.h"
#include "core/VorelIds.h"

// Construction, the overrides, the host type, the editor choice and the host's questions about names.

namespace
{
    juce::File& applicationFileOverride()
    {
        static juce::File file;
        return file;
    }

    struct HostTest
    {
        enum Where { fileNameContains, fullPathContains, fileNameStartsWith, fileNameStartsWithCase };
        Where where;
        const char* text;
        int code;
    };

    // First match wins, so the order matters ("Live 8." before "Live ", "SONAR 8" before "SONAR").
    const HostTest hostTests[] =
    {
        { HostTest::fileNameContains,       "Live 6.",        1 },
        { HostTest::fileNameContains,       "Live 7.",        2 },
        { HostTest::fileNameContains,       "Live 8.",        3 },
        { HostTest::fileNameContains,       "Live ",          4 },
        { HostTest::fileNameContains,       "Adobe Premiere", 5 },
        { HostTest::fileNameContains,       "ProTools",       9 },
        { HostTest::fullPathContains,       "SONAR 8",        7 },
        { HostTest::fileNameContains,       "SONAR",          8 },
        { HostTest::fileNameContains,       "Logic",          10 },
        { HostTest::fullPathContains,       "Tracktion 3",    12 },
        { HostTest::fileNameContains,       "Tracktion",      13 },
        { HostTest::fileNameContains,       "reaper",         11 },
        { HostTest::fileNameContains,       "Cubase4",        14 },
        { HostTest::fileNameContains,       "Cubase5",        15 },
        { HostTest::fileNameContains,       "Cubase",         17 },
        { HostTest::fileNameContains,       "VSTBridgeApp",   16 },
        { HostTest::fullPathContains,       "Wavelab 5",      18 },
        { HostTest::fullPathContains,       "Wavelab 6",      19 },
        { HostTest::fullPathContains,       "Wavelab 7",      20 },
        { HostTest::fileNameContains,       "Wavelab",        21 },
        { HostTest::fileNameContains,       "rm-host",        22 },
        { HostTest::fileNameStartsWith,     "Sam",            23 },
        { HostTest::fileNameStartsWithCase, "FL",             24 }
    };

    // One log per process, shared by every processor in it and released with the last one; a log
    // that exists already (made by whoever runs the processor) is used and left to its owner.
    struct SharedLog
    {
        std::unique_ptr<VorelLog> log;
        int users = 0;
    };

    SharedLog& sharedLog()
    {
        static SharedLog shared;
        return shared;
    }

    VorelLog* acquireLog (bool logToFile)
    {
        auto& shared = sharedLog();

        if (shared.log == nullptr)
        {
            if (auto* existing = VorelLog::instance.load())
                return existing;

            shared.log = std::make_unique<VorelLog> (logToFile);
        }

        ++shared.users;
        return shared.log.get();
    }

    void releaseLog (VorelLog* log)
    {
        auto& shared = sharedLog();

        if (log != nullptr && log == shared.log.get() && --shared.users == 0)
        {
            shared.log.reset();

            // The last instance: the boxes it left open go before the framework does.
            VorelDialogs::get().closeMessagesShownWithoutWaiting();
        }
    }

    // The four-letter stand-in for the instance identifier when no panel is active.
    const char* const fallbackInstanceUID = "vrl0";
}

std::function<bool()> VorelProcessor::isResetKeyComboDown = []
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isCtrlDown()
        && (juce::KeyPress::isKeyCurrentlyDown ('r') || juce::KeyPress::isKeyCurrentlyDown ('R'));
};

void VorelProcessor::setApplicationFileOverride (const juce::File& file)
{
    applicationFileOverride() = file;
}

VorelProcessor::VorelProcessor()
{
    JUCE_ASSERT_MESSAGE_THREAD

    hostType = detectHostType();
    midiCollector.reset (44100.0);

    applicationFile = applicationFileOverride() != juce::File()
                          ? applicationFileOverride()
                          : juce::File::getSpecialLocation (juce::File::currentApplicationFile);
    overridesFile = applicationFile.withFileExtension ("overrides");

    readOverrides();

    log = acquireLog ((bool) overridesTree.getProperty (Ids::vorelLogToFile, false));
    manager = std::make_unique<VorelManager> (this, log);
    manager->setHostMidiOutput (&hostOutput);

    if (manager->InitEmbeddedInstance().failed())
        manager->setDefaults();

    manager->attachSubTrees();

    // Parameter changes of this instance's modulators reach this instance's host from now on.
    listenToModulators (true);

    if (manager->isSingleInstance())
        if (auto* panel = manager->getActivePanel())
            panel->sendSnapshotOnLoad (true);
}

//==============================================================================
// A manager whose processor went while one of its panels' scripts still ran (or was paused in the
// debugger): the paused scripts go on without stopping again, and the manager is deleted on the
// message thread once no script of it runs any more; the log goes after it. Message thread (or a
// thread that holds the message manager's lock, as hosts that delete on their own thread do).
class VorelProcessor::LaterRelease : private juce::Timer
{
public:
    static void keep (std::unique_ptr<VorelManager> manager, VorelLog* log)
    {
        manager->releaseFromProcessor();
        kept().add (new LaterRelease (std::move (manager), log));
    }

    // How many managers wait to be deleted (tests).
    static int getNumKept()                             { return kept().size(); }

private:
    LaterRelease (std::unique_ptr<VorelManager> managerToKeep, VorelLog* logToKeep)
        : manager (std::move (managerToKeep)), log (logToKeep)
    {
        startTimer (20);
    }

    static juce::OwnedArray<LaterRelease>& kept()
    {
        static juce::OwnedArray<LaterRelease> list;
        return list;
    }

    void timerCallback() override
    {
        // A script still beneath this callback (a modal loop it runs) keeps the manager.
        if (manager->isInPanelScript())
        {
            manager->releaseFromProcessor();
            return;
        }

        stopTimer();
        manager.reset();
        releaseLog (log);
        kept().removeObject (this);   // deletes this, as its last act
    }

    std::unique_ptr<VorelManager> manager;
    VorelLog* log;
};

VorelProcessor::~VorelProcessor()
{
    // Hosts may close the plug-in on a thread of their own; the framework's wrapper then holds the
    // message manager's lock around this.
    listenToModulators (false);

    {
        const juce::ScopedLock sl (panelProcessorLock);
        panelProcessors.clear();
    }

    // The panels go with the manager; their processors find the list empty.
    manager->setHostMidiOutput (nullptr);

    // A host may delete the plug-in while a panel's script is paused in the debugger (from a
    // message the pause's wait dispatched, or from a thread of its own): the script's frames still
    // lie beneath, in the manager's objects. They outlive this processor until the script ends.
    if (manager->isInPanelScript())
    {
        LaterRelease::keep (std::move (manager), log);
        masterReference.clear();
        return;
    }

    manager.reset();
    masterReference.clear();
    releaseLog (log);
}

int VorelProcessor::getNumManagersReleasedLater()
{
    return LaterRelease::getNumKept();
}

void VorelProcessor::readOverrides()
{
    overridesTree = juce::ValueTree (Ids::vorelOverrides);
    overridesTree.setProperty (Ids::vorelMaxExportedVstParameters, 64, nullptr);

    // Outside input: a file that is refused counts as no file (the log does not exist yet here).
    const auto tree = VorelOverridesFile::read (overridesFile);

    if (tree.isValid())
        overridesTree = tree;

    // A file that leaves the setting out counts as 0.
    maxExportedParameters = (int) overridesTree.getProperty (Ids::vorelMaxExportedVstParameters, 0);
}

const juce::String VorelProcessor::getName() const
{
    return manager != nullptr ? manager->getInstanceNameForHost() : juce::String ("Vorel");
}

juce::var VorelProcessor::getOverride (const juce::Identifier& name) const
{
    if (manager != nullptr && manager->getManagerTree().hasProperty (name))
        return manager->getManagerTree().getProperty (name);

    if (overridesTree.hasProperty (name))
        return overridesTree.getProperty (name);

    return {};
}

int VorelProcessor::detectHostType (const juce::File& hostExecutable)
{
    const auto fullPath = hostExecutable.getFullPathName();
    // The part after the last separator, whichever kind the path uses.
    const auto fileName = fullPath.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);

    for (const auto& test : hostTests)
    {
        const juce::String text (test.text);
        bool matches = false;

        switch (test.where)
        {
            case HostTest::fileNameContains:        matches = fileName.containsIgnoreCase (text); break;
            case HostTest::fullPathContains:        matches = fullPath.containsIgnoreCase (text); break;
            case HostTest::fileNameStartsWith:      matches = fileName.startsWithIgnoreCase (text); break;
            case HostTest::fileNameStartsWithCase:  matches = fileName.startsWith (text); break;
        }

        if (matches)
            return test.code;
    }

    return 0;
}

int VorelProcessor::detectHostType() const
{
    return detectHostType (juce::File::getSpecialLocation (juce::File::hostApplicationPath));
}

bool VorelProcessor::useWrapper()
{
    if (juce::JUCEApplicationBase::createInstance != nullptr)
        return false;

   #if ! JUCE_WINDOWS
    // The strip exists for hosts that only run on Windows.
    return false;
   #else
    if (hostType < 1 || hostType > 4)
        return false;

    const auto setting = getOverride (Ids::vorelUseEditorWrapper);
    return setting.isVoid() ? true : (bool) setting;
   #endif
}

juce::AudioProcessorEditor* VorelProcessor::createEditor()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (useWrapper())
        return new VorelProcessorEditorForLive (*this, *manager);

    return new VorelEditor (*this, *manager);
}

void VorelProcessor::openFile (const juce::File& file)
{
    if (manager != nullptr)
        manager->openPanelFromFile (file);
}

const juce::String VorelProcessor::getInputChannelName (int index) const
{
    VorelPanel* panel = manager != nullptr ? manager->getActivePanel() : nullptr;

    switch (index)
    {
        case 1025: return panel != nullptr ? panel->getProperty (Ids::panelAuthorName).toString() : juce::String ("Orlent");
        case 1026: return panel != nullptr ? juce::String (versionStringToInt (panel->getVersionString (false, false, ".")))
                                           : juce::String ("227584");
        case 1027: return panel != nullptr ? panel->getVersionString (false, false, ".") : juce::String ("1.633");
        case 1028: return panel != nullptr ? panel->getPanelInstanceUID() : juce::String (fallbackInstanceUID);
        case 1029: return panel != nullptr ? panel->getProperty (Ids::name).toString() : juce::String ("Vorel");
        default:   break;
    }

    return "Audio Input: " + juce::String (index);
}

const juce::String VorelProcessor::getOutputChannelName (int index) const
{
    return "Audio Output: " + juce::String (index);
}

void VorelProcessor::prepareToPlay (double sampleRate, int)
{
    midiCollector.reset (sampleRate > 0.0 ? sampleRate : 44100.0);
    leftoverBuffer.ensureSize (8192);
}

bool VorelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
        && (input == juce::AudioChannelSet::stereo() || input.isDisabled());
}

void VorelProcessor::releaseResources()
{
}
