#pragma once

#include "core/VorelFramework.h"

// What scripts hold as a "StringRef": a framework string reference that owns the text it refers to,
// so that a reference kept by a script never outlives its characters. Bound operations that take a
// framework string reference accept it as that reference.
class LStringRef
{
public:
    LStringRef() = default;
    explicit LStringRef (const char* text) : owned (juce::CharPointer_UTF8 (text != nullptr ? text : "")) {}
    explicit LStringRef (const juce::String& text) : owned (text) {}
    explicit LStringRef (const std::string& text) : owned (juce::String::fromUTF8 (text.data(), (int) text.size())) {}

    juce::StringRef getReference() const    { return owned; }

    bool isEmpty() const                    { return owned.isEmpty(); }
    bool isNotEmpty() const                 { return owned.isNotEmpty(); }
    int length() const                      { return owned.length(); }

private:
    juce::String owned;

    JUCE_LEAK_DETECTOR (LStringRef)
};

// What scripts hold as a "CharPointer_UTF8": a pointer to UTF-8 text together with the string that
// owns the text, so that the pointer stays valid as long as the script keeps it.
class LCharPointerUTF8
{
public:
    explicit LCharPointerUTF8 (const juce::String& textToOwn) : text (textToOwn) {}

    operator juce::CharPointer_UTF8() const     { return text.toUTF8(); }
    const char* getAddress() const              { return text.toRawUTF8(); }

private:
    juce::String text;

    JUCE_LEAK_DETECTOR (LCharPointerUTF8)
};
