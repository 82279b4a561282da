// Copying and pasting canvas components through the system clipboard (which needs the display).
#include "components/ComponentTestSupport.h"
#include "components/VorelPanelCanvasLayer.h"
#include "components/VorelGroup.h"

namespace
{
    // Works with the real system clipboard, which outlives a test and is shared with other
    // programs. Each test therefore copies its own text before it pastes.
    struct ComponentCanvasClipboardGui : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        ComponentCanvasClipboardGui()
        {
            // Edit mode comes first, as the selection and the clipboard keys are used here the way
            // a panel's editor uses them.
            setEditMode (true);
            canvas.setSize (600, 400);
        }

        // The tree of a modulator without what must differ between a copy and its original.
        static juce::ValueTree comparable (const VorelModulator& modulator)
        {
            // getObjectTree() is not const, hence the cast. The removals below act on a deep copy,
            // so the modulator itself keeps its properties.
            auto tree = const_cast<VorelModulator&> (modulator).getObjectTree().createCopy();
            tree.removeProperty (Ids::name, nullptr);
            tree.removeProperty (Ids::vstIndex, nullptr);
            auto component = tree.getChildWithName (Ids::component);
            // A ValueTree is a handle to shared data, so removing the property through the child
            // changes the tree that is returned.
            component.removeProperty (Ids::componentRectangle, nullptr);
            return tree;
        }
    };
}

