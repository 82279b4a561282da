#pragma once

#include "core/VorelFramework.h"
#include "core/VorelInstanceMode.h"
#include "application/VorelGlobalSettings.h"
#include "midi/VorelVstIndexMap.h"
#include "application/VorelManagerWindowManager.h"
#include "application/VorelFontManager.h"
#include "editors/VorelPropertyDefinitions.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelDocumentPanel.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelOwner.h"
#include "midi/VorelHostMidiOutput.h"
#include <atomic>
#include <future>

class VorelProcessor;
class VorelLog;
class VorelModulator;
class VorelPanelEditor;
class VorelNative;

// The owner of the application's working state: the open panels and every modulator with the VST
// index map, the document area that shows panel editors, the tool windows, the MIDI devices, the
// property metadata, the fonts, the application settings (properties of its manager tree) and the
// settings file, the native layer and the embedded instance trees. One per processor.
// Message thread, unless stated otherwise.
class VorelManager : public juce::ValueTree::Listener,
                     public juce::ChangeBroadcaster,
                     public juce::AsyncUpdater,
                     public juce::ChangeListener,
                     public juce::MultiTimer,
                     public juce::ApplicationCommandManagerListener,
                     public juce::ActionBroadcaster,
                     public VorelPanelOwner
{
public:
    // Told of changes of the manager's lists; nothing sends it yet.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void managerChanged (int kind) = 0;
    };

    // The timer that saves the application state.
    static constexpr int autoSaveTimerId = 10;

    // The processor may be null where no processor owns the manager (tools and tests).
    VorelManager (VorelProcessor* owner, VorelLog* log);
    ~VorelManager() override;

    // Starts listening to the manager tree, appends the device manager's and window manager's trees
    // and puts the processor's overrides on it, as a restore does, so that the first state saved
    // already holds them.
    void attachSubTrees();

    // Keeps a reference to the newest top-level editor and sizes it in the single-panel modes.
    void setEditor (juce::Component* editor);
    juce::Component* getEditor() const                          { return editor.getComponent(); }

    // Whether a script of one of the panels runs beneath the caller (its state's lock is held by
    // this thread) or is paused in the debugger: then the panels cannot go yet.
    bool isInPanelScript() const;

    // The processor goes while a script of a panel runs beneath it: the manager forgets it, and every
    // script paused in the debugger goes on without stopping again, so that its call ends.
    void releaseFromProcessor();

    // Accessors
    VorelProcessor* getOwner() const                            { return owner; }
    VorelInstanceMode getInstanceMode() const override          { return instanceMode; }
    void setInstanceMode (VorelInstanceMode mode)               { instanceMode = mode; }
    bool isSingleInstance() const;
    juce::ValueTree getInstanceTree() const                     { return instanceTree; }
    juce::ValueTree getInstanceResourceTree() const             { return instanceResourceTree; }
    juce::ValueTree getInstanceResourcesFor (const juce::ValueTree& panelState) const override;
    void setInstanceTree (const juce::ValueTree& tree)          { instanceTree = tree; }
    void setInstanceResourceTree (const juce::ValueTree& tree)  { instanceResourceTree = tree; }
    VorelGlobalSettings* getGlobalSettings() const              { return globalSettings.get(); }
    VorelVstIndexMap* getVstIndexMap() const override           { return vstIndexMap.get(); }
    int getNumPanels() const                                    { return panels.size(); }
    juce::ValueTree& getManagerTree() override                  { return managerTree; }
    const std::atomic<bool>& getScriptsDisabledFlag() override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    void setProperty (const juce::Identifier& name, const juce::var& value);
    bool isRestoring() const                                    { return restoring; }
    void setRestoring (bool isRestoring)                        { restoring = isRestoring; }
    juce::ApplicationCommandManager& getCommandManager()        { return commandManager; }
    VorelDocumentPanel& getDocumentArea()                       { return *documentArea; }
    VorelManagerWindowManager& getWindowManager()               { return windowManager; }
    VorelMIDIDeviceManager& getMidiDeviceManager() override     { return midiDeviceManager; }
    // The property metadata. It is read on a thread of its own from the manager's construction on,
    // since the first window does not need it; the first call waits for it.
    VorelPropertyDefinitions& getPropertyDefinitions();
    VorelFontManager& getFontManager()                          { return *fontManager; }
    juce::AudioFormatManager& getAudioFormatManager() override  { return audioFormatManager; }
    juce::AudioThumbnailCache& getAudioThumbnailCache() override { return audioThumbnailCache; }
    VorelLog* getLog() const                                    { return log; }

    // Where panels send MIDI for the host: set by the audio processor while it can take host MIDI,
    // null otherwise (then host-bound MIDI is dropped). Any thread reads it.
    VorelHostMidiOutput* getHostMidiOutput() const override     { return hostMidiOutput.load(); }
    void setHostMidiOutput (VorelHostMidiOutput* output)        { hostMidiOutput = output; }

    // The native layer; none until the embedded instance start-up makes it.
    VorelNative* getNative() const override                     { return native.get(); }
    void setNative (std::unique_ptr<VorelNative> newNative);
    VorelPanel& getFallbackPanel()                              { return *fallbackPanel; }
    VorelModulator& getFallbackModulator() override             { return *fallbackModulator; }

    // What panels take from their manager (VorelManagerPanelOwner.cpp)
    juce::ChangeBroadcaster& getManagerBroadcaster() override   { return *this; }
    VorelPanelProcessorHost* getPanelProcessorHost() const override;
    std::unique_ptr<VorelNative> createNativeObject() override;
    juce::String getStringFromFont (const juce::Font& font) const override;
    juce::Font getFontFromString (const juce::String& text) const override;
    void panelResourcesLoaded (VorelPanel& panel) override;
    std::unique_ptr<VorelPanelEditorView> createPanelEditor (VorelPanel& panel, const juce::String& title) override;
    bool hasPanelToolWindow (int type) const override;
    VorelPanelToolWindow createPanelToolWindow (VorelPanel& panel, VorelWindowManager& windows, int type) override;
    void showMidiSettingsDialog (VorelPanel& panel) override;

    // What makes the contents of the panels' tool windows, for the types it lists, ahead of the
    // program's own (the modulator list); tests give their own.
    using PanelToolContentMaker = std::function<std::unique_ptr<VorelChildWindowContent> (VorelPanel&, int type)>;
    void setPanelToolContentMaker (juce::Array<int> types, PanelToolContentMaker maker);
    // The contents of the panel tool windows this program has.
    static std::unique_ptr<VorelChildWindowContent> makePanelToolContent (VorelPanel& panel, int type);

    // The panel tool windows this program has (the method editor), as the manager starts with them.
    void setProgramPanelTools();

    // Names of the instance
    juce::String getInstanceName() const;
    juce::String getInstanceNameForHost() const;

    // Panels
    VorelPanel* addPanel (const juce::ValueTree& savedState);
    void removePanel (VorelPanelEditorView* editorOfPanel);
    VorelPanel* getActivePanel();
    VorelPanel* getPanel (const juce::String& name) const;
    VorelPanel* getPanelByIndex (int index) const;
    juce::String getUniquePanelName (const juce::String& proposedName) const;
    void organizePanels();
    void addPanelEditor (juce::Component* panelEditor) override;
    void activePanelChanged() override;
    // False, after telling the user, when the file is no panel. A tree read ahead from the same file
    // (readPanelFileAhead) spares reading it again; without one the file is read here.
    bool openPanelFromFile (const juce::File& file, const juce::ValueTree& readAhead = {});
    // Any thread, logs nothing: the panel tree of a file that opens without a fault, else an invalid
    // tree (openPanelFromFile then reads the file itself and says what is wrong).
    static juce::ValueTree readPanelFileAhead (const juce::File& file);
    // The panel open from the file (by its full path), or null.
    VorelPanel* findPanelOpenedFrom (const juce::File& file) const;
    void openPanelFromDialog();
    // Puts the file at the front of the recent list, which keeps the ten newest entries; the
    // settings are saved at once, so the list outlasts a session that ends without a clean quit.
    void updateRecentFiles (const juce::File& file);
    // The recent list, newest first: full paths, read back as they were stored.
    juce::StringArray getRecentFiles() const;
    bool canCloseWindow();
    void setEditorBounds();

    // Modulators and VST indexes
    void addModulator (VorelModulator* modulator) override;
    void removeModulator (VorelModulator* modulator) override;
    VorelModulator* getModulatorByVstIndex (int index) const;
    int getNextVstIndex() const;
    int getNumModulators() const;

    // Start-up of the instance embedded in the running module (VorelManagerInstance.cpp): success
    // when the instance panel is open, else one of the fixed failure texts. Message thread.
    juce::Result InitEmbeddedInstance();
    void setEmbeddedDefaults();
    juce::Result ImportInstanceResources (VorelNative& nativeObject);
    juce::Result AddInstancePanel();

    // Settings (VorelManagerSettings.cpp)
    void setDefaults();
    juce::File getSettingsDirectory() override;
    void saveStateToDisk();
    void timerCallback (int timerId) override;

    // Settings that are kept in the manager tree but never leave it in clear: not in a state saved
    // for the host or the window, nor shown as they are.
    static bool isPrivateSetting (const juce::Identifier& name);

    // A copy of the manager tree for saving state, without the private settings.
    juce::ValueTree copyTreeForState() const;

    // The state the host or the window keeps (VorelManagerState.cpp): the whole manager tree in
    // InstanceMulti, else the active panel's program with the settings; null when a single-panel
    // instance has no active panel. Message thread.
    std::unique_ptr<juce::XmlElement> saveState();
    // Applies such a state; any thread (it holds the message-manager lock throughout).
    void restoreState (const juce::ValueTree& savedState);
    void restoreState (const juce::XmlElement& savedState);

