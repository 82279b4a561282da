// The framework's controls as scripts use them: buttons and tooltips, labels, sliders, combo boxes,
// text editors and pop-up menus, the menus answered by the dialog service.
#include "lua/LuaScriptRows.h"

using VorelTest::LuaPanelFixture;
using VorelTest::ScriptRow;

namespace
{
    struct LuaControlBindings : public VorelTest::ScriptRowsTest
    {
        // A framework control handed to the script as the system hands one (a reference).
        template <typename T>
        void hand (const char* name, T& control)
        {
            // Pushing the pointer and naming it both use the state's stack, so one lock covers the
            // two steps. The script gets the control itself, not a copy, and the control is a
            // local of the test, so no script may use the name after the test body ends.
            const VorelLuaStateLock::ScopedLockType sl (f.lua().getStateLock());
            VorelLuaBinding::pushHostPointer (f.state(), &control);
            lua_setglobal (f.state(), name);
        }
    };
}

TEST_F (LuaControlBindings, ButtonsAndTooltips)
{
    // The rows share one state and build on each other: b, t and t2 are made once and keep what
    // earlier rows set, so reordering them changes the results. For example, the click gives false
    // only because the row before it switched t on. Connected edges 5 is left (1) plus top (4),
    // and state 99, beyond the known ones, leaves the button down.
    const ScriptRow rows[] = {
        { "b = TextButton('Store', 'Stores the patch')", "b:getButtonText() .. '|' .. b:getTooltip()", "Store|Stores the patch" },
        { "b:setButtonText('Save'); b:setTooltip('Saves it')", "b:getButtonText() .. '|' .. b:getTooltip()", "Save|Saves it" },
        { "t = ToggleButton()", "'[' .. t:getButtonText() .. ']' .. tostring(t:getToggleState())", "[]false" },
        { "t:setToggleState(true, 0)", "t:getToggleState()", "true" },
        { "t:setClickingTogglesState(true); t:triggerClick()", "t:getToggleState()", "false" },
        { "t2 = ToggleButton('Sync'); t2:setSize(1, 20); t2:changeWidthToFitText()", "t2:getWidth() > 1", "true" },
        { "b:setRadioGroupId(3, 0)", "b:getRadioGroupId()", "3" },
        { "b:setConnectedEdges(5)", "b:getConnectedEdgeFlags() .. tostring(b:isConnectedOnLeft()) .. tostring(b:isConnectedOnTop())", "5truetrue" },
        { "b:setState(2)", "b:isDown()", "true" },
        { "b:setState(99)", "b:isDown()", "true" },
        { "b:setState(0)", "b:isDown() or b:isOver()", "false" },
        { "b:addShortcut(KeyPress(KeyPress.returnKey))", "tostring(b:isRegisteredForShortcut(KeyPress(KeyPress.returnKey))) .. tostring(b:isRegisteredForShortcut(KeyPress(KeyPress.escapeKey)))", "truefalse" },
        { "b:clearShortcuts()", "b:isRegisteredForShortcut(KeyPress(KeyPress.returnKey))", "false" },
        { "b:setCommandToTrigger(nil, 7, false)", "b:getCommandID()", "7" },
        { "b:addListener(nil); b:removeListener(nil); b:setRepeatSpeed(100, 50, 10); b:setTriggeredOnMouseDown(true)",
          "b:getMillisecondsSinceButtonDown() >= 0", "true" },
        { "x = Button()", "", "Button cannot be made by a script" },
        { "x = ButtonState()", "", "" },
        { "x = SettableTooltipClient()", "", "" },
        { "b:addListener(TextButton('other'))", "", "No matching overload" },
    };

    run (rows, std::size (rows));
}

