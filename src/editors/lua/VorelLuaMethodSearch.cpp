/*
 * Lists and replaces the matches of a search text across several methods. Both listings write a
 * header, then one Output line for each match, then bring the Output forward even when nothing was
 * found. The text searched is the document of the open code editor where there is one, else a
 * temporary document filled with the method's code. Replacing works on code editors alone: it
 * gathers them first, opening tabs where needed, and only then changes any text.
 */
#include "editors/lua/VorelLuaMethodSearch.h"
#include "editors/lua/VorelCodeDocumentSearch.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"

namespace
{
    const juce::Colour headerColour (0xff00008b);

    void writeHeader (VorelLuaMethodEditor& editor, const juce::String& search, const juce::String& scope)
    {
        if (auto* area = editor.getEditArea())
            area->insertOutput ("\n\nSearching for: \"" + search + "\" in " + scope + " (double click line to jump)\n",
                                headerColour);
    }

    // The ranges are character offsets into this document, so it must hold the same text as the
    // editor in which they are to be followed.
    void listMatches (VorelLuaMethodEditor& editor, juce::CodeDocument& document, const juce::String& methodName,
                      const juce::String& search, bool matchCase)
    {
        if (auto* area = editor.getEditArea())
            for (auto range : VorelLuaMethodSearch::findAllMatches (document, search, matchCase))
                area->insertOutput (VorelLuaMethodSearch::makeResultLine (document, methodName, range));
    }

    void showOutput (VorelLuaMethodEditor& editor)
    {
        if (auto* area = editor.getEditArea())
            area->showOutputTab();
    }
}

// VorelLuaMethodOutputLine::parse reads this text back by its words "Method: ", "line: ", "start:
// " and "end: ", so a change to the wording here needs the same change there.
juce::AttributedString VorelLuaMethodSearch::makeResultLine (const juce::CodeDocument& document, const juce::String& methodName,
                                                             juce::Range<int> range)
{
    const juce::Font font;
    const juce::Colour black (0xff000000), blue (0xff0000ff), green (0xff006400);
    const int line = juce::CodeDocument::Position (document, range.getStart()).getLineNumber() + 1;

    juce::AttributedString result;
    result.append ("Method: ", font, black);
    result.append (methodName, font, blue);
    result.append ("\tline: ", font, black);
    result.append (juce::String (line), font, green);
    result.append ("\tstart: ", font, black);
    result.append (juce::String (range.getStart()), font, green);
    result.append ("\tend: ", font, black);
    result.append (juce::String (range.getEnd()), font, green);
    return result;
}

juce::Array<juce::Range<int>> VorelLuaMethodSearch::findAllMatches (juce::CodeDocument& document, const juce::String& search,
                                                                    bool matchCase)
{
    VorelCodeDocumentSearch documentSearch (document);
    return documentSearch.findAllMatches (search, matchCase);
}

void VorelLuaMethodSearch::listInOpenedMethods (VorelLuaMethodEditor& editor, const juce::String& search, bool matchCase)
{
    writeHeader (editor, search, "all opened methods");

    if (auto* tabs = editor.getTabs())
    {
        for (int i = 0; i < tabs->getNumTabs(); ++i)
        {
            auto* view = editor.getCodeEditorAt (i);

            if (view == nullptr)
                continue;

            // The method's name, which the Output's double click looks up, not the tab's title with
            // its changed mark.
            auto* shown = view->getMethod();
            // A view without a method falls back to its tab title with the trailing asterisks cut,
            // so "foo*" is listed as "foo".
            const auto name = shown != nullptr ? shown->getName() : tabs->getTabNames()[i].trimCharactersAtEnd ("*");
            listMatches (editor, view->getCodeDocument(), name, search, matchCase);
        }
    }

    showOutput (editor);
}

void VorelLuaMethodSearch::listInAllMethods (VorelLuaMethodEditor& editor, const juce::String& search, bool matchCase)
{
    writeHeader (editor, search, "all methods");

    if (auto* manager = editor.getMethodManager())
    {
        for (int i = 0; i < manager->getNumMethods(); ++i)
        {
            auto* method = manager->getMethod (i);

            if (method == nullptr)
                continue;

            // An open method is searched as the tab shows it; the positions of one that is not open
            // are those of the tab that a double click opens on its code.
            if (auto* view = editor.getCodeEditorForMethod (method))
            {
                listMatches (editor, view->getCodeDocument(), method->getName(), search, matchCase);
                continue;
            }

            // A new document for each method keeps the offsets relative to that method's own code.
            juce::CodeDocument saved;
            saved.replaceAllContent (method->getCode());
            listMatches (editor, saved, method->getName(), search, matchCase);
        }
    }

    showOutput (editor);
}

// Runs in three steps: collect the open views, add views for closed methods that have a match,
// then replace in all of them and put the current tab back. An empty search text or an editor
// without tabs changes nothing and gives 0.
int VorelLuaMethodSearch::replaceInMethods (VorelLuaMethodEditor& editor, bool allMethods, const juce::String& search,
                                            const juce::String& replacement, bool matchCase)
{
    auto* tabs = editor.getTabs();

    if (tabs == nullptr || search.isEmpty())
        return 0;

    // Remembered before any tab is added, since adding one may change which tab is current.
    const int current = tabs->getCurrentTabIndex();
    juce::Array<VorelLuaMethodCodeEditor*> targets;

    for (int i = 0; i < tabs->getNumTabs(); ++i)
        if (auto* view = editor.getCodeEditorAt (i))
            targets.add (view);

    if (allMethods)
    {
        if (auto* manager = editor.getMethodManager())
        {
            for (int i = 0; i < manager->getNumMethods(); ++i)
            {
                auto* method = manager->getMethod (i);

                // An open method is already among the targets from the loop above. Taking it twice
                // would replace twice: "a" replaced by "aa" would end as "aaaa".
                if (method == nullptr || editor.getCodeEditorForMethod (method) != nullptr)
                    continue;

                juce::CodeDocument saved;
                saved.replaceAllContent (method->getCode());

                // Checked on a temporary copy first, so that a method without a match gets no tab.
                if (findAllMatches (saved, search, matchCase).isEmpty())
                    continue;

                editor.addTabForMethod (method);

                // The view is looked up again after the tab was added; if there is none, the
                // method is left out and adds nothing to the count.
                if (auto* view = editor.getCodeEditorForMethod (method))
                    targets.add (view);
            }
        }
    }

    int replaced = 0;

    for (auto* view : targets)
        replaced += view->replaceEveryMatch (search, replacement, matchCase);

    // The index must still name an existing tab, and a negative one means that no tab was current.
    // The tab is not set again when it never changed.
    if (current >= 0 && current < tabs->getNumTabs() && tabs->getCurrentTabIndex() != current)
        tabs->setCurrentTabIndex (current, true);

    return replaced;
}
