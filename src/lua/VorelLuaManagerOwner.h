#pragma once

#include "core/VorelFramework.h"
#include <atomic>

class VorelNative;
class VorelLuaDebuggerView;
struct lua_State;

// What a panel's script engine needs of the panel that owns it: the settings that switch scripting
// off, the host's own script classes and globals, the folder of method files, and the panel's
// changed state. The panel implements it; it outlives its Lua manager.
class VorelLuaManagerOwner
{
public:
    virtual ~VorelLuaManagerOwner() = default;

    // The settings tree whose vorelLuaDisabled switches scripting off (the application's own tree
    // object). Message thread.
    virtual juce::ValueTree& getScriptSettingsTree() = 0;

    // vorelLuaDisabled of that tree, kept for every thread by the tree's owner, which listens to
    // the tree anyway: one listener for all of its panels rather than one per script engine, which
    // every property change below the tree would call. It outlives the Lua manager. Message thread.
    virtual const std::atomic<bool>& getScriptsDisabledFlag() = 0;

    // A new native object, for the global "native" and VorelNative.getNativeObject. Message thread.
    virtual std::unique_ptr<VorelNative> createNativeObject() = 0;

    // What registers the host's own script classes in their fixed order (main state only). The
    // function needs nothing of its owner: states prepared ahead may hold them already. Message thread.
    using HostClassRegistration = void (*) (lua_State*);
    virtual HostClassRegistration getHostClassRegistration() const = 0;

    // Sets the globals of the host's objects ("panel", "atc", "resources", "devices"). Message thread,
    // under the state lock.
    virtual void setHostGlobals (lua_State* L) = 0;

    // Pushes the owner as scripts know it (nil when the state lacks its class). Any thread that
    // holds the state lock.
    virtual void pushScriptObject (lua_State* L) = 0;

    // True while a stored state is being loaded (method changes do not count as edits then). Any thread.
    virtual bool isRestoringState() const = 0;

    // The methods were edited: the owner counts as changed and says so. Message thread.
    virtual void markChangedByMethods() = 0;

    // The full path of the folder of method files; empty when there is none (an unsaved panel).
    // Message thread.
    virtual juce::String getMethodFolderPath() const = 0;

    // The file of a file method's tree, taken inside the method folder; none for a path that leads
    // elsewhere. Message thread.
    virtual juce::File getMethodSourceFile (const juce::ValueTree& methodTree) const = 0;

    // Where the script debugger shows its output and waits for the user: the panel's method editor,
    // its window opened and shown when needed; null when there is none (no window can be made).
    // Message thread.
    virtual VorelLuaDebuggerView* getDebuggerView()     { return nullptr; }
};