TEST_F (LuaControlBindings, LabelsAndTheirConstants)
{
    juce::Label label ("Title", "Init");
    juce::Slider owner;
    // Scripts cannot construct a Label or a Slider, so both are made here and handed over under
    // global names.
    hand ("l", label);
    hand ("owner", owner);

    // The key of the background colour ends in a space, so a script reaches it only with brackets,
    // and the plain name raises an error. Centred justification reads 36, which is 4 for
    // horizontal plus 32 for vertical. Attaching to nil detaches the label again, while attaching
    // it to itself is refused.
    const ScriptRow rows[] = {
        { "", "Label['backgroundColourId '] .. ',' .. Label.textColourId .. ',' .. Label.outlineColourId", "16777856,16777857,16777858" },
        { "x = Label.backgroundColourId", "", "no static 'backgroundColourId' in class 'Label'" },
        { "l:setText('Lead', 0)", "l:getText(false)", "Lead" },
        { "l:setFont(Font(20, 1))", "l:getFont():getHeight()", "20" },
        { "l:setJustificationType(Justification(Justification.centred))", "l:getJustificationType():getFlags()", "36" },
        { "l:setMinimumHorizontalScale(0.5)", "l:getMinimumHorizontalScale()", "0.5" },
        { "l:setEditable(true, false, true)",
          "tostring(l:isEditableOnSingleClick()) .. tostring(l:isEditableOnDoubleClick()) .. tostring(l:doesLossOfFocusDiscardChanges()) .. tostring(l:isEditable())",
          "truefalsetruetrue" },
        { "l:attachToComponent(owner, true)", "tostring(l:getAttachedComponent() ~= nil) .. tostring(l:isAttachedOnLeft())", "truetrue" },
        { "l:attachToComponent(nil, false)", "l:getAttachedComponent()", "nil" },
        { "l:attachToComponent(l, false)", "", "cannot be attached to itself" },
        { "l:hideEditor(true); l:addListener(nil); l:removeListener(nil)", "l:isBeingEdited()", "false" },
        { "x = Label()", "", "Label cannot be made by a script" },
    };

    run (rows, std::size (rows));
    // Reads the C++ object directly, which shows that the script changed this very label.
    EXPECT_EQ (juce::String ("Lead"), label.getText());
}

TEST_F (LuaControlBindings, SlidersAndNotifications)
{
    juce::Slider slider;
    struct Counting : public juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override   { ++changes; }
        int changes = 0;
    } listener;
    // Attached before any row runs, so a notification from the very first value change would be
    // counted too.
    slider.addListener (&listener);
    hand ("s", slider);

    // Expected texts are numbers joined without a separator: "642" is the three constants 6, 4 and
    // 2, and "440" is text box position 4 followed by width 40.
    const ScriptRow rows[] = {
        { "", "Slider.RotaryVerticalDrag .. Slider.TextBoxBelow .. Slider.velocityDrag", "642" },
        { "s:setRange(0, 127, 1); s:setValue(64, 0)", "s:getValue()", "64" },
        { "s:setValue(65, 99)", "s:getValue()", "65" },
        { "s:setSliderStyle(Slider.RotaryVerticalDrag)", "s:getSliderStyle()", "6" },
        { "s:setTextBoxStyle(Slider.TextBoxBelow, true, 40, 16)", "s:getTextBoxPosition() .. s:getTextBoxWidth()", "440" },
        { "x = Slider()", "", "Slider cannot be made by a script" },
    };

    run (rows, std::size (rows));
    // Notification 0 tells no listener; 99 is taken as the nearest type, an asynchronous one, which does.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (1, listener.changes);
    // The listener is declared after the slider and so destroyed before it. Removing it here keeps
    // the slider from holding a dangling pointer.
    slider.removeListener (&listener);
}

TEST_F (LuaControlBindings, ComboBoxesAndTextEditors)
{
    // The editor rows form one editing history, so their order matters. Inserting ' 7' at caret 4
    // makes "Lead 7", undo takes it back, one redo restores it and a second finds nothing to redo.
    // Later the limit of three digits turns '12a345' into "123": the letter is dropped and the
    // rest is cut off.
    const ScriptRow rows[] = {
        { "c = ComboBox('Bank'); c:addItem('A', 1); c:addItem('B', 2); c:setSelectedId(2, 0); c:setTooltip('Choose a bank')",
          "c:getText() .. c:getNumItems()", "B2" },
        { "e = TextEditor('Name'); e:setText('Lead', false)", "e:getText() .. e:getTotalNumChars()", "Lead4" },
        { "", "select('#', e:moveCaretToEnd())", "0" },
        { "e:setCaretPosition(0)", "tostring(e:moveCaretToEnd(true)) .. e:getHighlightedText()", "trueLead" },
        { "e:setHighlightedRegion(Range(1, 3))", "e:getHighlightedText() .. e:getHighlightedRegion():getStart() .. e:getTextInRange(Range(0, 2))", "ea1Le" },
        { "e:setCaretPosition(4); e:insertTextAtCaret(' 7')", "e:getText()", "Lead 7" },
        { "e:undo()", "e:getText()", "Lead" },
        { "", "tostring(e:redo()) .. e:getText()", "trueLead 7" },
        { "", "e:redo()", "false" },
        { "e:setCaretPosition(6); e:deleteBackwards(false)", "e:getText()", "Lead " },
        { "e:setMultiLine(true, true)", "e:isMultiLine()", "true" },
        { "e:setPasswordCharacter(42)", "e:getPasswordCharacter()", "42" },
        { "e:setPasswordCharacter(4294967295)", "", "is not a character" },
        { "e:setInputRestrictions(3, '0123456789'); e:clear(); e:insertTextAtCaret('12a345')", "e:getText()", "123" },
        { "e:setInputFilter(nil, false); e:addListener(nil)", "e:isEmpty()", "false" },
        { "m = PopupMenu(); e:addPopupMenuItems(m, nil)", "m:getNumItems() > 0", "true" },
    };

    run (rows, std::size (rows));
}

