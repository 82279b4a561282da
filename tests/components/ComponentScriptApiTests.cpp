/*
 * Runs Lua snippets against a live panel and compares what they leave behind, as text, with the
 * expected string. Most tests are tables of rows handed to runRows, which runs a row's code, lets
 * the message loop settle and then evaluates its expression through text(). Globals set by one row
 * stay in the panel's Lua state, so the order of rows within a table matters. Where text is not
 * enough, a test goes on to check the C++ side: bounds, parents, child counts, or a SafePointer
 * that turns null when its component is deleted.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelCustomComponent.h"
#include "components/VorelPanelCanvasLayer.h"

// The script face of components, layers, the canvas and the editor, and of the framework's component
// base and mouse input, driven from Lua over one small panel: a slider "Cutoff", a custom component
// "Display" and three layers named A, B and C.
namespace
{
    // A row comes in two kinds. With an expression, the code must succeed and the expression's
    // text must match exactly; without one, the code must raise an error that contains the
    // expected part. The code may be empty when a row only reads what earlier rows left.
    struct Row
    {
        const char* code;       // run first; the message loop then runs until idle
        const char* expression; // read afterwards as text; empty: code must fail
        const char* expected;   // the text of the expression, or a part of the error
    };

    // The members slider and custom are initialised after the PanelCanvas base, whose add() they
    // call, and before the constructor's body, which names them.
    struct ComponentScriptApi : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        ComponentScriptApi()
        {
            editor.setSize (640, 480);
            // The canvas already has one layer, which is only renamed; the two added after it give
            // the order A, B, C at indices 0, 1 and 2 that the layer test starts from.
            canvas.getLayerFromArray (0)->setProperty (Ids::uiPanelCanvasLayerName, "A", false);
            canvas.addLayer ({})->setProperty (Ids::uiPanelCanvasLayerName, "B", false);
            canvas.addLayer ({})->setProperty (Ids::uiPanelCanvasLayerName, "C", false);
            // The name belongs to the modulator that owns the component, and panel:getComponent
            // finds the component by it.
            slider.getOwner().setProperty (Ids::name, "Cutoff", false);
            custom.getOwner().setProperty (Ids::name, "Display", false);
            VorelTest::runMessageLoopUntilIdle();
        }

        VorelLuaManager& lua()      { return *panel.getLuaManager(); }

        // A failure is reported here together with Lua's error but does not end the test; the
        // result lets the caller skip what depends on the code.
        bool run (const juce::String& code)
        {
            const bool ok = lua().runCode (code, "test");
            EXPECT_TRUE (ok) << code << "\n  gave: " << lua().getLastError();
            return ok;
        }

        // Lua's tostring turns nil, booleans and numbers into a string before the cast to
        // std::string. Lua's .. joins only strings and numbers, so rows that join a boolean or nil
        // need a tostring of their own.
        std::string text (const juce::String& expression)
        {
            // Returning here keeps a value left in the global result by an earlier call from being
            // taken for this one.
            if (! run ("result = tostring(" + expression + ")"))
                return "<failed>";

            return luabind::object_cast<std::string> (luabind::globals (lua().getLuaState())["result"]);
        }

        void runRows (const Row* rows, size_t count)
        {
            for (size_t i = 0; i < count; ++i)
            {
                const auto& row = rows[i];

                if (juce::String (row.expression).isEmpty())
                {
                    // Calls runCode directly, since run() would report the expected error as a
                    // failure.
                    EXPECT_FALSE (lua().runCode (row.code, "test")) << row.code;
                    const auto error = lua().getLastError();
                    EXPECT_TRUE (error.contains (row.expected)) << row.code << "\n  gave: " << error;
                    continue;
                }

                // Only this row is given up; the ones after it still run, and may then fail as
                // well if they use its globals.
                if (! run (row.code))
                    continue;

                // Work the code has posted must be done before the expression is read.
                VorelTest::runMessageLoopUntilIdle();
                EXPECT_EQ (std::string (row.expected), text (row.expression)) << row.code << "  /  " << row.expression;
            }
        }

        VorelComponent& slider = add (Ids::uiSlider, 10, 10);
        // The cast to a reference throws if the panel made some other type, so a wrong component
        // stops the fixture instead of being used.
        VorelCustomComponent& custom = dynamic_cast<VorelCustomComponent&> (add (Ids::uiCustomComponent, 100, 10));
    };
}

// The rows build on each other: c is moved and sized step by step, then p and k become parent and
// child. Adding p to k is refused like adding p to itself, because p already holds k. After
// deleteAllChildren the parent is empty, yet k still answers with its ID, as the script holds it.
TEST_F (ComponentScriptApi, ScriptBuiltComponentsAndTheClassScope)
{
    // The flag -2147483648 is bit 31 read as a signed 32-bit number, and 520 is 512 + 8. Bounds of
    // 1, 2, 30, 40 give a right edge of 1 + 30 = 31 and a bottom of 2 + 40 = 42. The alpha is
    // rounded to whole percent because the framework keeps it in 8 bits, where 0.5 has no exact
    // value.
    const Row rows[] = {
        { "", "ComponentPeer.windowIsSemiTransparent", "-2147483648" },
        { "", "ComponentPeer.windowRepaintedExplictly + ComponentPeer.windowHasTitleBar", "520" },
        { "c = Component()", "c:getComponentID() == '' and c:isVisible()", "false" },
        { "c = Component('box'); c:setComponentID('id1')", "c:getComponentID()", "id1" },
        { "c:setBounds(1, 2, 30, 40)", "c:getX() .. ',' .. c:getY() .. ',' .. c:getWidth() .. ',' .. c:getHeight() .. ',' .. c:getRight() .. ',' .. c:getBottom()", "1,2,30,40,31,42" },
        { "c:setTopLeftPosition(5, 6); c:setSize(7, 8)", "c:getX() .. ',' .. c:getY() .. ',' .. c:getWidth() .. ',' .. c:getHeight()", "5,6,7,8" },
        { "c:setTopLeftPosition('x')", "", "No matching overload found, candidates:" },
        { "c:setAlpha(0.5); c:setEnabled(false)", "math.floor(c:getAlpha() * 100 + 0.5) .. tostring(c:isEnabled())", "50false" },
        { "p = Component('p'); k = Component('k'); k:setComponentID('kid'); p:addAndMakeVisible(k, -1)",
          "p:getNumChildComponents() .. tostring(k:isVisible()) .. tostring(p:isParentOf(k)) .. p:getChildComponent(0):getComponentID() .. p:findChildWithID('kid'):getComponentID()",
          "1truetruekidkid" },
        { "p:addAndMakeVisible(p, -1)", "", "cannot be added to itself" },
        { "k:addChildComponent(p, -1)", "", "cannot be added to itself" },
        { "p:addChildComponent(nil, -1)", "p:getNumChildComponents() .. tostring(p:getChildComponent(5))", "1nil" },
        { "", "k:getParentComponent():getNumChildComponents() .. p:getIndexOfChildComponent(k)", "10" },
        { "p:removeChildComponent(0)", "p:getNumChildComponents() .. tostring(k:getParentComponent())", "0nil" },
        { "p:addChildAndSetID(k, 'again'); p:deleteAllChildren()", "p:getNumChildComponents() .. k:getComponentID()", "0again" },
        // A class without constructors cannot be called, though its name exists.
        { "x = LComponent()", "", "attempt to call" },
        { "x = ComponentPeer()", "", "attempt to call" },
        { "", "LComponent ~= nil and ComponentPeer ~= nil", "true" },
        { "", "Component.getNumCurrentlyModalComponents() .. tostring(Component.isMouseButtonDownAnywhere())", "0false" },
        { "x = Component.setSize", "", "no static 'setSize' in class 'Component'" },
        { "g = GroupComponent('frame', 'Envelope'); g:setText('Filter')", "g:getText()", "Filter" },
        { "panel:getComponent('Cutoff'):addToDesktop(8)", "", "No matching overload" },
        { "", "DropShadow() ~= nil and DropShadower(DropShadow()) ~= nil", "true" },
    };

    runRows (rows, std::size (rows));
}

// The first row's numbers hold where the command key is Ctrl; the framework defines them
// differently on macOS.
TEST_F (ComponentScriptApi, ModifierKeysAndCursors)
{
    // Shift is 1, Ctrl 2 and Alt 4, so 5 means Shift and Alt, and the mouse buttons add up to 16 +
    // 32 + 64 = 112. One shared bit is enough for testFlags: 1 passes against 3 but not against 4.
    // The text 10 is the raw flags 1 followed by 0 mouse buttons. Cursor numbers outside the known
    // types, such as 99 and -1, are refused as a missing overload.
    const Row rows[] = {
        { "", "ModifierKeys.commandModifier .. ',' .. ModifierKeys.popupMenuClickModifier .. ',' .. ModifierKeys.allKeyboardModifiers", "2,32,7" },
        { "", "ModifierKeys['allMouseButtonModifiers ']", "112" },
        // The class table raises on every other name, this one without its trailing blank too.
        { "x = ModifierKeys.allMouseButtonModifiers", "", "no static 'allMouseButtonModifiers' in class 'ModifierKeys'" },
        { "k = ModifierKeys(5)", "tostring(k:isShiftDown()) .. tostring(k:isAltDown()) .. tostring(k:isCtrlDown())", "truetruefalse" },
        { "k = ModifierKeys(1)", "tostring(k:testFlags(3)) .. tostring(k:testFlags(4))", "truefalse" },
        { "k2 = ModifierKeys(k)", "k2:getRawFlags() .. k2:getNumMouseButtonsDown()", "10" },
        { "", "ModifierKeys.getCurrentModifiersRealtime():getRawFlags() >= 0", "true" },
        { "x = MouseEvent()", "", "attempt to call" },
        { "", "MouseCursor.ParentCursor .. MouseCursor.NoCursor .. MouseCursor.NormalCursor .. MouseCursor.WaitCursor", "0123" },
        { "c = Component(); c:setMouseCursor(MouseCursor(MouseCursor.WaitCursor)); c:setMouseCursor(MouseCursor(MouseCursor()))", "c:getMouseCursor() ~= nil", "true" },
        { "m = MouseCursor(99)", "", "No matching overload" },
        { "m = MouseCursor(-1)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// One slider is reached through its modulator's name, then resized with numbers and with a
// Rectangle. A name that no component has gives nil, not an error.
TEST_F (ComponentScriptApi, PanelComponentsFoundByNameAreResizedAndReachTheirBaseMembers)
{
    const Row rows[] = {
        { "c = panel:getComponent('Cutoff'); c:setSize(120, 48)", "c:getWidth() .. 'x' .. c:getHeight()", "120x48" },
        { "c:setBounds(20, 30, 100, 40)", "c:getX() .. ',' .. c:getY() .. ',' .. c:getLuaBounds():getWidth()", "20,30,100" },
        { "", "c:getNumChildComponents() > 0 and c:getParentComponent() ~= nil", "true" },
        { "", "c:getOwner():getName() .. ',' .. tostring(c:isShowing())", "Cutoff,false" },
        { "", "panel:getComponent('Nothing')", "nil" },
        { "c:setBounds('a')", "", "No matching overload found, candidates:" },
        { "c:setBounds(Rectangle(5, 6, 70, 30))", "c:getBounds():toString() .. ' ' .. c:getRect():getWidth()", "5 6 70 30 70" },
        { "c:setTransform(AffineTransform.translation(3, 4))", "c:getTransform():getTranslationX() .. tostring(c:isTransformed())", "3true" },
        { "c:setTransform(AffineTransform())", "c:getTransform():isIdentity()", "true" },
        { "s = Component(); s:setBounds(Rectangle(1, 2, 8, 9))", "s:getLocalBounds():toString() .. ',' .. s:getBoundsInParent():getX()", "0 0 8 9,1" },
        { "", "s:createComponentSnapshot(s:getLocalBounds(), true, 1.0):getWidth()", "8" },
    };

    runRows (rows, std::size (rows));
    // The Rectangle row is the last to set the slider's bounds; a transform does not alter
    // getBounds, so the translation after it leaves no trace here.
    EXPECT_EQ (juce::Rectangle<int> (5, 6, 70, 30), slider.getBounds());
}

// Moving up takes a layer one index nearer to 0: C goes from 2 to 1, giving ACB, and moving A down
// then gives CAB. At either end the move does nothing. An unknown index gives an empty name or
// nil, and an unknown name gives nil.
TEST_F (ComponentScriptApi, LayersReorderedByScript)
{
    const Row rows[] = {
        { "cv = panel:getCanvas()", "cv:getNumLayers() .. cv:getLayerName(0) .. cv:getLayerName(1) .. cv:getLayerName(2)", "3ABC" },
        { "cv:getLayerByName('C'):moveUp()", "cv:getLayerName(0) .. cv:getLayerName(1) .. cv:getLayerName(2)", "ACB" },
        { "cv:getLayerByName('A'):moveDown()", "cv:getLayerName(0) .. cv:getLayerName(1) .. cv:getLayerName(2)", "CAB" },
        { "cv:getLayerFromArray(0):moveUp(); cv:getLayerFromArray(2):moveDown()", "cv:getLayerName(0) .. cv:getLayerName(1) .. cv:getLayerName(2)", "CAB" },
        { "", "cv:getLayerName(7) == '' and cv:getLayerByName('D') == nil and cv:getLayerFromArray(3) == nil", "true" },
        { "", "cv:getLayerByName('B'):getWidth() == cv:getWidth() and cv:getLayerByName('B'):getPropertyString('uiPanelCanvasLayerName')", "B" },
    };

    runRows (rows, std::size (rows));
    EXPECT_EQ (juce::String ("B"), canvas.getLayerFromArray (2)->getProperty (Ids::uiPanelCanvasLayerName).toString());
    // The child order has to follow the layer order, since the framework paints later children
    // over earlier ones: C, now first, lies behind B.
    EXPECT_LT (canvas.getIndexOfChildComponent (canvas.getLayerByName ("C")),
               canvas.getIndexOfChildComponent (canvas.getLayerByName ("B")));
}

TEST_F (ComponentScriptApi, TheEditorsMembers)
{
    // Sets the state that the edit mode row reads back as the text 0; the size in the first row
    // comes from the fixture's constructor.
    setEditMode (false);

    const Row rows[] = {
        { "ed = panel:getPanelEditor()", "ed:getWidth() .. 'x' .. ed:getHeight()", "640x480" },
        { "", "ed:getCanvas():getNumLayers() .. ed:getCanvas():getLayerName(1)", "3B" },
        { "", "ed:getPropertyString('uiPanelEditMode')", "0" },
        { "ed:getWidth(1)", "", "No matching overload" },
    };

    runRows (rows, std::size (rows));
}

// Scripts may empty a parent, but what the panel owns has to stay alive and in place.
TEST_F (ComponentScriptApi, DeletingChildrenNeverDeletesWhatThePanelOwns)
{
    juce::Component::SafePointer<juce::Component> sliderAlive (&slider);
    auto* layer = slider.getParentComponent();
    // Counted before the script adds its own child, so equal counts afterwards mean that this
    // child went and the panel's stayed.
    const int sliderChildren = slider.getNumChildComponents();
    const int layerChildren = layer->getNumChildComponents();

    // The deletion is tried at three levels: inside the slider, in its parent, which also holds
    // the scripted child, and on the canvas with its layers. Only the scripted child loses its
    // parent.
    const Row rows[] = {
        { "s = Component('scripted'); c = panel:getComponent('Cutoff'); c:getParentComponent():addChildAndSetID(s, 'scripted'); "
          "c:deleteAllChildren(); c:getParentComponent():deleteAllChildren(); panel:getCanvas():deleteAllChildren()",
          "tostring(s:getParentComponent())", "nil" },
        { "", "panel:getComponent('Cutoff'):getOwner():getName()", "Cutoff" },
    };

    runRows (rows, std::size (rows));
    // Must stop the test on failure, as the lines below use slider, which would then refer to a
    // deleted object.
    ASSERT_NE (nullptr, sliderAlive.getComponent());
    EXPECT_EQ (&slider, slider.getOwner().getComponent());
    EXPECT_EQ (layer, slider.getParentComponent());
    EXPECT_EQ (sliderChildren, slider.getNumChildComponents());
    EXPECT_EQ (layerChildren, layer->getNumChildComponents());
    EXPECT_EQ (3, canvas.getNumLayers());
}

// Both the modal manager and the script could delete the component; this follows which of them
// does so, and when.
TEST_F (ComponentScriptApi, AModalComponentThatDeletesOnDismissalIsDeletedOnce)
{
    // The last argument asks for deletion on dismissal. Entering twice must still leave a single
    // modal entry, which the count below checks.
    ASSERT_TRUE (run ("m = Component('modal'); m:setSize(10, 10); m:enterModalState(false, nil, true); m:enterModalState(false, nil, true)"));
    ASSERT_EQ (1, juce::Component::getNumCurrentlyModalComponents());
    juce::Component::SafePointer<juce::Component> modal (juce::Component::getCurrentlyModalComponent (0));
    ASSERT_NE (nullptr, modal.getComponent());

    // The framework handles a dismissal later, from the message loop, so the loop has to run
    // before the component's survival means anything.
    ASSERT_TRUE (run ("m:exitModalState(1)"));
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_NE (nullptr, modal.getComponent());
    // Dismissal has hidden the component, but the script's m still refers to a usable object with
    // its width of 10.
    EXPECT_EQ ("false10", text ("tostring(m:isVisible()) .. m:getWidth()"));

    // Dropping the last script reference lets the collector delete the component at once; no
    // message loop runs in between.
    ASSERT_TRUE (run ("m = nil; collectgarbage(); collectgarbage()"));
    EXPECT_EQ (nullptr, modal.getComponent());

    // The panel's own component outlives its dismissal too.
    juce::Component::SafePointer<juce::Component> sliderAlive (&slider);
    ASSERT_TRUE (run ("c = panel:getComponent('Cutoff'); c:enterModalState(false, nil, true); c:exitModalState(0)"));
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_NE (nullptr, sliderAlive.getComponent());
    EXPECT_EQ (&slider, slider.getOwner().getComponent());
    EXPECT_EQ (0, juce::Component::getNumCurrentlyModalComponents());
}

// Each animator knows only its own animations: b does not report what a is moving, and gives the
// component's current position as its destination.
TEST_F (ComponentScriptApi, TheAnimatorMovesOnlyWhatItAnimates)
{
    // Durations of 5000 ms keep an animation running while the next rows read it. Cancelling with
    // true jumps to the destination, hence 40,50,30. Fading in a component that is already fully
    // visible starts nothing, a fade-out of 0 ms hides it at once, and a fade-in shows it from the
    // start. A nil component is accepted and ignored.
    const Row rows[] = {
        { "a = VorelLuaComponentAnimator(); c = panel:getComponent('Cutoff')", "a:getComponentDestination(nil)", "nil" },
        { "", "tostring(a:isAnimating(c)) .. tostring(a:isAnimating(nil))", "falsefalse" },
        { "a:animateComponent(c, c:getLuaBounds():withPosition(40, 50):withWidth(30), 1.0, 5000, false, 1.0, -3.0)", "a:isAnimating(c)", "true" },
        { "b = VorelLuaComponentAnimator()", "b:isAnimating(c)", "false" },
        { "d = a:getComponentDestination(c)", "d:getX() .. ',' .. d:getY() .. ',' .. d:getWidth() .. ' ' .. tostring(b:getComponentDestination(c):getX() == c:getX())", "40,50,30 true" },
        { "a:cancelAllAnimations(true)", "tostring(a:isAnimating(c)) .. c:getX() .. ',' .. c:getY() .. ',' .. c:getWidth()", "false40,50,30" },
        { "a:fadeIn(c, 100)", "a:isAnimating(c)", "false" },
        { "a:fadeOut(nil, 100); a:fadeIn(nil, 100); a:cancelAnimation(nil, true); a:animateComponent(nil, c:getLuaBounds(), 1.0, 10, false, 1.0, 1.0)", "a:isAnimating(c)", "false" },
        { "a:fadeOut(c, 0)", "c:isVisible()", "false" },
        { "a:fadeIn(c, 5000)", "tostring(a:isAnimating(c)) .. tostring(c:isVisible())", "truetrue" },
        { "a:cancelAnimation(c, true)", "a:isAnimating(c)", "false" },
    };

    runRows (rows, std::size (rows));
}

// The Lua handlers write what they receive into globals, which text() reads after the C++ mouse
// call returns.
TEST_F (ComponentScriptApi, MouseHooksReceiveUsableEvents)
{
    addMethod ("down", "function down (c, e) seen = e.x .. ',' .. e.y .. ',' .. tostring(e.mods:isLeftButtonDown()) .. ',' "
                       ".. e:getNumberOfClicks() .. ',' .. e:getMouseDownX() .. ',' .. e.eventComponent:getOwner():getName() end");
    addMethod ("wheel", "function wheel (c, e, dx, dy) wheeled = e.x .. ':' .. dx .. ':' .. dy end");
    addMethod ("drag", "function drag (c, e) dragged = e:getDistanceFromDragStartX() .. ',' .. tostring(e:mouseWasClicked()) end");

    // The property holds the method's name, so the method is added first.
    slider.setProperty (Ids::componentLuaMouseDown, "down", false);
    slider.mouseDown (CanvasTest::mouseAt (slider, { 3.0f, 4.0f }));
    EXPECT_EQ ("3,4,true,1,3,Cutoff", text ("seen"));

    custom.setProperty (Ids::uiCustomMouseDownCallback, "down", false);
    custom.setProperty (Ids::uiCustomMouseWheelMoveCallback, "wheel", false);
    custom.setProperty (Ids::uiCustomMouseDragCallback, "drag", false);
    // The same Lua function serves both components; the name it reads from eventComponent tells
    // them apart.
    custom.mouseDown (CanvasTest::mouseAt (custom, { 7.0f, 8.0f }));
    EXPECT_EQ ("7,8,true,1,7,Display", text ("seen"));

    juce::MouseWheelDetails wheel {};
    // Both deltas are exact in binary, so Lua prints them as 0.5 and -0.25 without rounding
    // digits.
    wheel.deltaX = 0.5f;
    wheel.deltaY = -0.25f;
    custom.mouseWheelMove (CanvasTest::mouseAt (custom, { 2.0f, 2.0f }), wheel);
    EXPECT_EQ ("2:0.5:-0.25", text ("wheeled"));

    // The drag starts at x 5 and is now at 20, a distance of 15; as the mouse has moved, it does
    // not count as a click.
    custom.mouseDrag (CanvasTest::mouseAt (custom, { 20.0f, 8.0f }, { 5.0f, 8.0f }, true));
    EXPECT_EQ ("15,false", text ("dragged"));

    // An event kept past its call still answers; its components read as nil once they are gone.
    auto& spare = add (Ids::uiLabel, 200, 10);
    addMethod ("keep", "function keep (c, e) kept = e end");
    spare.setProperty (Ids::componentLuaMouseDown, "keep", false);
    spare.mouseDown (CanvasTest::mouseAt (spare, { 9.0f, 1.0f }));
    EXPECT_EQ ("true", text ("kept.eventComponent ~= nil and kept.originalComponent ~= nil"));

    // Removing the modulator takes its label with it while the script still holds the event.
    panel.removeModulator (&spare.getOwner());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ ("9 nil nil", text ("kept.x .. ' ' .. tostring(kept.eventComponent) .. ' ' .. tostring(kept.originalComponent)"));
    // A screen position has to be worked out from the component, so this raises an error, whereas
    // x is a plain number kept in the event.
    EXPECT_FALSE (lua().runCode ("x = kept:getScreenX()", "test"));
    EXPECT_TRUE (lua().getLastError().contains ("no longer exists")) << lua().getLastError();
    EXPECT_FALSE (lua().runCode ("panel:getComponent('Cutoff'):mouseDown(kept)", "test"));
}
