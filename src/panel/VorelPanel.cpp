#include "panel/VorelPanel.h"
#include "core/VorelLog.h"
#include "lua/VorelLuaManager.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include "core/VorelTextHelpers.h"
#include "core/VorelUniqueIds.h"

VorelPanel::VorelPanel (VorelPanelOwner& ownerToUse, const juce::String& name)
    : programTree (Ids::panelState),
      panelTree (Ids::panel),
      owner (ownerToUse),
      windowManager (*this),
      isFallback (false)
{
    installPanelExporter();
    sysexProcessor = std::make_unique<VorelSysexProcessorOwned> (*this);
    inputDeviceThread = std::make_unique<VorelPanelMIDIInputThread> (*this, inputDevice);
    controllerThread = std::make_unique<VorelPanelMIDIInputThread> (*this, controllerDevice);
    panelProcessor = std::make_unique<VorelPanelProcessor> (*this);
    midiSnapshot = std::make_unique<VorelPanelMIDISnapshot> (*this);
    resourceManager = std::make_unique<VorelPanelResourceManager> (*this);

    undoManager = std::make_unique<VorelPanelUndoManager> (*this);
    luaManager = std::make_unique<VorelLuaManager> (*this);

    // The Lua manager is made even when Lua is disabled; only its debug setting is skipped then.
    if (! (bool) owner.getProperty (Ids::vorelLuaDisabled))
        luaManager->getMethodManager().setDebug ((bool) owner.getProperty (Ids::vorelLuaDebug));

    undoManager->addChangeListener (this);
    undoManager->beginNewTransaction ("Panel::ctor");
    // Set before the panel listens to its tree, so the panel is not told of this change; the
    // defaults below are set afterwards and do reach it.
    panelTree.setProperty (Ids::name, name, undoManager.get());

    // Attached without the undo manager, so that no undo can take a manager's tree out of the
    // panel.
    panelTree.appendChild (luaManager->getLuaManagerTree(), nullptr);
    panelTree.appendChild (windowManager.getManagerTree(), nullptr);
    panelTree.appendChild (resourceManager->getManagerTree(), nullptr);

    panelTree.addListener (this);
    setDefaults();

    owner.getManagerBroadcaster().addChangeListener (this);

    // Last, because the threads hold a reference to the panel and may use its members from their
    // first moment.
    inputDeviceThread->startThread (juce::Thread::Priority::normal);
    controllerThread->startThread (juce::Thread::Priority::normal);
}

// Starts neither thread, sets no defaults and listens to nothing; undoManager and luaManager stay
// null.
VorelPanel::VorelPanel (VorelPanelOwner& ownerToUse)
    : panelTree (Ids::panel),
      owner (ownerToUse),
      windowManager (*this),
      isFallback (true)
{
    sysexProcessor = std::make_unique<VorelSysexProcessorOwned> (*this);
    {
        const juce::ScopedWriteLock sl (stateLock);
        restoring = false;
    }

    inputDeviceThread = std::make_unique<VorelPanelMIDIInputThread> (*this, inputDevice);
    controllerThread = std::make_unique<VorelPanelMIDIInputThread> (*this, controllerDevice);
    panelProcessor = std::make_unique<VorelPanelProcessor> (*this);
    midiSnapshot = std::make_unique<VorelPanelMIDISnapshot> (*this);
    resourceManager = std::make_unique<VorelPanelResourceManager> (*this);
}

VorelPanel::~VorelPanel()
{
    // The host's audio thread may be inside this panel's block: wait for it and keep it out.
    panelProcessor->detachFromHost();

    // The threads use the panel's members: they stop before anything goes.
    midiSnapshot->stopSending();
    inputDeviceThread->stopAndWait (1200);
    controllerThread->stopAndWait (1200);
    cancelPendingUpdate();

    masterReference.clear();
    panelTree.removeListener (this);
    luaManager.reset();
    owner.getManagerBroadcaster().removeChangeListener (this);

    {
        const juce::ScopedLock sl (modulatorLock);
        modulatorsByName.clear();
        namesOfModulators.clear();
        takenNameNumbers.clear();
        modulators.clear();
    }

    auto parent = panelTree.getParent();

    if (parent.isValid() && parent == owner.getManagerTree())
        parent.removeChild (panelTree, nullptr);

    if (undoManager != nullptr)
        undoManager->removeChangeListener (this);

    resourceManager.reset();
    undoManager.reset();
    midiSnapshot.reset();
    panelProcessor.reset();
    controllerThread.reset();
    inputDeviceThread.reset();
    sysexProcessor.reset();
}

