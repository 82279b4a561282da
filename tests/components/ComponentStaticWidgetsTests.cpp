/*
 * Tests the panel's image, arrow, progress bar and hyperlink through their properties, their
 * painted pixels and the MIDI they send; the resize test at the end adds the two list boxes.
 * Widgets are made by type on the recording canvas and then given values or clicked through their
 * owned button. Clicks arrive through the message loop, so it has to run before a text, a value or
 * the capture is read. The address tests first install a launcher that records command lines
 * instead of starting a program.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelImage.h"
#include "components/VorelArrow.h"
#include "components/VorelProgressBar.h"
#include "components/VorelHyperlink.h"
#include "components/VorelComponentTypeManager.h"
#include "support/RecordingLauncher.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentStaticWidgets : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        // A scale of 1 makes one image pixel one component pixel, so the areas in the tests can be
        // given in component coordinates.
        juce::Image snapshot (juce::Component& c)
        {
            return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
        }

        // The pixels of the area that are close to the colour.
        static int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 60)
        {
            // The wide default tolerance counts smoothed edges and text as the colour. Tests of a
            // flat fill, or of a colour being gone, pass a smaller one.
            int n = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (CanvasTest::near (image.getPixelAt (x, y), colour, tolerance))
                        ++n;
            return n;
        }

        // Components without a name label, so that the whole control is the widget's. Static
        // widgets have no MIDI message to set up.
        template <typename Widget>
        Widget& makeUnlabelled (const juce::Identifier& type)
        {
            setEditMode (false);
            // The cast is to a reference, so a type that opens as another class throws and fails
            // the test here instead of giving a null pointer to work with.
            auto& widget = dynamic_cast<Widget&> (add (type));
            widget.setProperty (Ids::componentLabelVisible, false, false);
            return widget;
        }
    };

    struct DefaultCase
    {
        // Held by address, like the names in properties: both have to point at identifiers that
        // outlive the table, as the Ids constants do.
        const juce::Identifier* type;
        int width, height;
        bool isStatic;
        std::vector<std::pair<const juce::Identifier*, juce::var>> properties;
    };
}

TEST_F (ComponentStaticWidgets, EachTypeOpensAsItselfWithItsSizeDefaultsAndStaticFlag)
{
    const DefaultCase cases[] =
    {
        { &Ids::uiImage, 128, 128, true, { { &Ids::uiImageResource, "" } } },
        { &Ids::uiArrow, 32, 96, true, { { &Ids::uiArrowColour, "0xff000000" }, { &Ids::uiArrowLineThickness, 2 },
                                         { &Ids::uiArrowHeadWidth, 8 }, { &Ids::uiArrowHeadHeight, 16 },
                                         { &Ids::uiArrowOrientation, 0 }, { &Ids::uiArrowRotation, 0 },
                                         { &Ids::uiArrowStokeThickness, 1 } } },
        { &Ids::uiProgressBar, 128, 32, true, { { &Ids::uiProgressBarBackgroundColour, "0xffffffff" },
                                                { &Ids::uiProgressBarForegroundColour, "0xff0f0f0f" },
                                                { &Ids::uiProgressBarDisplayPercent, true } } },
        { &Ids::uiHyperlink, 128, 48, false, { { &Ids::uiButtonContent, "False\nTrue" }, { &Ids::uiHyperlinkColour, "0xff0000ff" },
                                               { &Ids::uiHyperlinkFont, "14.0 Regular" }, { &Ids::uiHyperlinkFitTextToSize, true },
                                               { &Ids::uiHyperlinkTextJustification, "centred" },
                                               { &Ids::uiHyperlinkOpensUrl, true } } },
    };

    for (const auto& c : cases)
    {
        // The widgets of all four types stay on the same canvas. The trace names the type, as the
        // checks below would otherwise not tell which one failed.
        auto& widget = add (*c.type);
        SCOPED_TRACE (c.type->toString());
        EXPECT_EQ (*c.type, VorelComponentTypeManager::getComponentType (&widget));
        EXPECT_EQ (juce::Rectangle<int> (0, 0, c.width, c.height), widget.getLocalBounds());
        EXPECT_EQ (c.isStatic, (bool) widget.getOwner().getProperty (Ids::modulatorIsStatic));
        // The table has one flag for both properties: a static widget is not exported to the host,
        // and one that is not static is.
        EXPECT_EQ (! c.isStatic, (bool) widget.getOwner().getProperty (Ids::modulatorVstExported));

        for (const auto& [name, value] : c.properties)
            EXPECT_EQ (value, widget.getProperty (*name)) << name->toString();
    }

    // A new hyperlink has no address property at all, which is not the same as having an empty
    // one.
    EXPECT_FALSE (add (Ids::uiHyperlink).getObjectTree().hasProperty (Ids::uiHyperlinkUrl));
}

TEST_F (ComponentStaticWidgets, TheStaticWidgetsShowNoValueAndSendNothing)
{
    for (const auto* type : { &Ids::uiImage, &Ids::uiArrow })
    {
        auto& widget = add (*type);
        // Even a value set with sending on is ignored: image and arrow keep answering 1 as value,
        // maximum and MIDI value.
        widget.setComponentValue (42.0, true);
        EXPECT_EQ (1.0, widget.getComponentValue());
        EXPECT_EQ (1.0, widget.getComponentMaxValue());
        EXPECT_EQ (1, widget.getComponentMidiValue());
    }

    auto& bar = dynamic_cast<VorelProgressBar&> (add (Ids::uiProgressBar));
    // A value outside 0 to 1 is how the framework's bar shows that the progress is not known. The
    // bar starts that way, and NaN leads back to it.
    EXPECT_EQ (-1.0, bar.getComponentValue());
    bar.setComponentValue (0.5, true);
    EXPECT_EQ (0.5, bar.getComponentValue());
    EXPECT_EQ (0, bar.getComponentMidiValue());
    bar.setComponentValue (1.0, true);
    EXPECT_EQ (100, bar.getComponentMidiValue());
    bar.setComponentValue (std::numeric_limits<double>::quiet_NaN(), true);
    EXPECT_EQ (-1.0, bar.getComponentValue());

    // Runs the loop first, so that a message sent late would also be in the capture.
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentStaticWidgets, AnImageWithoutItsResourceShowsTheNoticeUntilTheResourceArrives)
{
    auto& image = makeUnlabelled<VorelImage> (Ids::uiImage);
    // Names a resource that the panel does not have yet. The property keeps the name, so the image
    // can appear later without being set again.
    image.setProperty (Ids::uiImageResource, "picture", false);
    EXPECT_FALSE (image.getImage().isValid());

    const auto notice = snapshot (image);
    EXPECT_GT (countNear (notice, { 0, 0, 128, 128 }, juce::Colour (0xffff0000)), 50);

    juce::Image green (juce::Image::ARGB, 4, 4, true);
    green.clear (green.getBounds(), juce::Colour (0xff00ff00));
    addResource ("picture", green);
    // The resource is added before the editor is told: the widget looks it up by name when the
    // notice comes, and would find nothing the other way round.
    editor.resourcesChanged ({ panel.getResourceManager().getResource ("picture") });

    ASSERT_TRUE (image.getImage().isValid());
    const auto shown = snapshot (image);
    // The 4 by 4 picture is stretched over the whole widget, so all 128 * 128 pixels must be green
    // and none may be left from the red notice.
    EXPECT_EQ (128 * 128, countNear (shown, { 0, 0, 128, 128 }, juce::Colour (0xff00ff00), 4));
}

namespace
{
    enum class Points { up, down, left, right, nowhere };

    struct ArrowCase
    {
        int orientation;
        int rotation;
        Points expected;
    };

    // Where the head of an arrow drawn in the image is: the half (of the axis the dark pixels
    // stretch along) with more of them, as the head is wider than the shaft.
    Points pointingOf (const juce::Image& image)
    {
        // Goes by alpha alone, so the arrow's colour does not matter, but the background has to be
        // clear: an opaque one would make the box the whole image.
        juce::Rectangle<int> box;
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                {
                    box = count++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });
                }

        if (count == 0)
            return Points::nowhere;

        // The arrow is longer than it is wide, so the longer side of the box is the axis it lies
        // along. A square box counts as horizontal.
        const bool vertical = box.getHeight() > box.getWidth();
        // first counts the dark pixels in the top or left half of the box, second those in the
        // other half. A head at the top puts more of them into first, which gives up; a tie falls
        // to down or right.
        int first = 0, second = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                    ((vertical ? y < box.getCentreY() : x < box.getCentreX()) ? first : second)++;

        if (vertical)
            return first > second ? Points::up : Points::down;

        return first > second ? Points::left : Points::right;
    }
}

TEST_F (ComponentStaticWidgets, AnArrowPointsByItsOrientationTurnedByItsRotation)
{
    // Orientations 0 to 3 are up, down, left and right, and the rotation turns them clockwise: up
    // by 90 is right, right by 90 is down. An orientation outside 0 to 3 draws nothing, whichever
    // side it is on.
    const ArrowCase cases[] =
    {
        { 0, 0, Points::up }, { 1, 0, Points::down }, { 2, 0, Points::left }, { 3, 0, Points::right },
        { 0, 90, Points::right }, { 0, 180, Points::down }, { 0, 270, Points::left }, { 3, 90, Points::down },
        { 4, 0, Points::nowhere }, { -1, 0, Points::nowhere },
    };

    for (const auto& c : cases)
    {
        auto& arrow = makeUnlabelled<VorelArrow> (Ids::uiArrow);
        // Square, so an arrow turned by 90 degrees has as much room along its axis as one that is
        // not turned.
        arrow.setSize (96, 96);
        arrow.setProperty (Ids::uiArrowOrientation, c.orientation, false);
        arrow.setProperty (Ids::uiArrowRotation, c.rotation, false);
        // Compared as ints so that a failure prints readable numbers: up is 0, down 1, left 2,
        // right 3 and nowhere 4.
        EXPECT_EQ ((int) c.expected, (int) pointingOf (snapshot (arrow))) << c.orientation << " " << c.rotation;
    }
}

TEST_F (ComponentStaticWidgets, TheDefaultArrowRunsFromBottomToTopWithItsHeadAtTheTop)
{
    auto& arrow = makeUnlabelled<VorelArrow> (Ids::uiArrow);
    // In the default 32 by 96 the path keeps 1 pixel clear at the top and bottom. The head of
    // width 8 sits around the centre at 16, so it runs from 12 to 20.
    const auto bounds = arrow.getArrowPath().getBounds();
    EXPECT_FLOAT_EQ (1.0f, bounds.getY());
    EXPECT_FLOAT_EQ (95.0f, bounds.getBottom());
    EXPECT_FLOAT_EQ (12.0f, bounds.getX());
    EXPECT_FLOAT_EQ (8.0f, bounds.getWidth());

    // An outline, not a fill: the middle of the head is clear, its edges are drawn.
    const auto image = snapshot (arrow);
    // The head is 16 high and starts at y 1. At row 12 it reaches 4 * 11 / 16 = 2.75 to each side
    // of the centre, enough for the thin outline to leave the middle pixel clear.
    EXPECT_EQ (0, image.getPixelAt (16, 12).getAlpha());
    EXPECT_GT (countNear (image, { 0, 0, 32, 17 }, juce::Colours::black), 10);
}

TEST_F (ComponentStaticWidgets, AProgressBarFillsToItsValueAndShowsTextInsteadOfThePercentage)
{
    auto& bar = makeUnlabelled<VorelProgressBar> (Ids::uiProgressBar);
    bar.setProperty (Ids::uiProgressBarForegroundColour, "0xffff0000", false);
    bar.setProperty (Ids::uiProgressBarBackgroundColour, "0xff00ff00", false);
    // A percentage drawn in the middle would cover pixels in the two areas that are counted below.
    bar.setProperty (Ids::uiProgressBarDisplayPercent, false, false);
    bar.setComponentValue (0.5, false);

    // The framework bar moves towards a new value on its own timer.
    const auto red = juce::Colour (0xffff0000), green = juce::Colour (0xff00ff00);
    // At 0.5 the edge of the filled part is at x 64 of 128. One area ends before it (40 to 59) and
    // one starts after it (70 to 89), and each needs more than 100 of its 160 pixels. The test
    // polls because the bar gets there in steps.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&]
    {
        const auto image = snapshot (bar);
        return countNear (image, { 40, 12, 20, 8 }, red) > 100 && countNear (image, { 70, 12, 20, 8 }, green) > 100;
    }, 5000));

    // A text takes the place of the percentage; setting it must not switch the percentage property
    // on.
    bar.setComponentText ("Loading");
    EXPECT_EQ (juce::String ("Loading"), bar.getComponentText());
    EXPECT_FALSE ((bool) bar.getProperty (Ids::uiProgressBarDisplayPercent));
    bar.setProperty (Ids::uiProgressBarDisplayPercent, true, false);
    EXPECT_TRUE ((bool) bar.getProperty (Ids::uiProgressBarDisplayPercent));
}

namespace
{
    struct ClickCase
    {
        // texts and sent go together by index and must have the same length: the test loops over
        // texts and reads sent at the same place.
        const char* content;
        std::vector<const char*> texts;     // after each click
        std::vector<const char*> sent;      // what each click sends
    };
}

TEST_F (ComponentStaticWidgets, AHyperlinkClickStepsThroughItsEntriesAndAlwaysSends)
{
    // A new link stands on its first entry, so the first click shows the second one, and the last
    // wraps round to the first. An entry "b=20" shows b and sends 20, hex 14; without a number the
    // index is sent, so True sends 01.
    const ClickCase cases[] =
    {
        { "False\nTrue", { "True", "False", "True" }, { "b0 07 01", "b0 07 00", "b0 07 01" } },
        { "a=10\nb=20\nc=30", { "b", "c", "a", "b" }, { "b0 07 14", "b0 07 1e", "b0 07 0a", "b0 07 14" } },
        // Every click lands on the value the modulator holds: it still sends.
        { "only=5", { "only", "only" }, { "b0 07 05", "b0 07 05" } },
    };

    for (const auto& c : cases)
    {
        auto& link = make<VorelHyperlink> (Ids::uiHyperlink);
        link.setProperty (Ids::uiButtonContent, c.content, false);
        VorelTest::runMessageLoopUntilIdle (100);
        // Drops what setting the entries may have sent, after the loop has delivered it, so each
        // later take() holds the message of one click.
        capture.take();

        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            // triggerClick posts the click to the message loop and returns, so nothing has changed
            // until the loop has run.
            link.getOwnedButton().triggerClick();
            VorelTest::runMessageLoopUntilIdle (100);
            EXPECT_EQ (juce::String (c.texts[i]), link.getComponentText()) << c.content << " click " << i;
            EXPECT_EQ (juce::StringArray (c.sent[i]), capture.take()) << c.content << " click " << i;
        }
    }
}

// With no entries there is nothing to wrap at: the value goes on counting 1, 2, 3, while the text
// stays empty and the MIDI value 0.
TEST_F (ComponentStaticWidgets, AHyperlinkWithoutEntriesCountsUpAndShowsNoText)
{
    auto& link = make<VorelHyperlink> (Ids::uiHyperlink);
    link.setProperty (Ids::uiButtonContent, "", false);

    for (int expected : { 1, 2, 3 })
    {
        link.getOwnedButton().triggerClick();
        VorelTest::runMessageLoopUntilIdle (100);
        EXPECT_EQ ((double) expected, link.getComponentValue());
        EXPECT_TRUE (link.getComponentText().isEmpty());
        EXPECT_EQ (0, link.getComponentMidiValue());
    }
}

TEST_F (ComponentStaticWidgets, AHyperlinkTextSelectsItsEntryOrNone)
{
    auto& link = make<VorelHyperlink> (Ids::uiHyperlink);
    link.setProperty (Ids::uiButtonContent, "a=10\nb=20", false);

    link.setComponentText ("b");
    // The component value is the index of the entry, here 1 for the second; the MIDI value is the
    // number behind its = sign.
    EXPECT_EQ (1.0, link.getComponentValue());
    EXPECT_EQ (20, link.getComponentMidiValue());
    link.setComponentText ("nothing");
    // A text that matches no entry selects none, shown as -1, instead of leaving the old entry in
    // place.
    EXPECT_EQ (-1.0, link.getComponentValue());
    EXPECT_TRUE (link.getComponentText().isEmpty());
    // Choosing an entry by its text is not a click: even after the loop has run, nothing has been
    // sent.
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_TRUE (capture.take().isEmpty());
}

// The address comes from a panel: whatever it holds reaches xdg-open as one argument, never a
// shell, and only web and mail addresses are opened.
TEST_F (ComponentStaticWidgets, AHyperlinkOpensItsAddressThroughTheLauncherOnly)
{
    // Has to be in place before the first click, or the click would go to the real launcher.
    auto& launcher = VorelTest::installRecordingLauncher();
    auto& link = make<VorelHyperlink> (Ids::uiHyperlink);
    const juce::String hostile = "https://example.com/\"q\"'s'`touch x`$(rm -rf ~)?a=$(id)&b=|c;d";

    link.setProperty (Ids::uiHyperlinkUrl, hostile, false);
    // The tooltip shows the address exactly as it was set, so the user can see where a click
    // leads.
    EXPECT_EQ (hostile, link.getOwnedButton().getTooltip());
    link.getOwnedButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle (100);
    // Fatal, because the next line reads the first entry. That entry must be two strings, the
    // program and the whole address: quotes, spaces, $( ) and ; all have a meaning in a shell and
    // must arrive unchanged.
    ASSERT_EQ (1u, launcher.started.size());
    EXPECT_EQ (juce::StringArray ("xdg-open", hostile), launcher.started[0]);

    // Refused addresses still step and send.
    for (const char* refused : { "file:///etc/passwd", "javascript:alert(1)" })
    {
        link.setProperty (Ids::uiHyperlinkUrl, refused, false);
        capture.take();
        link.getOwnedButton().triggerClick();
        VorelTest::runMessageLoopUntilIdle (100);
        // Exactly one message per click: the address decides what is opened and has no say in the
        // stepping.
        EXPECT_EQ (1, capture.take().size()) << refused;
    }

    // Checked after both refused addresses: the one start is still that of the first click.
    EXPECT_EQ (1u, launcher.started.size());
}

TEST_F (ComponentStaticWidgets, AHyperlinkThatOpensNoAddressIgnoresItsAddressUntilItDoesAgain)
{
    auto& launcher = VorelTest::installRecordingLauncher();
    auto& link = make<VorelHyperlink> (Ids::uiHyperlink);

    // Switched off before the address is set, so this order also shows that the address does not
    // switch opening on again. The click still sends, but starts nothing and shows no tooltip.
    link.setProperty (Ids::uiHyperlinkOpensUrl, false, false);
    link.setProperty (Ids::uiHyperlinkUrl, "https://example.com/first", false);
    link.getOwnedButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_TRUE (launcher.started.empty());
    EXPECT_EQ (1, capture.take().size());
    EXPECT_TRUE (link.getOwnedButton().getTooltip().isEmpty());

    // The address is not set again here. It was kept while opening was off, so the next click must
    // start it.
    link.setProperty (Ids::uiHyperlinkOpensUrl, true, false);
    link.getOwnedButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle (100);
    ASSERT_EQ (1u, launcher.started.size());
    // Index 0 is the program, index 1 the address.
    EXPECT_EQ (juce::String ("https://example.com/first"), launcher.started[0][1]);
}

TEST_F (ComponentStaticWidgets, AHyperlinkDrawsItsEntryInItsColour)
{
    auto& link = makeUnlabelled<VorelHyperlink> (Ids::uiHyperlink);
    const auto blue = juce::Colour (0xff0000ff);
    EXPECT_EQ (juce::String ("False"), link.getComponentText());
    EXPECT_GT (countNear (snapshot (link), link.getLocalBounds(), blue), 40);

    link.setProperty (Ids::uiHyperlinkColour, "0xffff0000", false);
    const auto red = snapshot (link);
    EXPECT_GT (countNear (red, link.getLocalBounds(), juce::Colour (0xffff0000)), 40);
    // A second entry or an old picture left under the new text would leave blue pixels. The
    // tolerance is smaller here, so that smoothed red edges are not taken for blue.
    EXPECT_EQ (0, countNear (red, link.getLocalBounds(), blue, 30));
}

// A resize the user makes must reach the saved rectangle and move the name label, whatever the
// widget: a widget that lays out only its own control would save its old size.
TEST_F (ComponentStaticWidgets, AResizeIsSavedAndLaysOutTheLabelForEachNewType)
{
    for (const auto* type : { &Ids::uiImage, &Ids::uiArrow, &Ids::uiProgressBar, &Ids::uiHyperlink, &Ids::uiListBox,
                              &Ids::uiFileListBox })
    {
        // Placed away from the origin, so the saved text "x y width height" shows whether the
        // position survives the resize: 16 and 24 stay, 150 and 70 are new.
        auto& widget = add (*type, 16, 24);
        widget.setSize (150, 70);
        EXPECT_EQ (juce::var ("16 24 150 70"), widget.getProperty (Ids::componentRectangle)) << type->toString();
        // The name label spans the widget's new width, which shows that the common layout ran and
        // not just the widget's own.
        EXPECT_EQ (150, widget.getNameLabel().getWidth()) << type->toString();
    }
}
