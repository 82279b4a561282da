#pragma once

#include "core/VorelFramework.h"

class VorelLuaMethodEditor;

// The searches and replacements of the method editor that reach beyond one method tab: every match
// in the open tabs or in all of the panel's methods listed in the Output as lines that a double
// click follows, and every match replaced in them. The method tabs' find bars and the "Find and
// replace" tab both use these. Message thread.
namespace VorelLuaMethodSearch
{
    // The Output line of one match: "Method: " name "\tline: " l "\tstart: " s "\tend: " e, in
    // colour; the line counted from 1.
    juce::AttributedString makeResultLine (const juce::CodeDocument& document, const juce::String& methodName,
                                           juce::Range<int> range);

    // Every match in the document, overlapping ones too, in order.
    juce::Array<juce::Range<int>> findAllMatches (juce::CodeDocument& document, const juce::String& search, bool matchCase);

    // Lists the matches of the methods open in tabs, in tab order, under a header in the Output,
    // and shows the Output. Each line names the method, not the tab's title with its changed mark.
    void listInOpenedMethods (VorelLuaMethodEditor& editor, const juce::String& search, bool matchCase);

    // The same for every method of the panel, in the method manager's order: an open method's tab
    // text, the saved code of one that is not open.
    void listInAllMethods (VorelLuaMethodEditor& editor, const juce::String& search, bool matchCase);

    // Replaces every match in each open tab (allMethods false) or in every method (true; a method
    // with a match that is not open gets a tab, so that the change shows and is saved as any
    // edit is). Each tab's replacements are one undo step; the tab that was current stays current.
    // The number of matches replaced.
    int replaceInMethods (VorelLuaMethodEditor& editor, bool allMethods, const juce::String& search,
                          const juce::String& replacement, bool matchCase);
}