void VorelPanel::setDefaults()
{
    // The defaults go through the undo manager and so into its history, which setRestoreState()
    // empties.
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        panelTree.setProperty (name, value, undoManager.get());
    };

    const auto menuFont = owner.getStringFromFont (
        juce::Font (juce::Font::getDefaultSansSerifFontName(), 18.0f, juce::Font::plain));

    set (Ids::panelScheme, 4);
    set (Ids::panelShowDialogs, true);
    set (Ids::panelMessageTime, 10000);
    set (Ids::panelAuthorName, "");
    set (Ids::panelAuthorEmail, "");
    set (Ids::panelAuthorDonateUrl, "");
    set (Ids::panelAuthorUrl, "");
    set (Ids::panelAuthorDesc, "");
    set (Ids::panelVersionMajor, 1);
    set (Ids::panelVersionMinor, 0);
    set (Ids::panelVersionName, "Hell-O-Kitty");
    set (Ids::panelVendor, "");
    set (Ids::panelDevice, "");
    set (Ids::panelMidiSnapshotAfterLoad, false);
    set (Ids::panelMidiSnapshotAfterProgramChange, false);
    set (Ids::panelMidiSnapshotDelay, 10);
    set (Ids::panelMidiSnapshotShowProgress, false);
    set (Ids::panelMidiInputChannelDevice, 1);
    set (Ids::panelMidiInputDevice, "-- None");
    set (Ids::panelMidiControllerChannelDevice, 1);
    set (Ids::panelMidiControllerDevice, "-- None");
    set (Ids::panelMidiOutputChannelDevice, 1);
    set (Ids::panelMidiOutputDevice, "-- None");
    set (Ids::panelMidiInputFromHost, false);
    set (Ids::panelMidiInputChannelHost, 1);
    set (Ids::panelMidiOutputToHost, false);
    set (Ids::panelMidiOutputChannelHost, 1);
    set (Ids::panelMidiThruH2H, false);
    set (Ids::panelMidiThruH2HChannelize, false);
    set (Ids::panelMidiThruH2D, false);
    set (Ids::panelMidiThruH2DChannelize, false);
    set (Ids::panelMidiThruD2D, false);
    set (Ids::panelMidiThruD2DChannelize, false);
    set (Ids::panelMidiThruD2H, false);
    set (Ids::panelMidiThruD2HChannelize, false);
    set (Ids::panelMidiRealtimeIgnore, true);
    set (Ids::panelMidiInputThreadPriority, 7);
    set (Ids::panelMidiProgram, 0);
    set (Ids::panelMidiBankLsb, 0);
    set (Ids::panelMidiBankMsb, 0);
    set (Ids::panelMidiSendProgramChangeOnLoad, false);
    set (Ids::panelMidiProgramCalloutOnprogramChange, false);
    set (Ids::panelMidiMatchCacheSize, 32);
    set (Ids::panelMidiGlobalDelay, 0);
    set (Ids::panelMidiPauseOut, false);
    set (Ids::panelMidiPauseIn, false);
    set (Ids::panelOSCEnabled, false);
    set (Ids::panelOSCPort, -1);
    set (Ids::panelOSCProtocol, 0);
    set (Ids::luaPanelMidiChannelChanged, "-- None");
    set (Ids::luaPanelMidiReceived, "-- None");
    set (Ids::luaPanelMidiMultiReceived, "-- None");
    set (Ids::luaPanelLoaded, "-- None");
    set (Ids::luaPanelBeforeLoad, "-- None");
    set (Ids::luaPanelSaved, "-- None");
    set (Ids::luaPanelResourcesLoaded, "-- None");
    set (Ids::luaPanelProgramChanged, "-- None");
    set (Ids::luaPanelGlobalChanged, "-- None");
    set (Ids::luaPanelMessageHandler, "-- None");
    set (Ids::luaPanelModulatorValueChanged, "-- None");
    set (Ids::luaPanelSaveState, "-- None");
    set (Ids::luaPanelRestoreState, "-- None");
    set (Ids::luaPanelMidiSnapshotPost, "-- None");
    set (Ids::luaPanelMidiSnapshotPre, "-- None");
    set (Ids::luaAudioProcessBlock, "-- None");
    set (Ids::luaPanelOSCReceived, "-- None");
    set (Ids::panelFilePath, "");
    set (Ids::panelLastSaveDir, "");
    set (Ids::panelUID, generatePanelUID());
    set (Ids::panelInstanceUID, generateRandomId());
    set (Ids::panelInstanceManufacturerID, generateRandomId());
    set (Ids::panelModulatorListColumns, "-- None");
    set (Ids::panelModulatorListCsvDelimiter, ",");
    set (Ids::panelModulatorListXmlRoot, "vorelModulatorList");
    set (Ids::panelModulatorListXmlModulator, "vorelModulator");
    set (Ids::panelModulatorListSortOption, true);
    // Repeating "-1:" 64 times gives 192 characters; without the last colon 191 remain: 64 values
    // of -1 and no empty token at the end.
    set (Ids::panelGlobalVariables, juce::String::repeatedString ("-1:", 64).dropLastCharacters (1));
    set (Ids::panelResources, "-- None");
    set (Ids::panelPropertyDisplayIDs, false);
    set (Ids::vorelMenuItemBackgroundColour, "ffffffff");
    set (Ids::vorelMenuItemTextColour, "ff000000");
    set (Ids::vorelMenuItemHighlightedTextColour, "ffffffff");
    set (Ids::vorelMenuItemHighlightColour, "ff4364ff");
    set (Ids::vorelMenuItemFont, menuFont);
    set (Ids::vorelMenuItemSeparatorColour, "44000000");
    set (Ids::vorelMenuItemHeaderColour, "ff000000");
    set (Ids::vorelMenuBarBackgroundColour1, "fff7f7f7");
    set (Ids::vorelMenuBarBackgroundColour2, "ffcccccc");
    set (Ids::vorelMenuBarTextColour, "ff000000");
    set (Ids::vorelMenuBarHighlightedTextColour, "ffffffff");
    set (Ids::vorelMenuBarHighlightColour, "ff4364ff");
    set (Ids::vorelMenuBarFont, menuFont);
    set (Ids::vorelUseEditorWrapper, false);
}

