#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"
#include "lua/VorelLuaMethod.h"
#include "midi/VorelPanelMidiProcessor.h"
#include "panel/VorelPanelUndoManager.h"
#include "panel/VorelPanelWindowManager.h"
#include "panel/VorelPanelResourceManager.h"
#include "panel/VorelPanelProcessor.h"
#include "panel/VorelPanelMIDISnapshot.h"
#include "panel/VorelPanelOwner.h"
#include "panel/VorelPanelEditorView.h"
#include "panel/VorelTakenNameNumbers.h"
#include "midi/VorelPanelMIDIInputThread.h"
#include "midi/VorelMidiMessageOwner.h"
#include "midi/VorelSysexProcessorOwned.h"
#include "midi/VorelModulatorOwner.h"
#include "midi/VorelMidiInputOwner.h"
#include "lua/VorelLuaManagerOwner.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelCanvasModulatorListener.h"
#include <atomic>
#include <string_view>
#include <unordered_map>
#include <mutex>
#include <map>
#include <memory_resource>

class VorelModulator;
class VorelLuaManager;
class VorelPanelCanvas;
class VorelComponent;
class VorelSlider;
class VorelMIDIDevice;
class VorelPanelEvaluationScope;
class VorelGlobalEvaluationScope;
class VorelMidiMessage;

// How a message to the panel's script and log is meant.
enum VorelNotificationType
{
    NotifySuccess     = 0,
    NotifyFailure     = 1,
    NotifyInformation = 2,
    NotifyWarning     = 3
};

// How values are laid out in a block of bytes for the scripts; values are written least significant
// byte first whatever is chosen.
enum VorelByteEncoding
{
    EncodeNormal   = 0,
    EncodeMSBFirst = 1,
    EncodeLSBFirst = 2,
    EncodeDSI      = 3
};

// How scripts ask for a value to be split into bytes; offered to them as constants.
enum VorelByteSplit
{
    SplitNone  = 0,
    Split4Bits = 1,
    Split7Bits = 2,
    Split8Bits = 3
};

// The forms a panel is written in.
enum VorelPanelFileType
{
    PanelFileXML              = 0,
    PanelFileXMLCompressed    = 1,
    PanelFileBinary           = 2,
    PanelFileBinaryCompressed = 3,
    PanelFileExport           = 4
};

