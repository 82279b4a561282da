#pragma once

#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodOutputListener.h"
#include <atomic>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class VorelLuaManager;
class VorelLuaStateLock;
class VorelLuaManagerOwner;
class VorelModulator;
class VorelMidiMessage;
class VorelComponent;
class VorelPanelCanvas;
struct DragAndDropSourceDetails;

// A panel's script methods: the luaManagerMethods tree (groups and methods, groups nest) and one
// VorelLuaMethod per luaMethod tree in it, created and deleted as the trees come and go, the method
// templates, and the calls of methods on events.
//
// Every call goes through one of the call overloads and holds the state lock for the whole call. On
// the message thread the lock is waited for; on any other thread (the host's audio thread) it is only
// tried, and the call is skipped while the lock is taken. The lock is re-entrant, so a script that
// causes another event on the same thread re-enters without blocking. Methods are created, compiled
// and deleted under the lock, so a call never meets a method that is going away; a method removed or
// recompiled while its own call runs (a modal loop inside the script) is not touched afterwards.
// A script error disables the method, is logged, shown in a warning box (later, on the message
// thread) and told to the output listener (the method editor).
// Trees and methods change on the message thread only.
class VorelLuaMethodManager : public juce::ValueTree::Listener
{
public:
    explicit VorelLuaMethodManager (VorelLuaManager& owner);
    ~VorelLuaMethodManager() override;

    VorelLuaManager& getOwner() const                   { return owner; }
    juce::ValueTree getManagerTree() const              { return methodsTree; }

    // When set, every call writes "VorelLuaMethodManager::call " and the method's name to the log.
    void setDebug (bool shouldLogCalls)                 { debug = shouldLogCalls; }
    bool getDebug() const                               { return debug; }

    // vorelLuaDisabled of the application, read anew each time.
    bool isLuaDisabled() const;

    // The state lock (re-entrant), held by every call.
    VorelLuaStateLock& getLock() const;

    // The error text of the last failed call.
    juce::String getLastCallError() const;

    // The one listener told of failed calls (held weakly; null for none). Message thread.
    void setOutputListener (VorelLuaMethodOutputListener* listener);
    VorelLuaMethodOutputListener* getOutputListener() const;

    // The first method whose luaMethodName equals the name exactly, or null; "-- None" and the
    // empty name are no method. Found through an index kept as methods come, go and are renamed.
    VorelLuaMethod* getMethodByName (const juce::String& name) const;
    VorelLuaMethod* getMethodByUuid (const juce::Uuid& uuid) const;
    int getNumMethods() const                           { return methods.size(); }
    VorelLuaMethod* getMethod (int index) const         { return methods[index]; }
    juce::StringArray getMethodNames() const;

    // Letters, digits and "_", not starting with a digit (the empty name passes).
    static bool isValidMethodName (const juce::String& name);

    // The built-in utility methods as every panel gets them: name and code, in their order. Any thread.
    struct UtilityMethod
    {
        juce::String name, code;
        juce::Uuid uuid;
        bool alwaysUpdate = false;
    };

    static std::vector<UtilityMethod> getUtilityMethods();

    // The first direct child group with that name, or an invalid tree.
    juce::ValueTree getGroupByName (const juce::String& name) const;
    juce::ValueTree getGroupByUuid (const juce::Uuid& uuid) const;

    // Appends a group (to the top level for a null parent); a parent that names no group adds nothing.
    void addGroup (const juce::String& name, const juce::Uuid& parentUuid, const juce::Uuid& groupUuid);

    // Removes the group with every method in it (nested groups included).
    void removeGroup (juce::ValueTree group);

    // Appends a code method to the group (the top level when the group is invalid). A null UUID makes
    // a new one; with alwaysUpdate a direct child with the same UUID is replaced.
    void addMethod (juce::ValueTree group, const juce::String& name, const juce::String& code,
                    const juce::String& linkedProperty, const juce::Uuid& uuid, bool alwaysUpdate);

    // Appends a method whose code lives in the file.
    void addMethodFromFile (juce::ValueTree group, const juce::File& file, const juce::Uuid& uuid);

    // Detaches the method of that UUID and removes its tree.
    void removeMethod (const juce::Uuid& uuid);

    // Rebuilds the groups and methods of a stored luaManagerMethods tree.
    void restoreState (const juce::ValueTree& savedMethodsTree);

    // Makes sure the group "Built-In" exists and holds the built-in utility methods.
    void addUtilityMethods();

    // The code of a new method: the linked property's template, or an empty function of that name.
    juce::String getDefaultMethodCode (const juce::String& methodName, const juce::String& linkedProperty) const;

    // The template of the property with the method's name filled in, or empty text (logged as an error).
    juce::String getTemplateForProperty (const juce::String& methodName, const juce::String& propertyName) const;

