#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaMethod.h"

class VorelPanel;

// Sends the current values of all modulators that take part in a snapshot, with a delay between
// messages, and runs the panel's snapshot methods before and after. Message thread.
class VorelPanelMIDISnapshot
{
public:
    explicit VorelPanelMIDISnapshot (VorelPanel& owner);
    ~VorelPanelMIDISnapshot();

    // Milliseconds between two messages (panelMidiSnapshotDelay).
    void setDelay (int milliseconds)                        { delay = milliseconds; }
    int getDelay() const                                    { return delay; }

    // The methods run before (luaPanelMidiSnapshotPre) and after (luaPanelMidiSnapshotPost).
    void setPreMethod (VorelLuaMethod* method)              { preMethod = method; }
    void setPostMethod (VorelLuaMethod* method)             { postMethod = method; }
    VorelLuaMethod* getPreMethod() const                    { return preMethod.get(); }
    VorelLuaMethod* getPostMethod() const                   { return postMethod.get(); }

private:
    VorelPanel& panel;
    int delay = 0;
    juce::WeakReference<VorelLuaMethod> preMethod, postMethod;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelMIDISnapshot)
};