// One open panel document. Every setting is a property of its panel tree, which the panel listens to:
// defaults, loading and editing all reach the run-time state through the same property handler. The
// panel owns its modulators, script engine, MIDI input threads, host-MIDI processor, undo manager,
// resources and child windows; its editor belongs to the manager's document area.
// Lives on the message thread. Other threads use only the state flags (under the state lock), the
// option bits and channels (atomics), the modulator array and the global variables (each under its
// own lock).
class VorelPanel : public juce::ValueTree::Listener,
                   public juce::ChangeListener,
                   public VorelLuaObject,
                   public juce::AsyncUpdater,
                   public VorelMidiMessageOwner,
                   public VorelModulatorOwner,
                   public VorelMidiInputOwner,
                   public VorelLuaManagerOwner,
                   public VorelCanvasOwner
{
public:
    // Told of the panel's modulators and of MIDI it received, the last registered first.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void modulatorChanged (VorelModulator*) {}
        virtual void modulatorAdded (VorelModulator*) {}
        virtual void modulatorRemoved (VorelModulator*) {}
        virtual void customPanelEvent (int) {}
        virtual void midiReceived (const juce::MidiMessage&) {}
    };

    // A new panel with the default settings, as one undo transaction "Panel::ctor".
    VorelPanel (VorelPanelOwner& owner, const juce::String& name);

    // The manager's never-shown fallback panel: no script engine, no undo, an empty tree.
    explicit VorelPanel (VorelPanelOwner& owner);

    ~VorelPanel() override;

    // Script property access (VorelLuaObject)
    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    juce::ValueTree& getObjectTree() override                   { return panelTree; }
    juce::ValueTree getPanelTree() const                        { return panelTree; }

    void addPanelListener (Listener* listener);
    void removePanelListener (Listener* listener);

    // The editor; made first (and added to the panel tree) when there is none and create is true.
    VorelPanelEditorView* getEditor (bool create);

    juce::String getVersionString (bool withVersionName, bool withTime, const juce::String& separator) const;
    int getVersionInt() const;
    juce::String getPanelInstanceUID();
    juce::String getName() const;
    int getPanelIndex() const;
    juce::String getAuthorName() const;

    void notify (const juce::String& text, VorelNotificationType type);
    void notifyPanelSaved (VorelPanelFileType kind, const juce::File& file);

    // State flags; any thread.
    bool getRestoreState() const;
    bool isRestoring() const                                    { return getRestoreState(); }
    void setRestoreState (bool isRestoring);
    bool getBootstrapState() const;
    void setBootstrapState (bool isBootstrapping);
    bool getProgramState() const;
    void setProgramState (bool isApplyingProgram);

    VorelPanelOwner& getOwner() const                           { return owner; }
    VorelLuaManager* getLuaManager() const                      { return luaManager.get(); }
    VorelPanelUndoManager* getUndoManager() const               { return undoManager.get(); }
    VorelPanelWindowManager& getWindowManager()                 { return windowManager; }
    VorelPanelResourceManager& getResourceManager()             { return *resourceManager; }
    VorelPanelProcessor& getPanelProcessor()                    { return *panelProcessor; }
    VorelPanelMIDISnapshot& getMidiSnapshot()                   { return *midiSnapshot; }
    VorelPanelMIDIInputThread& getMidiInputThread()             { return *inputDeviceThread; }
    VorelPanelMIDIInputThread& getMidiControllerInputThread()   { return *controllerThread; }
    VorelMIDIDevice* getMidiOutputDevice() const                { return outputDevice.load(); }
    juce::ValueTree getProgramTree() const                      { return programTree; }
    double getGlobalDelay() const                               { return globalDelay.load(); }

    // Undo (the panel's undo manager)
    bool undo();
    bool redo();
    int getChangeCount() const                                  { return changeCount; }
    void setChangeCount (int newCount)                          { changeCount = newCount; }
    int getSavedChangeCount() const                             { return savedChangeCount; }
    void setSavedChangeCount (int newCount)                     { savedChangeCount = newCount; }
    bool hasChangedSinceSaved() const;
    juce::String getPanelWindowTitle() const;
    void updatePanelWindowTitle();

    // Modulators
    int getNumModulators() const;
    VorelModulator* getModulatorByIndex (int index) const;

    // The modulator at the index, or null past the end (no fallback, nothing logged). The array's
    // lock is held only for the fetch: walking with a rising index sees modulators added meanwhile
    // and stops at the end as it is then. Any thread.
    VorelModulator* getModulatorIfPresent (int index) const;
    VorelModulator* getModulatorByName (const juce::String& name) const;
    // The same lookup for a name that is not a framework string (a script's text): no copy is made.
    VorelModulator* getModulatorByNameRef (juce::StringRef name) const;
    // A name no modulator has but the one ignored (whose own name is free for it).
    juce::String getUniqueModulatorName (const juce::String& proposedName, const VorelModulator* ignoring = nullptr) const;
    // A new modulator at the end of the panel's order, or at the index (0 .. count) when one is given.
    VorelModulator* createNewModulator (const juce::Identifier& componentType, int index = -1);
    void addModulator (VorelModulator* modulatorToOwn, int index = -1);
    // The modulator's place in the panel's order; -1 when it is not the panel's.
    int indexOfModulator (const VorelModulator* modulator) const;
    void removeModulator (VorelModulator* modulator);
    const juce::CriticalSection& getModulatorLock() const      { return modulatorLock; }
    // Called by a modulator of this panel when its name changes. Message thread.
    void modulatorNameChanged (VorelModulator* modulator, const juce::String& newName);

    // Registry lookups, the value fan-out and radio groups (VorelPanelModulators.cpp). Message thread.
    VorelModulator* getModulatorByVstIndex (int index) const;
    VorelModulator* getModulatorByCustomIndex (int index) const;
    juce::Array<VorelModulator*> getModulatorsWithProperty (const juce::Identifier& property, const juce::var& value) const;
    juce::Array<VorelModulator*> getModulatorsWithComponentType (const juce::Identifier& componentType) const;
    juce::Array<VorelModulator*> getSysExModulators() const;
    void modulatorValueChanged (VorelModulator* modulator);
    bool checkRadioGroup (VorelComponent* component, bool newToggleState);
    void setRadioGroupMember (VorelComponent* component, bool add);
    bool ownsModulatorOf (const VorelComponent* component) const;
    void addProgramValue (const juce::String& name, const juce::var& value);

    // Programs: the values of the modulators as a panelState tree (VorelPanelProgram.cpp). Message thread.
    juce::ValueTree getProgram (juce::ValueTree target);
    void setProgram (const juce::ValueTree& program);
    void restoreMidiProperties (const juce::ValueTree& program);
    juce::ValueTree getCustomData();
    void storeCustomData();

    // Members for the scripts (VorelPanelScripting.cpp). Message thread.
    void sendMidiMessageNow (const VorelMidiMessage& message);
    VorelPanelEditorView* getPanelEditor()                      { return getEditor (true); }
    VorelComponent* getComponent (const juce::String& modulatorName) const;
    // The named modulator's component when it is a slider (or a class derived from one), else null.
    VorelSlider* getSliderComponent (const juce::String& modulatorName) const;
    VorelModulator* getModulatorWithProperty (const juce::String& property, int value) const;
    VorelModulator* getModulatorWithProperty (const juce::String& property, const juce::String& value) const;
    // One entry per modulator, in panel order: the modulator when it matches, else null (the script
    // table leaves the key out for getModulatorsWithPropertyText and holds 0 for the wildcard forms).
    juce::Array<VorelModulator*> getModulatorsWithPropertyText (const juce::String& property, const juce::String& value) const;
    juce::Array<VorelModulator*> getModulatorsWildcard (const juce::String& wildcard, const juce::String& property, bool ignoreCase) const;
    juce::Array<VorelModulator*> getModulatorsWildcard (const juce::String& wildcard, bool ignoreCase) const;
    juce::MemoryBlock getModulatorValuesAsData (const juce::String& property, VorelByteEncoding encoding,
                                                int bytesPerValue, bool useValueMap) const;
    juce::MemoryBlock getModulatorValuesAsData (const juce::ValueTree& unused, const juce::String& property,
                                                VorelByteEncoding encoding, int bytesPerValue, bool useValueMap) const;
    juce::MemoryBlock getModulatorValuesAsData (const juce::String& property, VorelByteEncoding encoding,
                                                int startIndex, int endIndex, int bytesPerValue, bool useValueMap) const;
    void setModulatorValuesFromData (const juce::MemoryBlock& data, const juce::String& property,
                                     VorelByteEncoding encoding, int startIndex, int bytesPerValue, bool useValueMap);

    // Tells the listeners, the last registered first, that a modulator's value reached its tree.
    void tellModulatorChanged (VorelModulator* modulator)
    {
        for (int i = panelListeners.size(); --i >= 0;)
            if (i < panelListeners.size())
                panelListeners.getUnchecked (i)->modulatorChanged (modulator);

        for (int i = canvasModulatorListeners.size(); --i >= 0;)
            if (i < canvasModulatorListeners.size())
                canvasModulatorListeners.getUnchecked (i)->canvasModulatorChanged (modulator);
    }

    // Expressions of the modulators (VorelPanelExpressions.cpp): the built-in functions and the
    // scopes "panel" (modulator values by name) and "global" (global variables). Any thread.
    double evaluateExpressionFunction (const juce::String& name, const double* parameters, int numParameters);
    const juce::Expression::Scope& getPanelEvaluationScope();
    const juce::Expression::Scope& getGlobalEvaluationScope();

    // Global variables (VorelPanelGlobals.cpp); any thread.
    void setGlobalVariable (int index, int value);
    int getGlobalVariable (int index) const;
    int getNumGlobalVariables() const;
    // The elements joined by ":".
    static juce::String globalVariablesToString (const juce::Array<int>& values);
    // The colon-separated text read as integers (quotes keep a colon inside a token).
    static juce::Array<int> globalVariablesFromString (const juce::String& text);

    // MIDI options and channels (VorelPanelMidiOptions.cpp); any thread for the getters.
    static VorelPanelMidiOption midiOptionFromProperty (const juce::Identifier& property);
    static juce::Identifier midiOptionToProperty (VorelPanelMidiOption option);
    static VorelPanelMidiChannel midiChannelFromProperty (const juce::Identifier& property);
    void setMidiOption (VorelPanelMidiOption option, bool on);
    bool getMidiOption (VorelPanelMidiOption option) const;
    int getMidiOptions() const                                  { return midiOptions.load(); }
    void setMidiChannel (VorelPanelMidiChannel index, int channel);
    int getMidiChannel (VorelPanelMidiChannel index) const;
    void setModulatorsMidiChannel (int channel);
    void editModeChanged (bool editMode);
    bool getEditMode() const                                    { return editMode; }
    void performInternalComponentFunction (VorelComponent* component);
    void dumpComparatorTables();

    // VorelMidiMessageOwner: what the modulators' messages take from their panel.
    int getOwnerMidiChannel() override;
    VorelSysexProcessor* getOwnedSysexProcessor() override     { return sysexProcessor.get(); }
    VorelGlobalVariables& getGlobalVariables() override        { return globalVariables; }

    // MIDI output (VorelPanelMidi.cpp): nothing leaves while panelMidiPauseOut is set; the output
    // device gets the message with the panel's global delay added, and the host a copy while
    // panelMidiOutputToHost is set and panelMidiPauseIn is not. No panel lock is taken. Any thread.
    void sendMidi (const juce::MidiMessage& message, double time);
    void sendMidi (const juce::MidiBuffer& buffer, double time);
    void sendMidi (VorelMidiMessage& message, double time);
    // The host half of a send alone (no test of panelMidiPauseOut).
    void sendMidiToHost (const juce::MidiMessage& message);
    void sendMidiToHost (const juce::MidiBuffer& buffer);
    void sendMidiToHost (VorelMidiMessage& message);
    void sendProgramChange();
    // The pause switches, mirrored from the panel tree for every thread.
    bool getMidiPauseIn() const                                 { return midiPauseIn.load(); }
    bool getMidiPauseOut() const                                { return midiPauseOut.load(); }

    // Received MIDI on its way to the scripts (VorelPanelMidi.cpp). The input matcher queues a
    // matched multi-message and collects every received event (panel MIDI input threads); the
    // panel's asynchronous update hands them to luaPanelMidiMultiReceived and luaPanelMidiReceived
    // on the message thread. Both queues keep only a bounded backlog while the message thread is
    // held up.
    void queueMessageForSending (const VorelMidiMessage& message);
    void collectReceivedMidi (const juce::MidiBuffer& events);
    void collectReceivedMidi (const VorelMidiEventQueue& events);

    // The input device thread's matcher (for scripts).
    VorelMidiInputComparator& getInputComparator()              { return inputDeviceThread->getInputComparator(); }

    // Triggers the panel's MIDI snapshot.
    void sendSnapshot();

    // Restore (VorelPanelRestore.cpp): loads a saved panel tree into this panel; an error text, empty
    // on success.
    juce::String restoreState (const juce::ValueTree& savedState);
    void sendSnapshotOnLoad (bool applyProgram);

    // Panel files (VorelPanelFiles.cpp): detached trees read from files; invalid on failure. The
    // savers run the panel's luaPanelSaved method, then write the whole file or nothing. Message thread.
    static bool isPanelFile (const juce::File& file);
    static juce::ValueTree openPanel (const juce::File& file);
    static juce::ValueTree openXmlPanel (const juce::File& file);
    // What openXmlPanel reads, without its log lines (any thread).
    static juce::ValueTree readXmlPanel (const juce::File& file);
    static juce::ValueTree openBinPanel (const juce::File& file);

    // Why a file cannot be opened as a panel before any reader looks at its content (missing, a
    // folder, unreadable, empty), as a message naming the file; ok when a reader may try it.
    static juce::Result checkPanelFileBeforeReading (const juce::File& file);

    // The message for a file whose content is no panel (not readable in its format, or another tree),
    // with the reason when one is known.
    static juce::String getNotAPanelMessage (const juce::File& file, const juce::String& reason = {});
    static juce::Result savePanelXml (const juce::File& file, VorelPanel* panel, bool compressed);
    static juce::Result savePanelBin (const juce::File& file, VorelPanel* panel, bool compressed);

    // Saving, the changed state and closing (VorelPanelSaving.cpp). Message thread.
    static juce::File askForSaveFile (VorelPanel* panel, const juce::File& startFolder, bool xml, bool compressed);
    juce::Result savePanel();
    juce::File savePanelAs (int kind);
    void savePanelVersioned();
    bool canClose (bool askToSave);
    void setDirty (bool isDirty);
    bool isDirty() const;
    void luaManagerChanged();
    void resourceManagerChanged();
    void incrementChangeCount();
    void decrementChangeCount();
    bool hasChangedSinceSave() const                            { return hasChangedSinceSaved(); }
    void markSaved()                                            { savedChangeCount = changeCount; }

    // Export (VorelPanelExport.cpp): the cleaned copy of the tree for another machine, and the export
    // file or the data of a new instance with the resources, licence and snapshot. exportPanel gives
    // an error text, empty on success. Message thread.
    juce::ValueTree getInstanceTree();
    static juce::String exportPanel (VorelPanel* panel, const juce::File& initialDirectory,
                                     const juce::String& destination, juce::MemoryBlock* panelData,
                                     juce::MemoryBlock* resourceData, bool restricted);
    // Hands the native layer the panel side of an instance export.
    static void installPanelExporter();

    // The panel folder and script method files (VorelPanelMethodFiles.cpp). Message thread.
    juce::File getPanelDirectory() const;
    juce::String getLuaMethodsDirectory() const;
    juce::File getLuaMethodSourceFile (const juce::ValueTree& method) const;
    juce::File getLuaMethodGroupPath (const juce::ValueTree& group) const;
    juce::Result convertLuaMethodsToFiles (const juce::String& folderPath);
    juce::Result saveLuaCode (const juce::File& folder);
    juce::Result saveLuaMethodChildren (const juce::File& folder, juce::ValueTree tree);
    juce::Result saveLuaMethodGroup (const juce::File& folder, juce::ValueTree group);
    juce::Result saveLuaMethod (const juce::File& folder, juce::ValueTree method);
    void loadLuaMethodFiles (const juce::File& methodFolder, juce::ValueTree tree) const;
    void loadLuaMethodFile (const juce::File& methodFolder, juce::ValueTree method) const;

    // Leading blanks, an optional sign, then decimal digits; saturates at the 32-bit range.
    static int parseLeadingInt (const juce::String& text);

    // Accessors and script hooks (VorelPanelAccessors.cpp)
    bool getShowDialogs() const;
    bool hasPanelScheme() const;
    juce::File getPanelDataDirectory() const;
    // The folder of a panel with this identifier inside a settings folder (any thread).
    static juce::File getPanelDataDirectory (const juce::File& settingsFolder, const juce::String& uid);
    VorelPanelCanvas* getCanvas();
    void resourcesLoaded();
    void restoreStateHook (juce::ValueTree& customData);
    void dumpDebugData() {}

    // The script method bound to a hook property (one of the lua... properties), or null.
    VorelLuaMethod* getBoundMethod (const juce::Identifier& hookProperty) const;

    //==============================================================================
    // VorelModulatorOwner (VorelPanelModulatorOwner.cpp)
    VorelInstanceMode getModulatorInstanceMode() const override;
    void addModulatorToIndexMap (VorelModulator* modulator, int vstIndex) override;
    void removeModulatorFromIndexMap (VorelModulator* modulator) override;
    juce::UndoManager* getModulatorUndoManager() const override;
    VorelLuaManager* getModulatorLuaManager() const override;
    juce::String makeUniqueModulatorName (const juce::String& proposedName, const VorelModulator& asking) const override;
    void ownedModulatorRenamed (VorelModulator& modulator, const juce::String& newName) override;
    VorelModulator* findModulatorByName (const juce::String& name) const override;
    bool isLoadingModulators() const override;
    void addModulatorProgramValue (const juce::String& modulatorName, const juce::var& value) override;
    void modulatorValueReachedTree (VorelModulator& modulator) override;
    void setLinkedOwnerProperty (const juce::Identifier& name, const juce::var& value) override;
    std::unique_ptr<VorelModulatorComponent> createModulatorComponent (const juce::ValueTree& componentTree,
                                                                       VorelModulator& modulator) override;
    void sendModulatorMidi (const juce::MidiBuffer& buffer, double time) override;
    int getModulatorOutputChannel() const override;
    VorelSysexProcessor* getModulatorSysexProcessor() override;
    VorelGlobalVariables& getModulatorGlobalVariables() override;
    void setGlobalVariableFromModulator (int index, int value) override;
    double evaluateModulatorExpressionFunction (const juce::String& name, const double* parameters,
                                                int numParameters) override;
    const juce::Expression::Scope& getPanelExpressionScope() override;
    const juce::Expression::Scope& getGlobalExpressionScope() override;
    void pushModulatorComponent (lua_State* L, VorelModulator& modulator) override;

    //==============================================================================
    // VorelMidiInputOwner (VorelPanelMidiInputOwner.cpp)
    VorelModulator* getInputModulator (int index) const override;
    void handOverReceivedMidi (const juce::MidiBuffer& events) override;
    void handOverReceivedMidi (const VorelMidiEventQueue& events) override;
    void queueMatchedMultiMessage (const VorelMidiMessage& message) override;
    void sendThruMidi (const juce::MidiBuffer& buffer, double time) override;
    void sendThruMidiMessage (const juce::MidiMessage& message) override;
    VorelHostMidiOutput* getInputHostMidiOutput() const override;
    VorelMIDIDevice* getInputDeviceByName (const juce::String& name, VorelMIDIDeviceType type, bool open) override;
    int getInputMidiOptions() const override;
    int getInputMidiChannel (VorelPanelMidiChannel index) const override;
    bool isInputOwnerEditing() const override;

    //==============================================================================
    // VorelLuaManagerOwner (VorelPanelLuaManagerOwner.cpp)
    juce::ValueTree& getScriptSettingsTree() override;
    const std::atomic<bool>& getScriptsDisabledFlag() override;
    std::unique_ptr<VorelNative> createNativeObject() override;
    HostClassRegistration getHostClassRegistration() const override;
    void setHostGlobals (lua_State* L) override;
    void pushScriptObject (lua_State* L) override;
    bool isRestoringState() const override;
    void markChangedByMethods() override;
    juce::String getMethodFolderPath() const override;
    juce::File getMethodSourceFile (const juce::ValueTree& methodTree) const override;
    VorelLuaDebuggerView* getDebuggerView() override;

    //==============================================================================
    // VorelCanvasOwner (VorelPanelCanvasOwner.cpp)
    bool isCanvasInEditMode (bool makeEditor) override;
    bool isCanvasDisabledOnEdit() override;
    float getCanvasInvisibleComponentAlpha() override;
    juce::Component* getCanvasPopupParent() override;
    juce::Font getCanvasFont (const juce::String& fontText) override;
    juce::String getCanvasFontText (const juce::Font& font) override;
    juce::Image getCanvasResourceImage (const juce::String& resourceName) override;
    juce::Result addCanvasResource (const juce::File& file, const juce::String& resourceName) override;
    juce::ValueTree getCanvasApplicationSettings() override;
    juce::UndoManager* getCanvasUndoManager() override;
    void markCanvasRestored() override;
    VorelLuaMethodManager* getCanvasMethodManager() override;
    void callCanvasMethodWithPanel (VorelLuaMethod& method) override;
    VorelModulator* createCanvasModulator (const juce::Identifier& componentType, int index) override;
    int getCanvasModulatorIndex (const VorelModulator* modulator) override;
    juce::Array<VorelComponent*> getCanvasComponents() override;
    VorelComponent* getCanvasComponent (const juce::String& modulatorName) override;
    bool isCanvasComponent (const VorelComponent* component) override;
    void setCanvasRadioGroupMember (VorelComponent* component, bool add) override;
    void checkCanvasRadioGroup (VorelComponent* component, bool newToggleState) override;
    void performCanvasInternalFunction (VorelComponent* component) override;
    juce::StringArray getCanvasModulatorNames() override;
    void addCanvasModulatorListener (VorelCanvasModulatorListener* listener) override;
    void removeCanvasModulatorListener (VorelCanvasModulatorListener* listener) override;
    juce::Font getCanvasBuiltInFont (int index, float height) override;
    VorelPanelCanvas* getCanvasForMembers (bool makeEditor) override;
    bool keepsCanvasMemberNames() override;
    void removeCanvasModulator (VorelModulator* modulator) override;
    juce::AudioFormatManager& getCanvasAudioFormatManager() override;
    juce::AudioThumbnailCache& getCanvasAudioThumbnailCache() override;
    bool getCanvasShowDialogs() override;

    //==============================================================================

