#include "components/ComponentTestSupport.h"
#include "components/VorelCombo.h"
#include "components/VorelFixedSlider.h"

namespace
{
    // Scripts on a panel with one combo and one fixed slider, both handed to the script as globals.
    struct ComponentWidgetScripts : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        ComponentWidgetScripts()
        {
            setEditMode (false);
            combo.setProperty (Ids::uiComboContent, "Off=0\nLow=32\nHigh=127", false);
            fixed.setProperty (Ids::uiFixedSliderContent, "A=10\nB=20\nC=30", false);
            VorelTest::runMessageLoopUntilIdle (100);

            auto* L = panel.getLuaManager()->getLuaState();
            luabind::globals (L)["combo"] = &combo;
            luabind::globals (L)["fixed"] = &fixed;
        }

        // Runs the chunk and reads the global r it sets, as text.
        juce::String run (const juce::String& code)
        {
            auto& lua = *panel.getLuaManager();

            if (! lua.runCode ("r = nil " + code + " r = tostring(r)", "test"))
                return lua.getLastError();

            return juce::String (luabind::object_cast<std::string> (luabind::globals (lua.getLuaState())["r"]));
        }

        VorelCombo& combo = dynamic_cast<VorelCombo&> (add (Ids::uiCombo));
        VorelFixedSlider& fixed = dynamic_cast<VorelFixedSlider&> (add (Ids::uiFixedSlider, 100));
    };
}

// What getValueMap, getOwnedComboBox and getOwnedSlider return can be used by scripts: the value
// map with its lookups and entries, the framework box and slider with their members and constants.
TEST_F (ComponentWidgetScripts, TheValueMapTheOwnedBoxAndTheOwnedSliderAreUsable)
{
    struct Case { const char* code; const char* expected; };
    const Case cases[] =
    {
        { "m = combo:getValueMap() r = m:getMappedValue(2) .. ' ' .. m:getMappedValue('Low') .. ' ' .. m:getNonMappedMax()", "127 32 2" },
        { "m = combo:getValueMap() r = m:getIndexForValue(32) .. ' ' .. m:getTextForIndex(0) .. ' ' .. tostring(m:mappedValueExists(5))", "1 Off false" },
        { "e = combo:getValueMap():getMap() r = #e .. ' ' .. e[3].textRepresentation .. ' ' .. e[3].numericValue", "3 High 127" },
        { "n = fixed:getValueMap():getNumericValues() r = n[1] .. ' ' .. n[3] .. ' ' .. fixed:getValueMap():getMappedMax()", "10 30 30" },
        { "m = VorelValueMap() m:parseString('x=1\\ny=2') m:increment() r = m:getCurrentText() .. m:getMappedMax()", "y2" },
        { "b = combo:getOwnedComboBox() r = b:getNumItems() .. ' ' .. b:getItemText(1) .. ' ' .. b:getItemId(2)", "3 Low 3" },
        { "b = combo:getOwnedComboBox() b:setSelectedId(3, 2) r = b:getText() .. ' ' .. b:getSelectedItemIndex()", "High 2" },
        { "b = ComboBox('mine') b:addItem('one', 7) r = b:getNumItems() .. ' ' .. b:indexOfItemId(7)", "1 0" },
        { "s = fixed:getOwnedSlider() r = s:getMaximum() .. ' ' .. s:getInterval() .. ' ' .. tostring(s:isVertical())", "2 1 false" },
        { "s = fixed:getOwnedSlider() s:setValue(1, 0) r = s:getValue() .. ' ' .. s:getTextFromValue(2)", "1 C" },
        { "r = Slider.RotaryVerticalDrag .. ' ' .. Slider.TextBoxBelow .. ' ' .. Slider.velocityDrag", "6 4 2" },
        // Members of the component base reach the framework slider and box.
        { "s = fixed:getOwnedSlider() s:setBounds(1, 2, 30, 40) r = s:getX() .. ' ' .. s:getHeight() .. ' ' .. tostring(s:getParentComponent() ~= nil)", "1 40 true" },
        { "b = combo:getOwnedComboBox() b:setComponentID('box') r = b:getComponentID() .. ' ' .. tostring(b:isVisible())", "box true" },
        { "b = ComboBox('mine') b:setSize(50, 20) r = b:getWidth() .. ' ' .. b:getNumItems()", "50 0" },
        { "m = VorelValueMap() b = ComboBox() m:parseString('a\\n__SEPARATOR\\nb') m:fillCombo(b, true) r = b:getNumItems() .. ' ' .. b:getItemId(1)", "2 2" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (juce::String (c.expected), run (c.code)) << c.code;

    // No script can make a framework slider of its own, not even through the base's constructor.
    for (const auto* code : { "s = Slider()", "s = Slider('named')" })
        EXPECT_TRUE (run (code).contains ("Slider cannot be made by a script")) << run (code);
}