    // "-- None" and the property names of every template.
    juce::StringArray getTemplateList() const;

    //==============================================================================
    // Calls of a method with the arguments of one kind of event. Each logs the call while the debug
    // flag is set, does nothing while scripting is disabled or the method is not valid, and reports a
    // script error itself (the method is then disabled); the bool overloads always give true.
    bool call (VorelLuaMethod* method);
    bool call (VorelLuaMethod* method, int a);
    bool call (VorelLuaMethod* method, int a, int b);
    bool call (VorelLuaMethod* method, int a, int b, int c);
    bool call (VorelLuaMethod* method, const juce::String& text, int a);
    bool call (VorelLuaMethod* method, int a, const juce::File& file);
    bool call (VorelLuaMethod* method, juce::ValueTree tree);
    bool call (VorelLuaMethod* method, juce::MidiBuffer* buffer);
    // The panel as scripts know it (its own script class).
    bool call (VorelLuaMethod* method, VorelLuaManagerOwner* panel);
    bool call (VorelLuaMethod* method, const juce::StringArray& files);
    bool call (VorelLuaMethod* method, const juce::StringArray& files, int x, int y);

    // On the host's audio thread: the block's MIDI and position, both as copies. Skipped (true) while
    // another thread is in the state.
    bool call (VorelLuaMethod* method, const juce::MidiBuffer& buffer,
               const juce::AudioPlayHead::CurrentPositionInfo& position);

    //==============================================================================
    // Calls of modulator and MIDI message methods (midi/VorelModulatorLuaCalls.cpp), called from
    // the MIDI folder and above. The modulator reaches the script as its own class, the message as
    // a copy.
    bool call (VorelLuaMethod* method, const VorelMidiMessage& message);
    bool call (VorelLuaMethod* method, VorelModulator* modulator, int value);
    bool call (VorelLuaMethod* method, VorelModulator* modulator, int value, juce::uint8 source);
    bool call (VorelLuaMethod* method, VorelModulator* modulator, const juce::File& file);

    // The value a modulator sends as MIDI (luaModulatorGetValueForMIDI): the script's number,
    // truncated; 1 while scripting is disabled, the value itself for a method that is not valid,
    // 0 after an error.
    int callForValueForMidi (VorelLuaMethod* method, VorelModulator* modulator, int value);

    // The value taken from incoming MIDI (luaModulatorGetValueFromMIDI), with the same fallbacks.
    int call (VorelLuaMethod* method, VorelModulator* modulator, const VorelMidiMessage& message, int value);

    //==============================================================================
    // Calls of component and canvas methods (components/VorelComponentLuaCalls.cpp), message thread,
    // called from the components folder and above. The component reaches the script as its own class, mouse events, key presses and drag records as
    // copies, the graphics context as a reference valid for the call only.
    bool call (VorelLuaMethod* method, VorelComponent* component, const juce::MouseEvent& e);
    bool call (VorelLuaMethod* method, VorelComponent* component, const juce::MouseEvent& e, float wheelDeltaX, float wheelDeltaY);
    bool call (VorelLuaMethod* method, VorelComponent* component, const juce::String& text);
    bool call (VorelLuaMethod* method, VorelComponent* component, juce::Graphics& g);
    bool call (VorelLuaMethod* method, VorelComponent* component);
    bool call (VorelLuaMethod* method, VorelComponent* component, const juce::KeyPress& key, juce::Component* originator);
    bool call (VorelLuaMethod* method, VorelComponent* component, bool isKeyDown, juce::Component* originator);
    bool call (VorelLuaMethod* method, VorelComponent* component, const DragAndDropSourceDetails& details);
    bool call (VorelLuaMethod* method, VorelComponent* component, double value, bool sendChangeMessage);
    bool call (VorelLuaMethod* method, VorelPanelCanvas* canvas, juce::Graphics& g);

    // The drag a custom component starts: the script's DragAndDropSourceDetails (empty for nil).
    DragAndDropSourceDetails callForDragDetails (VorelLuaMethod* method, VorelComponent* component, const juce::MouseEvent& e);
    // Whether a drag may drop: the script's number, truncated toward zero; -2 while scripting is
    // disabled, -1 for a method that is not valid, 0 after an error or a result that is no number.
    int callForInterest (VorelLuaMethod* method, VorelComponent* component, const DragAndDropSourceDetails& details);
    // The script's text (empty for nil or on failure).
    juce::String callForText (VorelLuaMethod* method, VorelComponent* component);
    // The script's number (0 for anything else or on failure).
    double callForValue (VorelLuaMethod* method, VorelComponent* component);

