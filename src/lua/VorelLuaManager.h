#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaManagerOwner.h"
#include "lua/VorelLuaStateLock.h"
#include <atomic>

class VorelLuaMultiTimer;
class VorelLuaUtils;
class VorelLuaAudioConverter;
class VorelLuaDebugger;
class LAudioFormatManager;
class VorelNative;
class VorelLuaRunawayGuard;
struct lua_State;

// A panel's script engine: its two Lua states (the main state, where every script of the panel runs,
// and a smaller utility state that is only prepared), the registration of every script class, the
// objects scripts reach as globals, and the panel's method manager. Made by every panel, also while
// scripting is disabled (then it has no state and runs nothing). Its tree luaManager is a child of
// the panel tree and holds the method manager's tree.
//
// Locking: a state is entered by the message thread (methods, timers, console, compiling), by the
// host's audio thread (the audio-block method) and by script threads. Every entry takes the state's
// one lock, the method manager's re-entrant lock (getStateLock); the audio thread only tries it and
// skips its call while the lock is taken, so it never waits on a dialog or a modal loop run by a
// script on the message thread. Everything else here runs on the message thread.
class VorelLuaManager : public juce::ValueTree::Listener
{
public:
    explicit VorelLuaManager (VorelLuaManagerOwner& owner);
    ~VorelLuaManager() override;

    VorelLuaMethodManager& getMethodManager()       { return *methodManager; }
    VorelLuaManagerOwner& getOwner() const          { return owner; }
    juce::ValueTree getLuaManagerTree() const       { return managerTree; }

    // The main script state; null while scripting is disabled.
    lua_State* getLuaState() const                  { return mainState; }

    // The utility state; null while scripting is disabled. No script runs in it.
    lua_State* getUtilityState() const              { return utilityState; }

    // The lock of the main state, held by every entry into it; the method manager's lock. It lives
    // as long as the Lua manager, so that tearing down the methods and states happens under it.
    VorelLuaStateLock& getStateLock()               { return stateLock; }

    // What stops a script call that runs too long; null while scripting is disabled.
    const VorelLuaRunawayGuard* getRunawayGuard() const     { return runawayGuard.get(); }

    // vorelLuaDisabled of the panel's manager (false when absent), as the owner keeps it for every
    // thread. Read on every call of a method.
    bool isLuaDisabled() const                      { return luaDisabled.load(); }

    // Compiles the code as one chunk named name ("_runtime" when empty) and runs it in the main state.
    // False, with "ERROR: " and Lua's message logged and kept as the last error, when it fails; false
    // without a message while scripting is disabled.
    bool runCode (const juce::String& code, const juce::String& name = {});

    // "ERROR: " and the message of the last failed runCode; never cleared.
    const juce::String& getLastError() const        { return lastError; }

    // Rebuilds the panel's methods from a stored luaManager tree, then the built-in utility methods.
    void restoreState (const juce::ValueTree& savedManagerTree);

    VorelLuaMultiTimer* getMultiTimer() const       { return multiTimer.get(); }
    VorelLuaUtils* getUtils() const                 { return utils.get(); }
    VorelLuaDebugger* getDebugger() const           { return debugger.get(); }
    VorelNative* getNativeObject() const            { return native.get(); }

    // Starts opening, on a thread of its own, a main and a utility state with what needs no owner
    // registered in them (the libraries, the global functions, the framework's classes), for the
    // next manager made with scripting on to take instead of making its own; that manager waits for
    // them if they are not ready. Given the host classes of the owner to come, they are registered
    // too, and only an owner with the same registration takes them as they are. The program starts
    // this while it makes its window and another thread reads the panel file. Message thread, like
    // the two below.
    static void prepareStatesAhead (VorelLuaManagerOwner::HostClassRegistration hostClasses = nullptr);
    static bool hasPreparedStates();

    // Closes prepared states that no manager took (once they are ready).
    static void discardPreparedStates();

    //==============================================================================
    // Registration: each operation takes one state and registers script classes in it.
    void openMainState();
    void openUtilityState();
    static void wrapLuaObject (lua_State* L);
    static void wrapLuaObjectWrapper (lua_State* L);
    void createLuaGlobals (lua_State* L);

    // The debugger's host object class "VorelLuaDebugger" (main state only, by the debugger itself).
    static void wrapLuaDebugger (lua_State* L);