private:
    // A line in the log for a message too long for the host's MIDI buffer, which is dropped. Any thread.
    static void logMessageTooLongForHost (int numBytes);

    friend class VorelPanelUndoManager;

    // Property handling (VorelPanelProperties.cpp)
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void handleAsyncUpdate() override;

    void setDefaults();
    // The modulator at that position fetched under the array's lock, or null; walks never hold it longer.
    VorelModulator* fetchModulator (int index) const;
    void inputDeviceChanged (VorelPanelMIDIInputThread& thread, const juce::String& deviceName, bool report);
    void outputDeviceChanged (const juce::String& deviceName);
    void bindMethod (const juce::Identifier& hookProperty, const juce::String& methodName);
    void tellMidiProcessorsOfOption (VorelPanelMidiOption option);
    bool callIfValid (const juce::WeakReference<VorelLuaMethod>& slot) const;
    VorelLuaMethodManager* getMethodManager() const;

    // Hook properties in slot order.
    static const juce::Identifier* const* getHookProperties (int& count);
    int getSlotIndex (const juce::Identifier& hookProperty) const;
    // Empties the fonts kept while restoring (at the start and end of a restore).
    void forgetRestoreFonts();

    std::atomic<int> midiOptions { 0 };
    juce::ValueTree programTree;
    // Every value change of a modulator writes this tree object on the message thread (its
    // listener list notes the walk in progress): on a line of its own, away from the fields that
    // the audio thread reads for each change it sends.
    alignas (64) juce::ValueTree panelTree;
    alignas (64) juce::ReadWriteLock stateLock;
    std::unique_ptr<VorelLuaManager> luaManager;
    std::atomic<double> globalDelay { 0.0 };
    bool restoring = true;          // guarded by stateLock
    bool bootstrap = false;         // guarded by stateLock
    bool programState = false;      // guarded by stateLock
    juce::Array<Listener*> panelListeners;
    juce::Array<VorelCanvasModulatorListener*> canvasModulatorListeners;   // message thread
    juce::Typeface::Ptr builtInTypefaces[10];                               // message thread, loaded when first used
    // While a panel opens its components ask for the same few fonts and font texts hundreds of
    // times: the last of each is kept until the restore ends (fonts are not loaded within it).
    struct RestoreFontCache
    {
        juce::String text;
        juce::Font font;
        bool valid = false;
    };
    RestoreFontCache lastFontRead, lastFontText;                            // message thread
    juce::Array<juce::WeakReference<VorelComponent>> radioGroupMembers;   // message thread
    juce::WeakReference<VorelPanelEditorView> editor;
    VorelPanelOwner& owner;

    // Callers hold modulatorLock.
    void rememberModulatorName (VorelModulator* modulator, const juce::String& name);
    void forgetModulatorName (const VorelModulator* modulator);
    // Whether a modulator other than the ignored one has the name (takes modulatorLock itself).
    bool isModulatorNameTaken (std::string_view name, const VorelModulator* ignoring) const;
    static std::string_view bytesOf (juce::StringRef name) noexcept    { return { name.text.getAddress(), name.text.sizeInBytes() - 1 }; }

    // Not noexcept: the standard library then keeps each node's hash, so that a lookup compares
    // hashes and reads the name of no node it passes but a match.
    struct NameHash
    {
        size_t operator() (std::string_view name) const                { return std::hash<std::string_view>() (name); }
    };

    // Modulators by name, kept in step by the modulators' name handler, so that lookups by name
    // do not walk the list; a name that several modulators share has an entry for each. Hashed, so
    // that a lookup costs the same in a panel of ten thousand as in one of ten. The nodes of both
    // maps come from one pool and hold the names themselves (a short name inside the node), so
    // that a lookup in a large panel reads a few blocks close together rather than reach across
    // the heap among the modulators' own.
    using NameKey = std::pmr::string;
    std::pmr::unsynchronized_pool_resource nameNodes;   // guarded by modulatorLock
    std::pmr::unordered_multimap<NameKey, VorelModulator*, NameHash> modulatorsByName { &nameNodes };   // same lock
    // The other way round: each modulator's name, the key of its entry above. Same lock.
    std::pmr::unordered_map<const VorelModulator*, const NameKey*> namesOfModulators { &nameNodes };
    // The entries of a name (callers hold modulatorLock).
    auto entriesNamed (std::string_view name) const     { return modulatorsByName.equal_range (NameKey (name.data(), name.size())); }
    // The numbers the modulators' names take after each base, so that a free name is found
    // without trying the taken ones one by one. Same lock.
    VorelTakenNameNumbers takenNameNumbers;
    juce::OwnedArray<VorelModulator> modulators;   // guarded by modulatorLock
    juce::CriticalSection modulatorLock;
    VorelGlobalVariables globalVariables;          // guarded by its own lock
    juce::WeakReference<VorelLuaMethod> methodSlots[13];
    VorelPanelWindowManager windowManager;
    std::unique_ptr<VorelSysexProcessorOwned> sysexProcessor;
    std::unique_ptr<VorelPanelMIDIInputThread> inputDeviceThread;
    std::unique_ptr<VorelPanelMIDIInputThread> controllerThread;
    VorelMidiEventQueue receivedMidi, olderReceivedMidi;     // guarded by receivedMidiLock
    juce::CriticalSection receivedMidiLock;
    std::unique_ptr<VorelPanelProcessor> panelProcessor;
    std::unique_ptr<VorelPanelMIDISnapshot> midiSnapshot;
    std::atomic<VorelMIDIDevice*> outputDevice { nullptr };      // written on the message thread
    std::atomic<bool> midiPauseIn { false }, midiPauseOut { false };
    juce::OwnedArray<VorelMidiMessage> receivedMultiMessages;   // guarded by receivedMultiLock
    juce::CriticalSection receivedMultiLock;
    std::unique_ptr<VorelPanelUndoManager> undoManager;
    std::unique_ptr<VorelPanelResourceManager> resourceManager;
    std::atomic<int> midiChannels[5] {};
    std::atomic<int> ownerMidiChannel { 0 };    // panelMidiOutputChannelDevice as set, for any thread
    bool editMode = false;
    int changeCount = 0;
    int savedChangeCount = -1;
    const bool isFallback;
    std::shared_ptr<VorelPanelEvaluationScope> panelEvaluationScope;     // made on first use
    std::shared_ptr<VorelGlobalEvaluationScope> globalEvaluationScope;   // made on first use
    std::once_flag evaluationScopesMade;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanel)
};