TEST_F (LuaControlBindings, PopupMenusReturnTheChosenItem)
{
    // One answer for each of the five menus shown below, used in this order. A 0 stands for a menu
    // closed without a choice.
    f.dialogs.answers = { 0, 2, 1, 3, 0 };

    // The count of 4 after the additions is the two first items plus the header and the coloured
    // item, as separators are not counted.
    const ScriptRow rows[] = {
        { "m = PopupMenu(); m:addItem(1, 'Load', true, false); m:addItem(2, 'Save', true, true, Image())", "m:getNumItems()", "2" },
        { "", "m:show(0)", "0" },
        { "", "m:show(0)", "2" },
        { "", "m:showAt(nil, 24)", "1" },
        { "", "m:showAt(Rectangle(10, 20, 30, 40), 0)", "3" },
        { "", "m:show(-1, 100000, 1000, 100000)", "0" },
        { "m:addSeparator(); m:addSectionHeader('More'); m:addColouredItem(3, 'Red', Colour(0xffff0000), true, false, Image())", "m:getNumItems()", "4" },
        { "m:clear()", "m:getNumItems()", "0" },
        { "x = JPopupMenu()", "", "" },
    };

    run (rows, std::size (rows));
    ASSERT_EQ (5u, f.dialogs.menuOptions.size());
    // The options are recorded in the order the menus were shown, so index 2 is the call with nil
    // and height 24, and index 3 the one with a rectangle.
    EXPECT_EQ (0, f.dialogs.menuOptions[0].getStandardItemHeight());
    EXPECT_EQ (24, f.dialogs.menuOptions[2].getStandardItemHeight());
    EXPECT_EQ (nullptr, f.dialogs.menuOptions[2].getTargetComponent());
    EXPECT_EQ (juce::Rectangle<int> (10, 20, 30, 40), f.dialogs.menuOptions[3].getTargetScreenArea());
    // Sizes past any screen are brought within it.
    EXPECT_EQ (4096, f.dialogs.menuOptions[4].getMinimumWidth());
    // The last menu asked for 1000 columns and an item height of 100000, which come out as 64 and
    // 512.
    EXPECT_EQ (64, f.dialogs.menuOptions[4].getMaximumNumColumns());
    EXPECT_EQ (512, f.dialogs.menuOptions[4].getStandardItemHeight());
}

TEST_F (LuaControlBindings, SubMenusAreCopiesAndCarryTheirIcon)
{
    // Bank B goes into the sub-menu only after both additions, so it must not turn up in the menu
    // that is shown.
    ASSERT_TRUE (f.run ("sub = PopupMenu(); sub:addItem(11, 'Bank A', true, false)\n"
                        "top = PopupMenu()\n"
                        "top:addSubMenu('Banks', sub, true, Image(), false, 0)\n"
                        "top:addSubMenu('Pictured', sub, true, Image(Image.RGB, 8, 8, true), false, 0)\n"
                        "sub:addItem(12, 'Bank B', true, false)\n"
                        "top:show(0)"));

    ASSERT_EQ (1u, f.dialogs.menusShown.size());
    juce::PopupMenu::MenuItemIterator items (f.dialogs.menusShown[0]);
    // The iterator stands before the first item, so each item needs a next() before it is read.
    ASSERT_TRUE (items.next());
    EXPECT_EQ (juce::String ("Banks"), items.getItem().text);
    // An empty Image must leave the item without a picture, while the 8 by 8 one of the second
    // item must arrive as a drawable.
    EXPECT_EQ (nullptr, items.getItem().image);
    ASSERT_NE (nullptr, items.getItem().subMenu);
    // Still one item, Bank A, because the sub-menu was copied when it was added.
    EXPECT_EQ (1, items.getItem().subMenu->getNumItems());
    ASSERT_TRUE (items.next());
    EXPECT_NE (nullptr, items.getItem().image);

    // A menu added into itself again and again stops at its bound instead of doubling on.
    EXPECT_TRUE (f.runError ("for i = 1, 40 do top:addSubMenu('Again', top, true, Image(), false, 0) end")
                     .contains ("items with its sub-menus"));
}