private:
    // Every property of the processor's overrides onto the manager tree, in their order: an override
    // always wins over a saved or default setting.
    void applyOverrides();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void handleAsyncUpdate() override {}
    void applicationCommandInvoked (const juce::ApplicationCommandTarget::InvocationInfo&) override {}
    void applicationCommandListChanged() override {}

    void setDefaultProperty (const juce::Identifier& name, const juce::var& value);

    // The stand-alone program notes each panel load beside the settings file while it lasts
    // (VorelPanelLoadNote). The note a crashed earlier run left is taken before this run's first load;
    // a panel it names opens again from a saved state only when the user says so.
    void takeInterruptedPanelLoad();
    bool mayReopenPanel (const juce::ValueTree& panelState);
    bool interruptedPanelLoadTaken = false;
    juce::ValueTree interruptedPanelLoad;
    void setSharedDefaults (bool useEditorWrapper);
    void restartAutoSave();
    void applyNativeAlerts (bool useNativeAlerts);

    VorelProcessor* owner;
    juce::Array<int> panelToolTypes;
    PanelToolContentMaker panelToolContentMaker;
    std::unique_ptr<VorelPanel> fallbackPanel;
    std::unique_ptr<VorelModulator> fallbackModulator;
    juce::ApplicationCommandManager commandManager;
    bool restoring = false;
    // The last program saved for the host, to give its time again while nothing else changed.
    juce::ValueTree lastSavedProgram;
    VorelInstanceMode instanceMode = InstanceMulti;
    juce::OwnedArray<VorelPanel> panels;
    std::unique_ptr<VorelDocumentPanel> documentArea;
    VorelManagerWindowManager windowManager;
    // Every value change of a modulator writes this tree object on the message thread (its
    // listener list notes the walk in progress): on a line of its own, away from the fields that
    // the audio thread reads.
    alignas (64) juce::ValueTree managerTree;
    // vorelLuaDisabled for every panel's script engine and every thread: set by this manager's
    // tree listener, and read from the tree when a script engine asks for it and when the
    // listening starts (message thread).
    alignas (64) std::atomic<bool> scriptsDisabled { false };
    alignas (64) VorelMIDIDeviceManager midiDeviceManager;
    std::atomic<VorelHostMidiOutput*> hostMidiOutput { nullptr };
    juce::Component::SafePointer<juce::Component> editor;
    VorelLog* log;
    std::unique_ptr<VorelGlobalSettings> globalSettings;
    std::unique_ptr<VorelVstIndexMap> vstIndexMap;
    std::unique_ptr<VorelNative> native;
    juce::AudioFormatManager audioFormatManager;
    juce::AudioThumbnailCache audioThumbnailCache;
    std::future<std::unique_ptr<VorelPropertyDefinitions>> propertyDefinitionsAhead;
    std::unique_ptr<VorelPropertyDefinitions> propertyDefinitions;   // message thread, once read
    std::unique_ptr<VorelFontManager> fontManager;
    juce::ValueTree instanceTree;
    juce::ValueTree instanceResourceTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelManager)
};