//==============================================================================
void VorelPanel::setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable)
{
    // With a null undo manager the change is made but not recorded, as in a fallback panel
    // whatever isUndoable says.
    panelTree.setProperty (name, value, isUndoable ? undoManager.get() : nullptr);
}

const juce::var& VorelPanel::getProperty (const juce::Identifier& name) const
{
    // A property that is not there gives a void value, which reads as 0, false or an empty text.
    // The reference points into the tree: copy the value if the property may change meanwhile.
    return panelTree.getProperty (name);
}

void VorelPanel::addPanelListener (Listener* listener)
{
    // A listener is held once however often it is added, so one removal is enough.
    if (listener != nullptr)
        panelListeners.addIfNotAlreadyThere (listener);
}

void VorelPanel::removePanelListener (Listener* listener)
{
    panelListeners.removeFirstMatchingValue (listener);
}

VorelPanelEditorView* VorelPanel::getEditor (bool create)
{
    if (auto* existing = editor.get())
        return existing;

    if (! create)
        return nullptr;

    auto newEditor = owner.createPanelEditor (*this, getPanelWindowTitle());
    // Set before the owner gets the component: code that runs inside addPanelEditor and asks for
    // the editor must find this one and not make a second.
    editor = newEditor.get();
    panelTree.appendChild (newEditor->getObjectTree(), nullptr);

    // The manager's document area owns every panel editor.
    owner.addPanelEditor (&newEditor.release()->getEditorComponent());
    return editor.get();
}

// With the defaults and "." as separator: "1.0", or "1.0.Hell-O-Kitty" with the name. An empty
// separator argument means the one from the application setting; an empty version name adds no
// separator of its own.
juce::String VorelPanel::getVersionString (bool withVersionName, bool withTime, const juce::String& separator) const
{
    const auto sep = separator.isEmpty() ? owner.getProperty (Ids::vorelVersionSeparator).toString() : separator;
    auto result = juce::String ((int) getProperty (Ids::panelVersionMajor)) + sep
                + juce::String ((int) getProperty (Ids::panelVersionMinor));

    const auto versionName = getProperty (Ids::panelVersionName).toString();

    if (withVersionName && versionName.isNotEmpty())
        result << sep << versionName;

    if (withTime)
        result << sep << juce::Time::getCurrentTime().formatted ("%Y-%m-%d_%H-%M");

    return result;
}

