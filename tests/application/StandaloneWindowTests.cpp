#include "application/VorelStandaloneWindow.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

// The first size of a window without a stored state comes from the instance panel's editor tree.
TEST (ApplicationStandaloneWindow, FirstSizeFollowsTheInstanceCanvasAndItsMenuBar)
{
    struct Case
    {
        const char* rectangle;   // null: the property is absent
        bool menuBarVisible;
        juce::Rectangle<int> expected;
    };

    const Case cases[] = {
        { "0 0 1024 700", true, { 0, 0, 1024, 724 } },
        { "0 0 1024 700", false, { 0, 0, 1024, 700 } },
        { "0,0;640\t480", false, { 0, 0, 640, 480 } },
        { "10 20 300", false, { 10, 20, 300, 0 } },   // missing numbers count as 0
        { nullptr, false, { 0, 0, 800, 600 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rectangle != nullptr ? c.rectangle : "(absent)");
        juce::ValueTree instance (Ids::panel), editor (Ids::uiPanelEditor);
        if (c.rectangle != nullptr)
            editor.setProperty (Ids::uiPanelCanvasRectangle, c.rectangle, nullptr);
        editor.setProperty (Ids::uiPanelMenuBarVisible, c.menuBarVisible, nullptr);
        instance.appendChild (editor, nullptr);

        EXPECT_EQ (VorelStandaloneWindow::getFirstSize (instance, 24), c.expected);
    }

    EXPECT_EQ (VorelStandaloneWindow::getFirstSize (juce::ValueTree (Ids::panel), 24), juce::Rectangle<int> (800, 600));
}
