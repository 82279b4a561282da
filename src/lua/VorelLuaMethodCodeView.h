#pragma once

#include "core/VorelFramework.h"

// The view that edits one script method's code (the method editor's code tab), as the method sees
// it: the text to save, and a word when the method's name changed. The method holds it by weak
// reference; the view registers itself with its method. Message thread.
class VorelLuaMethodCodeView
{
public:
    virtual ~VorelLuaMethodCodeView() = default;

    // The text the view holds, which saving writes to the method's source. Message thread.
    virtual juce::String getEditedCode() = 0;

    // The method was renamed; the view shows the new name later. Message thread.
    virtual void methodRenamed() = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodCodeView)
};