    //==============================================================================
    // What a call did; the overloads turn it into their result.
    enum class CallOutcome { luaDisabled, notValid, failed, succeeded, skipped };
    // A value-for-MIDI call's result from what the call did (VorelModulatorLuaCalls.cpp).
    static int valueForMidiOutcome (CallOutcome outcome, int result, int value);

    // Runs the method with its arguments pushed by pushArguments, a callable (lua_State*) -> int that
    // returns their number, or nullptr for none; with readResult, a callable (lua_State*) -> bool, the
    // script's one result is read by it (false: the wrong type, an error). Callables rather than
    // std::function, so that an event call costs no more than the Lua call itself needs. Defined
    // in VorelLuaMethodRun.h, and used only by the files of call forms.
    template <typename PushArguments, typename ReadResult = std::nullptr_t>
    CallOutcome runMethod (VorelLuaMethod* method, PushArguments&& pushArguments, ReadResult&& readResult = nullptr);

    // Told by a method before its name changes or it goes away (under the state lock): calls of it
    // still running keep the name they started with, and learn that it is gone.
    void methodChanging (const VorelLuaMethod& method, bool goingAway);

    // Told by a method when its luaMethodName changes (under the state lock, message thread), so that
    // the name index follows it.
    void methodRenamed (VorelLuaMethod& method, const juce::String& oldName, const juce::String& newName);

private:
    // A call in progress, kept on the calling thread's stack while it runs (the innermost first,
    // guarded by the state lock). The method's name is copied only when the call needs it after the
    // method was renamed or went away during the call, which spares a copy on every event.
    struct RunningCall
    {
        explicit RunningCall (VorelLuaMethodManager& managerToUse, const VorelLuaMethod* methodToRun)
            : manager (managerToUse), method (methodToRun), outer (managerToUse.runningCalls)
        {
            manager.runningCalls = this;
        }

        ~RunningCall()
        {
            manager.runningCalls = outer;
        }

        VorelLuaMethodManager& manager;
        const VorelLuaMethod* const method;
        RunningCall* const outer;
        std::optional<juce::String> keptName;
        bool methodGone = false;

        JUCE_DECLARE_NON_COPYABLE (RunningCall)
    };

    // Whether the method is one of this manager's (a pointer a caller kept may be stale). Defined
    // with runMethod, like isMessageThread.
    bool isKnownMethod (const VorelLuaMethod* method) const;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    void addMethodsBelow (const juce::ValueTree& tree);
    void removeMethodsBelow (const juce::ValueTree& tree);
    void removeMethodTreesBelow (const juce::ValueTree& group);
    void restoreGroup (const juce::ValueTree& group, const juce::Uuid& parentUuid);
    void restoreMethodsOf (const juce::ValueTree& tree, const juce::Uuid& groupUuid);
    void restoreMethod (const juce::ValueTree& stored, const juce::Uuid& groupUuid);
    void markPanelDirty();
    void addToNameIndex (VorelLuaMethod* method, const juce::String& name);
    void removeFromNameIndex (const VorelLuaMethod* method, const juce::String& name);
    juce::String readTemplateText (const juce::XmlElement& element) const;

    // Steps of a failed call: disable, log, box, editor output.
    void reportCallError (VorelLuaMethod* method, const juce::String& methodName, const juce::String& errorText);

    struct EditorOutput;

    // Whether the calling thread (or the one given) is the message thread, without the framework's
    // lock per test.
    bool isOnMessageThread() const;
    bool isMessageThread (juce::Thread::ThreadID thread) const;

    // A paint method called with the painted object and the graphics context, which is emptied for
    // the script once the call ran (VorelComponentLuaCalls.cpp).
    template <typename Painted>
    void callPaint (VorelLuaMethod* method, Painted* painted, juce::Graphics& g);

    std::atomic<bool> debug { false };
    // The thread that made the manager when that was the message thread (it stays so for the
    // panel's life); null otherwise, and then the framework is asked each time.
    juce::Thread::ThreadID messageThreadId = nullptr;
    juce::String lastCallError;                         // guarded by the state lock
    juce::ValueTree methodsTree;
    juce::OwnedArray<VorelLuaMethod> methods;           // changed under the state lock
    std::vector<const VorelLuaMethod*> methodIndex;     // the same, sorted by address (under the lock)
    // The same by the name each method's calls use (its nameForCalls), each list in the order of
    // `methods` (by serial); changed under the state lock on the message thread.
    std::unordered_map<juce::String, std::vector<VorelLuaMethod*>> methodsByName;
    RunningCall* runningCalls = nullptr;                // guarded by the state lock
    VorelLuaManager& owner;
    juce::WeakReference<VorelLuaMethodOutputListener> outputListener;
    std::unique_ptr<EditorOutput> editorOutput;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodManager)
};
