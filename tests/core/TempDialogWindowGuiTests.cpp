/*
 * Runs the temporary dialog on a real display, once through its blocking call and once as an
 * object driven by hand. The blocking call doesn't return until the dialog ends, so the key press
 * that ends it has to be queued beforehand. Both tests keep the content on the stack and check
 * that it outlives the dialog.
 */
#include "core/VorelTempDialogWindow.h"
#include "core/VorelWindowManager.h"
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>

namespace
{
    // Ends the running modal dialog as its key would, once the loop runs.
    void pressWhenModal (const juce::KeyPress& key, int& seenWidth)
    {
        // The key is copied, but seenWidth is held by reference, so the caller's variable must
        // live until the callback has run. The blocking dialog call ensures that.
        juce::MessageManager::callAsync ([key, &seenWidth]
        {
            if (auto* modal = juce::Component::getCurrentlyModalComponent())
            {
                // -1 tells a dialog without content apart from 0, which means that no dialog was
                // seen.
                if (auto* dialog = dynamic_cast<juce::ResizableWindow*> (modal))
                    seenWidth = dialog->getContentComponent() != nullptr ? dialog->getContentComponent()->getWidth() : -1;

                modal->keyPressed (key);
            }
        });
    }
}

TEST (CoreTempDialogWindowGui, EscapeEndsTheDialogWithZeroAndTheCallerKeepsTheContent)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    juce::Component anchor;
    anchor.setBounds (100, 100, 200, 200);
    juce::Label content;
    int seenWidth = 0;

    // A content without a size is given 400 x 500 by the window manager's runner.
    pressWhenModal (juce::KeyPress (juce::KeyPress::escapeKey), seenWidth);
    EXPECT_EQ (VorelWindowManager::showModalDialog ("Settings", &content, false, &anchor), 0);
    EXPECT_EQ (seenWidth, 400);
    EXPECT_EQ (content.getHeight(), 500);
    EXPECT_EQ (content.getParentComponent(), nullptr) << "taken out of the dialog, not deleted";

    // No key press is queued here, so without content the call has to return at once instead of
    // waiting in a modal loop.
    EXPECT_EQ (VorelTempDialogWindow::showModalDialog ("None", nullptr, false, nullptr), 0);
}

TEST (CoreTempDialogWindowGui, OnlyTheCloseButtonAndTheCloseEndsTheLoop)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    juce::Component content;
    content.setSize (320, 240);
    {
        VorelTempDialogWindow dialog ("Edit", &content, true, nullptr);
        EXPECT_EQ (dialog.getName(), "Edit");
        EXPECT_EQ (dialog.getContentComponent(), &content);
        EXPECT_TRUE (dialog.isResizable());
        // Exactly one of the two holds: a native title bar, or a close button drawn by the window
        // itself.
        EXPECT_EQ (dialog.getCloseButton() == nullptr, dialog.isUsingNativeTitleBar());
        EXPECT_EQ (dialog.getMinimiseButton(), nullptr);
        EXPECT_EQ (dialog.getMaximiseButton(), nullptr);

        dialog.enterModalState (true);
        dialog.closeButtonPressed();
        EXPECT_FALSE (dialog.isCurrentlyModal());
        EXPECT_FALSE (dialog.isVisible());
    }
    // The dialog has been destroyed at the end of the block, and the content is still usable with
    // its width unchanged.
    EXPECT_EQ (content.getWidth(), 320);
}
