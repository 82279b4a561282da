#pragma once

#include "editors/lua/GenericCodeEditorComponent.h"
#include "editors/lua/VorelCodeDocumentSearch.h"
#include "editors/lua/VorelCodeEditorFindState.h"
#include "editors/lua/VorelCodeEditorOwner.h"
#include "editors/lua/VorelLuaCodeTokeniser.h"

namespace VorelTest
{
    // A generic code editor over a Lua text with the smallest owner a method tab would be: it keeps
    // the find bar's state, replaces in its own document, moves to lines, and records the searches
    // across methods it is asked for. Message thread.
    struct CodeEditorHarness : public juce::Component,
                               public VorelCodeEditorOwner
    {
        explicit CodeEditorHarness (const juce::String& text, int width = 480, int height = 300)
        {
            document.replaceAllContent (text);
            document.clearUndoHistory();

            // The look a method tab gives its editor.
            editor.setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colours::white);
            editor.setColour (juce::CodeEditorComponent::lineNumberBackgroundId, juce::Colour (0xffd3d3d3));
            addAndMakeVisible (editor);
            setSize (width, height);
        }

        void resized() override                                             { editor.setBounds (getLocalBounds()); }

        void findInOpenedMethods (const juce::String& text) override       { searchesInOpened.add (text); }
        void findInAllMethods (const juce::String& text) override          { searchesInAll.add (text); }

        void replaceNextMatch (const juce::String& text, const juce::String& replacement, bool matchCase) override
        {
            const auto inserted = search.replaceNextMatch (text, replacement, matchCase);

            if (! inserted.isEmpty())
                editor.setHighlightedRegion (inserted);
        }

        void replaceAllMatches (const juce::String& text, const juce::String& replacement, bool matchCase) override
        {
            search.replaceAllMatches (text, replacement, matchCase);
        }

        void gotoLine (int line, bool select) override                      { editor.moveToLine (line, select); }
        VorelCodeEditorFindState& getFindState() override                   { return findState; }

        juce::CodeDocument document;
        VorelLuaCodeTokeniser tokeniser;
        VorelCodeEditorFindState findState;
        VorelCodeDocumentSearch search { document };
        GenericCodeEditorComponent editor { *this, document, &tokeniser };
        juce::StringArray searchesInOpened, searchesInAll;
    };
}