    // The system's own classes, in their fixed order (main state only). Each is defined in the folder
    // of the class it registers; the owner runs wrapHostClasses, so that calls go down.
    static void wrapHostClasses (lua_State* L);
    static void wrapValueMap (lua_State* L);
    static void wrapModulator (lua_State* L);
    static void wrapPanel (lua_State* L);
    static void wrapMidiMessage (lua_State* L);
    static void wrapLuaUtils (lua_State* L);
    static void wrapPanelEditor (lua_State* L);
    static void wrapPanelCanvas (lua_State* L);
    static void wrapLuaMultiTimer (lua_State* L);
    static void wrapPanelResources (lua_State* L);
    static void wrapPanelCanvasLayer (lua_State* L);
    static void wrapLuaAudioConverter (lua_State* L);
    static void wrapLuaBigInteger (lua_State* L);
    static void wrapLuaMemoryBlock (lua_State* L);
    static void wrapLuaRectangle (lua_State* L);
    static void wrapLuaComponentAnimator (lua_State* L);
    static void wrapComponent (lua_State* L);
    static void wrapMidiDevice (lua_State* L);
    static void wrapMidiDeviceManager (lua_State* L);
    static void wrapCustomComponent (lua_State* L);
    static void wrapToggleButton (lua_State* L);
    static void wrapButton (lua_State* L);
    static void wrapImageButton (lua_State* L);
    static void wrapLabel (lua_State* L);
    static void wrapLCDLabel (lua_State* L);
    static void wrapWaveform (lua_State* L);
    static void wrapCombo (lua_State* L);
    static void wrapListBox (lua_State* L);
    static void wrapFileListBox (lua_State* L);
    static void wrapFixedImageSlider (lua_State* L);
    static void wrapImageSlider (lua_State* L);
    static void wrapFixedSlider (lua_State* L);
    static void wrapSlider (lua_State* L);
    static void wrapGroupComponent (lua_State* L);

    // The framework's classes, in their fixed order (both states).
    static void wrapJuceClasses (lua_State* L);
    static void wrapJuceCoreClasses (lua_State* L);
    static void wrapAffineTransform (lua_State* L);
    static void wrapFillType (lua_State* L);
    static void wrapColour (lua_State* L);
    static void wrapComponentJuce (lua_State* L);
    static void wrapGraphics (lua_State* L);
    static void wrapImage (lua_State* L);
    static void wrapJustification (lua_State* L);
    static void wrapLine (lua_State* L);
    static void wrapModifierKeys (lua_State* L);
    static void wrapMouseEvent (lua_State* L);
    static void wrapMouseCursor (lua_State* L);
    static void wrapPath (lua_State* L);
    static void wrapPoint (lua_State* L);
    static void wrapButtonJuce (lua_State* L);
    static void wrapTextButton (lua_State* L);
    static void wrapToggleButtonJuce (lua_State* L);
    static void wrapPopupMenu (lua_State* L);
    static void wrapRandom (lua_State* L);
    static void wrapRectangle (lua_State* L);
    static void wrapValueTree (lua_State* L);
    static void wrapLookAndFeel (lua_State* L);
    static void wrapLabelJuce (lua_State* L);
    static void wrapSliderJuce (lua_State* L);
    static void wrapBubbleMessageComponent (lua_State* L);
    static void wrapAttributedString (lua_State* L);
    static void wrapComponentPeer (lua_State* L);
    static void wrapGlyphArrangement (lua_State* L);
    static void wrapDrawableComposite (lua_State* L);
    static void wrapRelativeCoordinate (lua_State* L);
    static void wrapAlertWindow (lua_State* L);
    static void wrapComboBox (lua_State* L);
    static void wrapTextEditor (lua_State* L);
    static void wrapKeyPress (lua_State* L);
    static void wrapThread (lua_State* L);
    static void wrapThreadWithProgressWindow (lua_State* L);

    static void wrapBigInteger (lua_State* L);
    static void wrapXmlElement (lua_State* L);
    static void wrapFile (lua_State* L);
    static void wrapMemoryBlock (lua_State* L);
    static void wrapMidiMessageJuce (lua_State* L);
    static void wrapMidiBuffer (lua_State* L);
    static void wrapString (lua_State* L);
    static void wrapResult (lua_State* L);
    static void wrapTime (lua_State* L);
    static void wrapURL (lua_State* L);
    static void wrapValue (lua_State* L);
    static void wrapTimer (lua_State* L);
    static void wrapTypeface (lua_State* L);
    static void wrapFont (lua_State* L);
    static void wrapZipEntry (lua_State* L);
    static void wrapZipFile (lua_State* L);
    static void wrapMemoryInputStream (lua_State* L);
    static void wrapInputStream (lua_State* L);
    static void wrapRange (lua_State* L);
    static void wrapSparseSet (lua_State* L);
    static void wrapAudioFormats (lua_State* L);
    static void wrapAudioFormatManager (lua_State* L);
    static void wrapAudioSampleBuffer (lua_State* L);
    static void wrapBorderSize (lua_State* L);

    // The global script functions and the classes "juce" and "VorelNative" (both states).
    static void wrapGlobalFunctions (lua_State* L);

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

    VorelLuaStateLock stateLock;
    std::unique_ptr<VorelLuaMethodManager> methodManager;
    juce::String lastError;
    juce::ValueTree managerTree;
    VorelLuaManagerOwner& owner;
    const std::atomic<bool>& luaDisabled = owner.getScriptsDisabledFlag();     // the owner's, for every thread
    lua_State* mainState = nullptr;
    lua_State* utilityState = nullptr;
    std::unique_ptr<VorelLuaUtils> utils;
    std::unique_ptr<VorelLuaMultiTimer> multiTimer;
    std::unique_ptr<VorelLuaAudioConverter> audioConverter;
    std::unique_ptr<VorelLuaDebugger> debugger;
    std::unique_ptr<LAudioFormatManager> audioFormatManager;
    std::unique_ptr<VorelNative> native;
    std::unique_ptr<VorelLuaRunawayGuard> runawayGuard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaManager)
};

// The error handler of protected calls through the binding layer: turns the error on top of the
// stack into a message with the script position of the function that raised it.
int add_file_and_line (lua_State* L);