TEST_F (ComponentCanvasClipboardGui, CopyThenPasteMakesNewNamesWithTheSameProperties)
{
    auto& a = slider ("cutoff", { 10, 10, 50, 20 });
    auto& b = slider ("resonance", { 100, 40, 30, 30 });
    // A property that is not a default, so that the comparison after the paste has something to
    // lose.
    a.setProperty (Ids::componentVisibleName, "Cut", false);
    editor.getSelection()->addToSelection (&a);
    editor.getSelection()->addToSelection (&b);

    EXPECT_TRUE (canvas.keyPressed (juce::KeyPress ('c', juce::ModifierKeys::ctrlModifier, 0), canvas.getCurrentLayer()));
    const auto document = juce::SystemClipboard::getTextFromClipboard();
    const auto tree = VorelPanelCanvas::fromClipboardDocument (document);
    ASSERT_EQ (juce::String ("uiPanelClipboardTree"), tree.getType().toString()) << document;
    // The box around both sliders: they reach from 10, 10 to 130, 70, which makes it 120 wide and
    // 60 high. pasteAt needs it to place them relative to its corner.
    EXPECT_EQ (juce::String ("10 10 120 60"), tree.getProperty ("selectionRect").toString());
    EXPECT_TRUE (document.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // The index is left out of the document, so a paste cannot bring back one that the original
    // still holds.
    for (const auto& child : tree)
        EXPECT_FALSE (child.hasProperty (Ids::vstIndex));

    const int before = panel.getNumModulators();
    EXPECT_TRUE (canvas.keyPressed (juce::KeyPress ('v', juce::ModifierKeys::ctrlModifier, 0), canvas.getCurrentLayer()));
    ASSERT_EQ (before + 2, panel.getNumModulators());

    // New modulators are added at the end, so the old count is the index of the first pasted one,
    // in the order of the document.
    auto* pastedA = panel.getModulatorByIndex (before);
    auto* pastedB = panel.getModulatorByIndex (before + 1);
    EXPECT_NE (juce::String ("cutoff"), pastedA->getName());
    EXPECT_NE (juce::String ("resonance"), pastedB->getName());
    EXPECT_NE (pastedA->getName(), pastedB->getName());
    // Each pasted component is moved by half of its own size so that it does not hide its
    // original: 10 + 50 / 2 = 35 and 10 + 20 / 2 = 20 for the first, 100 + 15 and 40 + 15 for the
    // second.
    EXPECT_EQ (juce::Point<int> (35, 20), pastedA->getComponent()->getPosition());
    EXPECT_EQ (juce::Point<int> (115, 55), pastedB->getComponent()->getPosition());
    EXPECT_TRUE (comparable (a.getOwner()).isEquivalentTo (comparable (*pastedA)));
    EXPECT_TRUE (comparable (b.getOwner()).isEquivalentTo (comparable (*pastedB)));
    EXPECT_NE (a.getOwner().getProperty (Ids::vstIndex), pastedA->getProperty (Ids::vstIndex));
    // The selection moves from the originals to the copies, so the next key press acts on what was
    // just pasted.
    EXPECT_EQ (2, editor.getSelection()->getNumSelected());
    EXPECT_TRUE (editor.getSelection()->isSelected (pastedA->getComponent()));

    // The menu's Paste puts the box's corner at the mouse.
    juce::MouseEvent at (juce::Desktop::getInstance().getMainMouseSource(), { 200.0f, 300.0f }, {}, 0.0f, 0.0f, 0.0f,
                         0.0f, 0.0f, canvas.getCurrentLayer(), canvas.getCurrentLayer(), juce::Time (5), { 200.0f, 300.0f },
                         juce::Time (5), 1, false);
    // Uses the document still on the clipboard. The box's corner 10, 10 goes to 200, 300, so the
    // second slider, 90 right of it and 30 below, lands on 290, 330. No half size is added here.
    canvas.pasteAt (at);
    ASSERT_EQ (before + 4, panel.getNumModulators());
    EXPECT_EQ (juce::Point<int> (200, 300), panel.getModulatorByIndex (before + 2)->getComponent()->getPosition());
    EXPECT_EQ (juce::Point<int> (290, 330), panel.getModulatorByIndex (before + 3)->getComponent()->getPosition());
}

TEST_F (ComponentCanvasClipboardGui, CtrlXCopiesThenDeletesAndTextThatIsNoDocumentPastesNothing)
{
    auto& a = slider ("cutoff", { 10, 10, 50, 20 });
    editor.getSelection()->addToSelection (&a);
    EXPECT_TRUE (canvas.keyPressed (juce::KeyPress ('x', juce::ModifierKeys::ctrlModifier, 0), canvas.getCurrentLayer()));
    // Cutting removes the modulator from the panel, not merely its component from the canvas.
    EXPECT_EQ (nullptr, panel.getModulatorByName ("cutoff"));
    EXPECT_TRUE (VorelPanelCanvas::fromClipboardDocument (juce::SystemClipboard::getTextFromClipboard()).isValid());

    // Ctrl and shift with C is another key.
    EXPECT_FALSE (canvas.keyPressed (juce::KeyPress ('c', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0),
                                     canvas.getCurrentLayer()));

    const int before = panel.getNumModulators();

    // Text that does not parse and XML with another root must both leave the panel as it was.
    for (const char* text : { "not xml at all", "<other a=\"1\"/>", "" })
    {
        juce::SystemClipboard::copyTextToClipboard (text);
        canvas.paste();
        EXPECT_EQ (before, panel.getNumModulators()) << text;
    }
}

TEST_F (ComponentCanvasClipboardGui, AGroupIsCopiedWithItsChildrenAndPastedWithThemInside)
{
    auto& group = add (Ids::uiGroup, 20, 20);
    group.setSize (200, 100);
    group.getOwner().setProperty (Ids::name, "box", false);
    auto& member = slider ("inside", { 10, 10, 40, 40 });
    // Puts the slider inside the group. Its bounds are set again afterwards, because from then on
    // they count from the group's corner.
    dynamic_cast<VorelGroup&> (group).setOwned (&member, 1, true);
    member.setBounds (10, 10, 40, 40);
    ASSERT_EQ (1, group.getOwnedChildren().size());

    canvas.copyWithChildren (&group);
    const auto tree = VorelPanelCanvas::fromClipboardDocument (juce::SystemClipboard::getTextFromClipboard());
    // A group is written under another root than a selection; paste() accepts both.
    ASSERT_EQ (juce::String ("groupTree"), tree.getType().toString());

    const int before = panel.getNumModulators();
    canvas.paste();
    ASSERT_EQ (before + 2, panel.getNumModulators());
    auto* pastedGroup = panel.getModulatorByIndex (before)->getComponent();
    // The group moves by half its size, 20 + 100 and 20 + 50. Its child keeps 10, 10, as that is
    // relative to the group and must not be shifted a second time.
    EXPECT_EQ (juce::Point<int> (120, 70), pastedGroup->getPosition());
    ASSERT_EQ (1, pastedGroup->getOwnedChildren().size());
    EXPECT_EQ (juce::Point<int> (10, 10), pastedGroup->getOwnedChildren()[0]->getPosition());
}

TEST_F (ComponentCanvasClipboardGui, ClipboardTextNestedBeyondTheReadersOrWithADtdPastesNothing)
{
    // The first text nests 200000 elements, the second declares an entity in a document type. Both
    // begin with or contain the expected root name, so it is not a wrong root that gets them
    // refused.
    const juce::String hostile[] =
    {
        "<uiPanelClipboardTree>" + juce::String::repeatedString ("<a>", 200000) + "</uiPanelClipboardTree>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxx\">]><uiPanelClipboardTree a=\"&x;\"/>",
    };

    for (const auto& text : hostile)
    {
        // The message shows only the first 60 characters, as the nested text is hundreds of
        // thousands long.
        EXPECT_FALSE (VorelPanelCanvas::fromClipboardDocument (text).isValid()) << text.substring (0, 60);
        juce::SystemClipboard::copyTextToClipboard (text);
        const int before = panel.getNumModulators();
        // The same text then goes the user's way, by Ctrl+V, to show that an invalid tree adds no
        // modulator.
        canvas.keyPressed (juce::KeyPress ('v', juce::ModifierKeys::ctrlModifier, 0), canvas.getCurrentLayer());
        EXPECT_EQ (before, panel.getNumModulators());
    }
}