int VorelPanel::getVersionInt() const
{
    // A fixed dot and no name, so that the number does not depend on the separator setting.
    return versionStringToInt (getVersionString (false, false, "."));
}

juce::String VorelPanel::getPanelInstanceUID()
{
    // A getter that may write: an id shorter than 4 characters, a missing one included, is
    // replaced and the new one stored, so that the next call returns the same.
    if (getProperty (Ids::panelInstanceUID).toString().length() < 4)
        setProperty (Ids::panelInstanceUID, generateRandomId(), true);

    return getProperty (Ids::panelInstanceUID).toString();
}

juce::String VorelPanel::getName() const
{
    return getProperty (Ids::name).toString();
}

int VorelPanel::getPanelIndex() const
{
    return (int) getProperty (Ids::panelIndex);
}

juce::String VorelPanel::getAuthorName() const
{
    return getProperty (Ids::panelAuthorName).toString();
}

void VorelPanel::notify (const juce::String& text, VorelNotificationType type)
{
    if (auto* method = getBoundMethod (Ids::luaPanelMessageHandler))
        getMethodManager()->call (method, text, (int) type);

    // The log gets the text at Info level whatever its type, which reaches only the bound Lua
    // method.
    VorelLog::log (text, VorelLogLevel::Info);
}

void VorelPanel::notifyPanelSaved (VorelPanelFileType kind, const juce::File& file)
{
    if (auto* method = getBoundMethod (Ids::luaPanelSaved))
        getMethodManager()->call (method, (int) kind, file);
}

//==============================================================================
bool VorelPanel::getRestoreState() const
{
    const juce::ScopedReadLock sl (stateLock);
    // A snapshot: the lock guards the read, and another thread may change the flag right after.
    return restoring;
}

// With either argument the undo history is emptied and the present change count taken as saved, so
// what was done before the call can't be undone.
void VorelPanel::setRestoreState (bool isRestoring)
{
    const juce::ScopedWriteLock sl (stateLock);

    if (undoManager != nullptr)
    {
        undoManager->setClearing (true);
        undoManager->clearUndoHistory();
    }

    savedChangeCount = changeCount;
    restoring = isRestoring;
}

bool VorelPanel::getBootstrapState() const
{
    const juce::ScopedReadLock sl (stateLock);
    return bootstrap;
}

void VorelPanel::setBootstrapState (bool isBootstrapping)
{
    const juce::ScopedWriteLock sl (stateLock);
    bootstrap = isBootstrapping;
}

bool VorelPanel::getProgramState() const
{
    const juce::ScopedReadLock sl (stateLock);
    return programState;
}

void VorelPanel::setProgramState (bool isApplyingProgram)
{
    const juce::ScopedWriteLock sl (stateLock);
    programState = isApplyingProgram;
}

//==============================================================================
bool VorelPanel::undo()
{
    // A fallback panel has no undo manager and reports false.
    return undoManager != nullptr && undoManager->undo();
}

bool VorelPanel::redo()
{
    return undoManager != nullptr && undoManager->redo();
}

bool VorelPanel::hasChangedSinceSaved() const
{
    // Any difference counts: 8 against a saved 7, or 6 against 7. The panelIsDirty property marks
    // the panel as changed even when the counts agree.
    return changeCount != savedChangeCount || (bool) getProperty (Ids::panelIsDirty);
}

juce::String VorelPanel::getPanelWindowTitle() const
{
    return getName() + (hasChangedSinceSaved() ? "*" : "");
}

void VorelPanel::updatePanelWindowTitle()
{
    auto* existing = editor.get();

    // The component's name holds the title last set here. Stopping when it is already right keeps
    // repeated calls from notifying the owner: only a new panel name, or the step from "Name" to
    // "Name*" or back, gets through.
    if (existing == nullptr || existing->getEditorComponent().getName() == getPanelWindowTitle())
        return;

    existing->getEditorComponent().setName (getPanelWindowTitle());
    owner.activePanelChanged();
}

VorelLuaMethodManager* VorelPanel::getMethodManager() const
{
    // Null in a fallback panel, and once the destructor has dropped the Lua manager.
    return luaManager != nullptr ? &luaManager->getMethodManager() : nullptr;
}
