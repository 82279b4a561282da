/*
 * Checks a component whose behaviour comes from Lua methods named in its properties: painting,
 * value and text, mouse, keys and drags. The tests add a method to the panel first, then set the
 * property that names it, and then call the component directly as JUCE would. What the script saw
 * comes back through global Lua variables read with luaNumber, or as the component's own answer. A
 * method that fails is marked invalid and gives a fallback answer from then on.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelCustomComponent.h"
#include "lua/DragAndDropSourceDetails.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"

namespace
{
    struct ComponentCustom : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        VorelCustomComponent& custom = dynamic_cast<VorelCustomComponent&> (add (Ids::uiCustomComponent));

        // Each call paints the component once itself and then reads the script's counter, so with
        // a method attached the number grows from call to call.
        int paintsCounted()
        {
            custom.createComponentSnapshot (custom.getLocalBounds());
            return (int) luaNumber ("paints");
        }
    };
}

TEST_F (ComponentCustom, NewCustomComponentDrawsNothingAndAnswersItsFixedValues)
{
    EXPECT_EQ (64, custom.getWidth());
    EXPECT_EQ (64, custom.getHeight());

    // The name label would otherwise put pixels into a picture that has to be empty.
    custom.setProperty (Ids::componentLabelVisible, false, false);
    const auto image = custom.createComponentSnapshot (custom.getLocalBounds());

    // Steps of 7 from 0 to 63 sample a grid that includes the first and last row and column.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7)
            EXPECT_EQ (0, image.getPixelAt (x, y).getAlpha()) << x << "," << y;

    EXPECT_EQ (127.0, custom.getComponentMaxValue());
    EXPECT_EQ (1, custom.getComponentMidiValue());
    EXPECT_EQ (0.0, custom.getComponentValue());
    EXPECT_EQ (juce::String(), custom.getComponentText());
    EXPECT_FALSE (custom.getObjectTree().hasProperty (Ids::uiCustomSetValue));
    EXPECT_FALSE (custom.getObjectTree().hasProperty (Ids::uiCostomGetText));

    // Events without methods go without effect.
    custom.mouseDown (CanvasTest::mouseAt (custom, { 3.0f, 3.0f }));
    // False tells JUCE that the key was not used, so it can go on to other components.
    EXPECT_FALSE (custom.keyPressed (juce::KeyPress ('a'), &custom));
}

TEST_F (ComponentCustom, PaintMethodAttachesOnlyWhenThePropertyNamesAnExistingMethod)
{
    addMethod ("paintMe", "function paintMe (c, g) paints = (paints or 0) + 1 end");

    custom.setProperty (Ids::uiCustomPaintCallback, "paintMe", false);
    EXPECT_EQ (1, paintsCounted());

    custom.setProperty (Ids::uiCustomPaintCallback, "", false);   // keeps it
    EXPECT_EQ (2, paintsCounted());

    // The entry "-- None" detaches the method, unlike the empty name above: the snapshot still
    // paints, but the counter stays at 2.
    custom.setProperty (Ids::uiCustomPaintCallback, "-- None", false);
    EXPECT_EQ (2, paintsCounted());

    // A name of a method made later attaches nothing until the property changes again.
    custom.setProperty (Ids::uiCustomPaintCallback, "paintLater", false);
    addMethod ("paintLater", "function paintLater (c, g) paints = (paints or 0) + 10 end");
    // The property already holds this name, so setting it again is no change and the method, which
    // exists by now, is still not looked up.
    custom.setProperty (Ids::uiCustomPaintCallback, "paintLater", false);
    EXPECT_EQ (2, paintsCounted());

    // Going through "-- None" makes the next assignment a real change. The method is found then
    // and adds 10 to the 2 counted so far.
    custom.setProperty (Ids::uiCustomPaintCallback, "-- None", false);
    custom.setProperty (Ids::uiCustomPaintCallback, "paintLater", false);
    EXPECT_EQ (12, paintsCounted());
}

TEST_F (ComponentCustom, ValueAndTextGoThroughTheirMethods)
{
    addMethod ("getV", "function getV (c) return 42.5 end");
    addMethod ("getT", "function getT (c) return 'hello' end");
    // The send flag is stored as 1 or 0, since the test reads the globals back as numbers.
    addMethod ("setV", "function setV (c, v, send) lastValue = v; if send then sent = 1 else sent = 0 end end");
    addMethod ("setT", "function setT (c, t) textLength = string.len (t) end");
    addMethod ("getBad", "function getBad (c) return {} end");

    custom.setProperty (Ids::uiCustomGetValue, "getV", false);
    custom.setProperty (Ids::uiCostomGetText, "getT", false);
    custom.setProperty (Ids::uiCustomSetValue, "setV", false);
    custom.setProperty (Ids::uiCustomSetText, "setT", false);

    EXPECT_EQ (42.5, custom.getComponentValue());
    EXPECT_EQ (juce::String ("hello"), custom.getComponentText());
    // The MIDI value stays at its fixed 1 and doesn't follow the 42.5 from the script.
    EXPECT_EQ (1, custom.getComponentMidiValue());

    custom.setComponentValue (7.0, true);
    EXPECT_EQ (7.0, luaNumber ("lastValue"));
    EXPECT_EQ (1.0, luaNumber ("sent"));

    // The setter stores the length of the text, 4 for "four", because a number is what can be read
    // back.
    custom.setComponentText ("four");
    EXPECT_EQ (4.0, luaNumber ("textLength"));

    // A result of the wrong kind is a script error: no value, and the method is disabled.
    custom.setProperty (Ids::uiCustomGetValue, "getBad", false);
    EXPECT_EQ (0.0, custom.getComponentValue());
    EXPECT_FALSE (custom.getAttachedMethod (Ids::uiCustomGetValue)->isValid());
}

// Both a callback of the custom component and the general hook are set for the same mouse event,
// and just the first may run.
TEST_F (ComponentCustom, MouseGoesToItsOwnCallbacksNotTheBaseHooks)
{
    addMethod ("down", "function down (c, e) downs = (downs or 0) + 1 end");
    addMethod ("baseDown", "function baseDown (c, e) baseDowns = (baseDowns or 0) + 1 end");
    addMethod ("wheel", "function wheel (c, e, dx, dy) wheelY = dy end");

    custom.setProperty (Ids::uiCustomMouseDownCallback, "down", false);
    custom.setProperty (Ids::componentLuaMouseDown, "baseDown", false);
    custom.setProperty (Ids::uiCustomMouseWheelMoveCallback, "wheel", false);

    custom.mouseDown (CanvasTest::mouseAt (custom, { 3.0f, 3.0f }));
    EXPECT_EQ (1.0, luaNumber ("downs"));
    // The global was never set by a script, and luaNumber answers -1 for that.
    EXPECT_EQ (-1.0, luaNumber ("baseDowns"));

    // The deltas are 0 across and 0.25 down the y axis. The script stores its last argument, so
    // swapped deltas would give 0 here.
    juce::MouseWheelDetails wheelDetails { 0.0f, 0.25f, false, false, false };
    custom.mouseWheelMove (CanvasTest::mouseAt (custom, { 3.0f, 3.0f }), wheelDetails);
    EXPECT_EQ (0.25, luaNumber ("wheelY"));
}

TEST_F (ComponentCustom, KeysReachTheKeyMethodWhenItWantsFocusAndAreNeverConsumed)
{
    addMethod ("key", "function key (c, k, from) keys = (keys or 0) + 1 end");
    custom.setProperty (Ids::uiCustomKeyDownCallback, "key", false);
    custom.setProperty (Ids::uiCustomWantsKeyboardFocus, true, false);

    EXPECT_TRUE (custom.getWantsKeyboardFocus());
    // The method does run, as the counter shows, yet the key is reported as not used.
    EXPECT_FALSE (custom.keyPressed (juce::KeyPress ('x'), &custom));
    EXPECT_EQ (1.0, luaNumber ("keys"));
}

TEST_F (ComponentCustom, DragsAreRefusedWithoutAnInterestMethodButFilesAndTextAreTaken)
{
    // The source component is null here, so the interest call has to manage without one.
    juce::DragAndDropTarget::SourceDetails details ("thing", nullptr, { 1, 1 });
    EXPECT_FALSE (custom.isInterestedInDragSource (details));
    EXPECT_TRUE (custom.isInterestedInFileDrag ({ "/tmp/a.syx" }));
    EXPECT_TRUE (custom.isInterestedInTextDrag ("text"));

    addMethod ("interest", "function interest (c, d) return 1 end");
    custom.setProperty (Ids::uiCustomIsInterestedInDragSourceCallback, "interest", false);
    EXPECT_TRUE (custom.isInterestedInDragSource (details));
}

// The call returns an int that also carries two states: -1 for a method that is already invalid
// and -2 for scripting turned off. As a script may return such numbers itself, the component can't
// decide by the number alone, and both levels are checked.
TEST_F (ComponentCustom, InterestCallTellsScriptingOffAndInvalidMethodsFromTheScriptsNumber)
{
    juce::DragAndDropTarget::SourceDetails details ("thing", nullptr, { 1, 1 });
    auto& methods = panel.getLuaManager()->getMethodManager();

    // "expected" is the answer of the first call, "stillValid" whether the method survives it, and
    // "interested" what the component makes of it.
    struct Case { const char* body; int expected; bool stillValid; bool interested; };
    // Fractions are cut towards zero: 3.7 gives 3, -2.9 gives -2 and 0.9 gives 0, which counts as
    // not interested. A result that is no number, or an error, gives 0 and disables the method.
    const Case cases[] = {
        { "return 3.7", 3, true, true },
        { "return -2.9", -2, true, true },     // a script's own -2 is an answer like any other not 0
        { "return 0.9", 0, true, false },
        { "return true", 0, false, false },    // no number: the method fails
        { "return 'yes'", 0, false, false },
        { "error ('no')", 0, false, false },
    };

    int n = 0;

    for (const auto& c : cases)
    {
        // A new name for each case keeps the state of one method from reaching the next.
        const auto name = "interest" + juce::String (n++);
        addMethod (name, "function " + name + " (c, d) " + c.body + " end");
        auto* method = methods.getMethodByName (name);
        ASSERT_NE (nullptr, method);

        EXPECT_EQ (c.expected, methods.callForInterest (method, &custom, DragAndDropSourceDetails (details))) << c.body;
        EXPECT_EQ (c.stillValid, method->isValid()) << c.body;

        // The first call that fails answers 0; a second one finds the method invalid and answers
        // -1.
        if (! c.stillValid)
            EXPECT_EQ (-1, methods.callForInterest (method, &custom, DragAndDropSourceDetails (details))) << c.body;

        // The calls above may have disabled the method. It is made valid again so that the
        // component's own question runs the script too, instead of meeting a method already turned
        // off.
        method->setValid (true);
        custom.setProperty (Ids::uiCustomIsInterestedInDragSourceCallback, name, false);
        EXPECT_EQ (c.interested, custom.isInterestedInDragSource (details)) << c.body;
    }

    // Scripting off: the call answers -2 without running, and the component is not interested.
    addMethod ("always", "function always (c, d) return 1 end");
    custom.setProperty (Ids::uiCustomIsInterestedInDragSourceCallback, "always", false);
    // Shows that the method works, so the refusal below can only come from the switch.
    EXPECT_TRUE (custom.isInterestedInDragSource (details));
    fixture.manager->setProperty (Ids::vorelLuaDisabled, true);
    EXPECT_EQ (-2, methods.callForInterest (methods.getMethodByName ("always"), &custom, DragAndDropSourceDetails (details)));
    // The same number -2 counts as interest when a script returns it, but not when scripting is
    // off.
    EXPECT_FALSE (custom.isInterestedInDragSource (details));
}

TEST_F (ComponentCustom, ScriptsReachTheComponentAndItsModulatorThroughTheirClasses)
{
    // The script compares the name itself and stores 1 or 0, as text can't be read back with
    // luaNumber.
    addMethod ("paintMe", "function paintMe (c, g) width = c:getWidth(); text = c:getTextForValue (2.75); "
                          "named = c:getOwner():getPropertyString ('name') == 'knob' and 1 or 0 end");
    custom.getOwner().setProperty (Ids::name, "knob", false);
    // With one decimal place 2.75 becomes "2.8".
    custom.setProperty (Ids::componentValueDecimalPlaces, 1, false);
    custom.setProperty (Ids::uiCustomPaintCallback, "paintMe", false);
    custom.setSize (80, 40);
    custom.createComponentSnapshot (custom.getLocalBounds());

    EXPECT_EQ (80.0, luaNumber ("width"));
    EXPECT_EQ (1.0, luaNumber ("named"));
    EXPECT_EQ (2.8, luaNumber ("text"));   // "2.8" reads back as a number in the script

    // Here the method gets the canvas instead of a component, and asks it for its layers.
    addMethod ("paintPanel", "function paintPanel (canvas, g) layers = canvas:getNumLayers(); "
                             "first = canvas:getLayerFromArray (0):getPropertyString ('uiPanelCanvasLayerName') == 'New layer' and 1 or 0 end");
    editor.setProperty (Ids::luaPanelPaintBackground, "paintPanel", false);
    // A small area is enough, as the background callback runs whenever the canvas paints.
    canvas.createComponentSnapshot ({ 0, 0, 10, 10 });

    // A new panel starts with a single layer, and the script reaches it at index 0.
    EXPECT_EQ (1.0, luaNumber ("layers"));
    EXPECT_EQ (1.0, luaNumber ("first"));
}
