#pragma once

#include "core/VorelFramework.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "lua/VorelLuaMethodOutputListener.h"

class VorelLuaMethodManager;

// The method editor of a panel: it registers itself with the panel's method manager while it exists,
// so that failed method calls write their errors into its output area. Message thread.
class VorelLuaMethodEditor : public juce::Component,
                             public VorelLuaMethodOutputListener
{
public:
    explicit VorelLuaMethodEditor (VorelLuaMethodManager& methodManager);
    ~VorelLuaMethodEditor() override;

    VorelLuaMethodEditArea* getMethodEditArea()     { return &editArea; }

    void resized() override;

    // VorelLuaMethodOutputListener: the error goes to the output area in red.
    void methodCallFailed (const juce::String& errorText) override;

private:
    juce::WeakReference<VorelLuaMethodManager> methodManager;
    VorelLuaMethodEditArea editArea;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodEditor)
};
