/*
 * Drives the text, toggle and image buttons as a user or a modulator would, and checks both the
 * entry a button ends on and the MIDI bytes that leave the canvas. A click is posted, and the
 * message loop then moves the button to its next entry; the modulator takes that entry's position,
 * while the number mapped to the entry goes out as a controller message. The expected strings are
 * hexadecimal, so "b0 07 64" carries the value 100. capture.take() hands over what was sent since
 * the last call and empties the record, so the tests take after each step they want to judge
 * alone.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelButton.h"
#include "components/VorelToggleButton.h"
#include "components/VorelImageButton.h"
#include "components/VorelComponentTypeManager.h"
#include "panel/VorelPanelResourceManager.h"
#include "support/VorelTestHelpers.h"

namespace
{
    // SendingCanvas supplies the panel, the record of sent messages and make(), which builds a
    // widget of the given class on a modulator of its own.
    struct ComponentButtons : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        // A click as the framework delivers it: posted, then handled by the message loop.
        static void clickAndWait (juce::Button& button)
        {
            // triggerClick only posts the click, so the button has not changed when it returns.
            // Reading a value or the capture before the loop has run would see the old state.
            button.triggerClick();
            VorelTest::runMessageLoopUntilIdle (200);
        }

        // An image resource of the panel: frames of 32 x 32 in the colours given, side by side.
        void addStrip (const juce::String& name, std::initializer_list<juce::Colour> colours)
        {
            // Starts out transparent and is as wide as the colours need: three of them give 96 x
            // 32.
            juce::Image image (juce::Image::ARGB, 32 * (int) colours.size(), 32, true);
            int i = 0;

            // The counter moves on inside the rectangle, so the frames start at x = 0, 32 and 64
            // and frame n holds colour n.
            for (auto colour : colours)
                image.clear ({ 32 * i++, 0, 32, 32 }, colour);

            addResource (name, image);
        }
    };
}

TEST_F (ComponentButtons, NewButtonsHaveTheirDefaultsSizesAndTypes)
{
    auto& button = make<VorelButton> (Ids::uiButton);
    auto& toggle = make<VorelToggleButton> (Ids::uiToggleButton);
    auto& image = make<VorelImageButton> (Ids::uiImageButton);

    EXPECT_EQ (juce::String ("False"), button.getComponentText());
    EXPECT_EQ (1.0, button.getComponentMaxValue());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 88, 32), button.getLocalBounds());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 88, 32), toggle.getLocalBounds());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 96, 32), image.getLocalBounds());
    EXPECT_EQ (Ids::uiButton, VorelComponentTypeManager::getComponentType (&button));
    EXPECT_EQ (Ids::uiToggleButton, VorelComponentTypeManager::getComponentType (&toggle));
    EXPECT_EQ (Ids::uiImageButton, VorelComponentTypeManager::getComponentType (&image));
    // Two states need the positions 0 and 1 only, so the modulator's maximum is 1 whatever numbers
    // the states send.
    EXPECT_EQ (1, (int) toggle.getOwner().getProperty (Ids::modulatorMax));
    EXPECT_EQ (juce::String ("Button"), toggle.getOwnedButton().getButtonText());
    // The image button is no toggle when new, though it can become one through its mode, as a
    // later test shows.
    EXPECT_FALSE (image.isToggleButton());
    EXPECT_TRUE (toggle.isToggleButton());

    // The text button's face is drawn in its off colour, a blue.
    const auto face = CanvasTest::pixelOf (button, 8, 24);
    // Compared with a margin instead of an exact colour, so that shading on the face does not
    // matter: blue has to beat red by more than 40 of 255.
    EXPECT_GT (face.getBlue(), face.getRed() + 40);
}

TEST_F (ComponentButtons, ClicksStepThroughTheMapAndSendEachIndex)
{
    struct Case { const char* content; juce::StringArray texts; juce::StringArray sent; };
    // An entry written as text=number sends its number, one without sends its index. Buttons start
    // at the first entry, so the first click already shows the second, and a click on the last
    // wraps round: A=10, B=20, C=30 shows B, C, A and sends 20, 30, 10, which is 14, 1e, 0a in
    // hexadecimal.
    const Case cases[] =
    {
        { "False\nTrue", { "True", "False" }, { "b0 07 01", "b0 07 00" } },
        { "A=10\nB=20\nC=30", { "B", "C", "A" }, { "b0 07 14", "b0 07 1e", "b0 07 0a" } },
    };

    for (const auto& c : cases)
    {
        auto& button = make<VorelButton> (Ids::uiButton);
        button.setProperty (Ids::uiButtonContent, c.content, false);

        for (int i = 0; i < c.texts.size(); ++i)
        {
            clickAndWait (button.getOwnedButton());
            EXPECT_EQ (c.texts[i], button.getComponentText()) << c.content;
            // Compares the whole list, so a click that sent its value twice would fail too.
            EXPECT_EQ (juce::StringArray (c.sent[i]), capture.take()) << c.content;
        }
    }
}

TEST_F (ComponentButtons, TheSameValueAgainIsStillSentAndModulatorValuesSendNothing)
{
    auto& button = make<VorelButton> (Ids::uiButton);
    // The second call changes nothing on the button but must still send, hence two equal messages.
    button.setComponentValue (1.0, true);
    button.setComponentValue (1.0, true);
    EXPECT_EQ (juce::StringArray ({ "b0 07 01", "b0 07 01" }), capture.take());

    // The value arrives as a change by MIDI input. The processor passes it on to the widget
    // asynchronously, so the pending update is run by hand; the button then shows the first entry,
    // and nothing is echoed to the output.
    button.getOwner().getProcessor().setValue (0, changedByMidiIn, false, true);
    button.getOwner().getProcessor().handleUpdateNowIfNeeded();
    EXPECT_EQ (juce::String ("False"), button.getComponentText());
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentButtons, TextThatNoEntryHasLeavesTheButtonAtNoEntry)
{
    auto& button = make<VorelButton> (Ids::uiButton);
    button.setComponentText ("Nowhere");
    // -1 stands for no entry, so the text is empty as well. Callers that use the value as an index
    // have to allow for it.
    EXPECT_EQ (-1.0, button.getComponentValue());
    EXPECT_TRUE (button.getComponentText().isEmpty());
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentButtons, AToggleSendsItsTwoNumbersAndIgnoresUnmappedOnes)
{
    auto& toggle = make<VorelToggleButton> (Ids::uiToggleButton);
    // Both numbers differ from the positions 0 and 1, so a message carrying a position instead of
    // the mapped number would be noticed.
    toggle.setProperty (Ids::uiButtonTrueValue, 100, false);
    toggle.setProperty (Ids::uiButtonFalseValue, 20, false);

    clickAndWait (toggle.getOwnedButton());
    EXPECT_TRUE (toggle.getToggleState());
    // The MIDI value is the mapped number of the state, 100, not the position 1.
    EXPECT_EQ (100, toggle.getComponentMidiValue());
    EXPECT_EQ (juce::StringArray ("b0 07 64"), capture.take());

    clickAndWait (toggle.getOwnedButton());
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (juce::StringArray ("b0 07 14"), capture.take());

    // A number that neither state carries: nothing changes, nothing is sent.
    toggle.setComponentMidiValue (55, true);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_TRUE (capture.take().isEmpty());

    // Without the send flag a mapped number still switches the state, but silently.
    toggle.setComponentMidiValue (100, false);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (capture.take().isEmpty());
}

// A mapped number handed in with send moves the button to its entry and the modulator takes the
// entry's position (its value range is the positions), so the number itself goes out once.
TEST_F (ComponentButtons, AMappedNumberWithSendGivesTheModulatorItsPositionAndSendsTheNumber)
{
    auto& toggle = make<VorelToggleButton> (Ids::uiToggleButton);
    toggle.setProperty (Ids::uiButtonTrueValue, 100, false);
    toggle.setProperty (Ids::uiButtonFalseValue, 20, false);
    auto& image = make<VorelImageButton> (Ids::uiImageButton, 100);
    image.setProperty (Ids::uiImageButtonContent, "low=20\nhigh=100", false);
    // Drops anything the set-up above may have sent, so that the first message judged is the one
    // from setComponentMidiValue.
    capture.take();

    // The casts give both elements one type, as a braced list in a range-for needs. The two
    // classes must behave alike although one maps its numbers by two properties and the other by
    // its content text.
    for (VorelComponent* widget : { (VorelComponent*) &toggle, (VorelComponent*) &image })
    {
        auto& processor = widget->getOwner().getProcessor();

        widget->setComponentMidiValue (100, true);
        // The modulator holds the entry's position, 1, while the widget reports 100 and 100 goes
        // out. If the modulator took the number itself, 100 would lie outside its range of
        // positions.
        EXPECT_EQ (1, processor.getValue());
        EXPECT_EQ (100, widget->getComponentMidiValue());
        EXPECT_EQ (juce::StringArray ("b0 07 64"), capture.take());

        widget->setComponentMidiValue (20, true);
        EXPECT_EQ (0, processor.getValue());
        EXPECT_EQ (juce::StringArray ("b0 07 14"), capture.take());

        // A number no entry carries sends nothing and leaves the modulator where it was.
        widget->setComponentMidiValue (55, true);
        EXPECT_EQ (0, processor.getValue());
        EXPECT_TRUE (capture.take().isEmpty());
    }
}

TEST_F (ComponentButtons, RadioGroupMembersSwitchEachOtherOff)
{
    auto& a = make<VorelToggleButton> (Ids::uiToggleButton);
    auto& b = make<VorelToggleButton> (Ids::uiToggleButton, 100);
    // Both carry the same number, which is what joins them. In JUCE a group id of 0 means no
    // group, so the number must not be 0.
    a.setProperty (Ids::componentRadioGroupId, 3, false);
    b.setProperty (Ids::componentRadioGroupId, 3, false);

    clickAndWait (a.getOwnedButton());
    EXPECT_TRUE (a.getToggleState());

    // Clicking b has to do two things: switch b on and, through the group, switch a off, although
    // a was never clicked again.
    clickAndWait (b.getOwnedButton());
    EXPECT_TRUE (b.getToggleState());
    EXPECT_FALSE (a.getToggleState());

    // The member that is on stays on when clicked again.
    clickAndWait (b.getOwnedButton());
    EXPECT_TRUE (b.getToggleState());
}

TEST_F (ComponentButtons, AnInternalFunctionTakesTheClickAndLeavesTheValue)
{
    auto& button = make<VorelButton> (Ids::uiButton);
    // With a function chosen the click goes to that function and does not step through the
    // entries: the value stays at 0 and no message leaves.
    button.setProperty (Ids::componentInternalFunction, 1, false);
    clickAndWait (button.getOwnedButton());
    EXPECT_EQ (0.0, button.getComponentValue());
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentButtons, ImageButtonModesPickTheirFrames)
{
    struct Case { int mode; int value; bool over, down; int frame; };
    // Mode 0 shows the value's frame whatever the mouse does. Mode 1 goes from frame 0 to 1 while
    // pressed. In modes 2 and 3 frame 1 is the resting one and hovering shows 0; the rows with the
    // mouse over and down show 2. The last row holds the button down with the mouse moved off it,
    // which counts as resting, so frame 1.
    const Case cases[] =
    {
        { 0, 1, false, false, 1 }, { 0, 1, true, true, 1 },
        { 1, 0, false, false, 0 }, { 1, 0, true, true, 1 },
        { 2, 0, false, false, 1 }, { 2, 0, true, false, 0 }, { 2, 1, true, true, 2 },
        { 3, 0, false, false, 1 }, { 3, 0, true, false, 0 }, { 3, 0, true, true, 2 }, { 3, 0, false, true, 1 },
    };

    auto& image = make<VorelImageButton> (Ids::uiImageButton);

    for (const auto& c : cases)
    {
        image.setProperty (Ids::uiImageButtonMode, c.mode, false);
        image.setComponentValue (c.value, false);
        // The mouse state is passed in as arguments, so no real pointer is needed. The mode and
        // value must be set before, as the frame depends on them too.
        EXPECT_EQ (c.frame, image.getOwnedButton().getFrameIndex (c.over, c.down)) << c.mode << " " << c.value;
    }
}

TEST_F (ComponentButtons, ImageButtonCutsItsStripAndDrawsTheValuesFrame)
{
    addStrip ("strip", { juce::Colours::red, juce::Colours::lime, juce::Colours::blue });
    auto& image = make<VorelImageButton> (Ids::uiImageButton);
    // The label and the button's text are taken away so that neither can cover the pixel sampled
    // in the middle.
    image.setProperty (Ids::componentLabelVisible, false, false);
    image.setProperty (Ids::uiImageButtonTextPosition, "none", false);
    image.setProperty (Ids::uiImageButtonContent, "a\nb\nc", false);
    image.setProperty (Ids::resourceImageOrientation, 0, false);
    image.setProperty (Ids::uiImageButtonResource, "strip", false);
    image.setSize (32, 32);
    // Orientation 0 cuts along the width: 96 / 32 gives three frames. Orientation 1 cuts along the
    // height, where 32 / 32 gives one.
    EXPECT_EQ (3, image.getOwnedButton().getNumFrames());

    image.setProperty (Ids::resourceImageOrientation, 1, false);
    EXPECT_EQ (1, image.getOwnedButton().getNumFrames());
    image.setProperty (Ids::resourceImageOrientation, 0, false);

    image.setComponentValue (2.0, false);
    // Value 2 picks the third frame, x from 64 to 95 in the strip, which is the blue one.
    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (image, 16, 16), juce::Colours::blue));

    // A frame size of 0 from a file divides nothing: no frames, nothing drawn.
    for (const auto* id : { &Ids::resourceImageWidth, &Ids::resourceImageHeight })
    {
        image.setProperty (*id, 0, false);
        EXPECT_EQ (0, image.getOwnedButton().getNumFrames());
        // Put back before the next pass, so that the width and the height are each tried as the
        // only zero.
        image.setProperty (*id, 32, false);
    }
}

TEST_F (ComponentButtons, ImageButtonTogglesOnlyWhenItsModeMeetsTwoEntries)
{
    auto& image = make<VorelImageButton> (Ids::uiImageButton);
    EXPECT_FALSE (image.isToggleButton());

    // The mode goes away from 0 and back because whether the button toggles is worked out when the
    // mode changes. With the two entries a new button has, mode 0 then makes it a toggle.
    image.setProperty (Ids::uiImageButtonMode, 1, false);
    image.setProperty (Ids::uiImageButtonMode, 0, false);
    EXPECT_TRUE (image.isToggleButton());

    // Three entries cannot be shown by on and off, so mode 0 no longer toggles. The mode is
    // changed twice again to have that worked out.
    image.setProperty (Ids::uiImageButtonContent, "a\nb\nc", false);
    image.setProperty (Ids::uiImageButtonMode, 2, false);
    image.setProperty (Ids::uiImageButtonMode, 0, false);
    EXPECT_FALSE (image.isToggleButton());
}

TEST_F (ComponentButtons, APressWithTriggerOnMouseDownClicksAtOnceAndTheRepeatStopsWithoutAHeldMouse)
{
    auto& button = make<VorelButton> (Ids::uiButton);
    button.setProperty (Ids::uiButtonTriggerOnMouseDown, true, false);
    button.setProperty (Ids::uiButtonRepeat, true, false);
    button.setProperty (Ids::uiButtonRepeatRate, 20, false);
    // Ten entries, so that each extra click would show as a higher value. With only two, three
    // clicks would end on 1 just as one does.
    button.setProperty (Ids::uiButtonContent, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9", false);

    // The press clicks at once; with no mouse held over it the first tick stops the timer.
    auto& owned = button.getOwnedButton();
    // No release follows: with this trigger the press alone must count as the click.
    button.mouseDown (CanvasTest::mouseAt (owned, { 5.0f, 5.0f }));
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (1.0, button.getComponentValue());

    // Ticks that find the mouse held repeat the click (the held state is the desktop's, so the
    // timer's check is what a tick runs).
    const auto start = juce::Time::getMillisecondCounter();
    // Gives the repeat timer time to tick if it were still running; a value still at 1 shows that
    // it stopped.
    while (juce::Time::getMillisecondCounter() - start < 150)
        VorelTest::runMessageLoopUntilIdle (10);

    EXPECT_EQ (1.0, button.getComponentValue());
    button.setProperty (Ids::uiButtonRepeat, false, false);
}
