/*
 * Turns type identifiers into widgets and widgets back into type identifiers, and holds the lookup
 * tables that go with the types. A saved tree enters through createComponent, which reads its
 * uiType, lets createComponentOfType construct the matching class and then hands the tree to the
 * new widget. getComponentType goes the other way with runtime casts, and isGroupingComponent
 * builds on its answer. The rest are plain lookups. Nothing here keeps state that changes between
 * calls, so calls can come in any order, but a new widget type has to be entered separately in
 * each chain and table that should know it.
 */
#include "components/VorelComponentTypeManager.h"
#include "components/VorelComponent.h"
#include "components/VorelSlider.h"
#include "components/VorelCustomComponent.h"
#include "components/VorelButton.h"
#include "components/VorelToggleButton.h"
#include "components/VorelImageButton.h"
#include "components/VorelLabel.h"
#include "components/VorelLCDLabel.h"
#include "components/VorelCombo.h"
#include "components/VorelFixedSlider.h"
#include "components/VorelFixedImageSlider.h"
#include "components/VorelImageSlider.h"
#include "components/VorelGroup.h"
#include "components/VorelTabsComponent.h"
#include "components/VorelImage.h"
#include "components/VorelArrow.h"
#include "components/VorelHyperlink.h"
#include "components/VorelProgressBar.h"
#include "components/VorelListBox.h"
#include "components/VorelFileListBox.h"
#include "components/VorelMidiKeyboard.h"
#include "components/VorelWaveform.h"
#include "components/VorelXYSurface.h"
#include "core/VorelIds.h"

// The caller owns the returned widget, while the modulator and the canvas owner are only passed on
// by reference. The widget is first constructed with its defaults and gets the tree afterwards, so
// restoreState works on a complete object of the final class.
std::unique_ptr<VorelComponent> VorelComponentTypeManager::createComponent (const juce::ValueTree& componentTree,
                                                                            VorelModulator& owner,
                                                                            VorelCanvasOwner& canvasOwner)
{
    // A missing uiType gives null here, whereas a uiType that is present but empty passes this
    // test and is dealt with below.
    if (! componentTree.isValid() || componentTree.getNumProperties() == 0 || ! componentTree.hasProperty (Ids::uiType))
        return {};

    // A juce::Identifier must not be made from an empty string, so empty text is replaced by the
    // name of uiNone first. No branch of createComponentOfType tests for uiNone, so a tree with an
    // empty uiType ends as a VorelCustomComponent and not as null.
    const juce::Identifier type (componentTree.getProperty (Ids::uiType).toString().isNotEmpty()
                                     ? componentTree.getProperty (Ids::uiType).toString()
                                     : Ids::uiNone.toString());

    auto component = createComponentOfType (type, owner, canvasOwner);

    // Every path of createComponentOfType returns a widget, so this test only matters once a
    // branch is changed to return null.
    if (component != nullptr)
        component->restoreState (componentTree);

    return component;
}

// Each branch compares against one identifier and returns at once. The comparison is exact, case
// included, so a type that differs in a single letter falls through to the custom component at the
// end. A class added here also needs a branch in getComponentType, or its widgets will be reported
// as uiNone.
std::unique_ptr<VorelComponent> VorelComponentTypeManager::createComponentOfType (const juce::Identifier& type,
                                                                                  VorelModulator& owner,
                                                                                  VorelCanvasOwner& canvasOwner)
{
    if (type == Ids::uiSlider)
        return std::make_unique<VorelSlider> (owner, canvasOwner);

    if (type == Ids::uiButton)
        return std::make_unique<VorelButton> (owner, canvasOwner);

    if (type == Ids::uiToggleButton)
        return std::make_unique<VorelToggleButton> (owner, canvasOwner);

    if (type == Ids::uiImageButton)
        return std::make_unique<VorelImageButton> (owner, canvasOwner);

    if (type == Ids::uiLabel)
        return std::make_unique<VorelLabel> (owner, canvasOwner);

    if (type == Ids::uiLCDLabel)
        return std::make_unique<VorelLCDLabel> (owner, canvasOwner);

    if (type == Ids::uiCombo)
        return std::make_unique<VorelCombo> (owner, canvasOwner);

    if (type == Ids::uiFixedSlider)
        return std::make_unique<VorelFixedSlider> (owner, canvasOwner);

    if (type == Ids::uiFixedImageSlider)
        return std::make_unique<VorelFixedImageSlider> (owner, canvasOwner);

    if (type == Ids::uiImageSlider)
        return std::make_unique<VorelImageSlider> (owner, canvasOwner);

    if (type == Ids::uiGroup)
        return std::make_unique<VorelGroup> (owner, canvasOwner);

    if (type == Ids::uiTabs)
        return std::make_unique<VorelTabsComponent> (owner, canvasOwner);

    if (type == Ids::uiImage)
        return std::make_unique<VorelImage> (owner, canvasOwner);

    if (type == Ids::uiArrow)
        return std::make_unique<VorelArrow> (owner, canvasOwner);

    if (type == Ids::uiHyperlink)
        return std::make_unique<VorelHyperlink> (owner, canvasOwner);

    if (type == Ids::uiListBox)
        return std::make_unique<VorelListBox> (owner, canvasOwner);

    if (type == Ids::uiFileListBox)
        return std::make_unique<VorelFileListBox> (owner, canvasOwner);

    if (type == Ids::uiProgressBar)
        return std::make_unique<VorelProgressBar> (owner, canvasOwner);

    if (type == Ids::uiMidiKeyboard)
        return std::make_unique<VorelMidiKeyboard> (owner, canvasOwner);

    if (type == Ids::uiWaveform)
        return std::make_unique<VorelWaveform> (owner, canvasOwner);

    if (type == Ids::uiXYSurface)
        return std::make_unique<VorelXYSurface> (owner, canvasOwner);

    // Every other type, uiCustomComponent included, is script-drawn until its widget exists.
    return std::make_unique<VorelCustomComponent> (owner, canvasOwner);
}

// Finds the type from the object's class, not from the uiType stored in its tree. A dynamic_cast
// also succeeds for derived classes and the first hit wins, so a class that derives from another
// one in this chain must be tested before its base.
juce::Identifier VorelComponentTypeManager::getComponentType (const VorelComponent* component)
{
    // Null gets the same answer as a class that no test below matches, so callers cannot tell the
    // two apart by the result.
    if (component == nullptr)
        return Ids::uiNone;

    if (dynamic_cast<const VorelSlider*> (component) != nullptr)
        return Ids::uiSlider;

    // Widgets built as a fallback land here too: a tree with an unknown type gets a
    // VorelCustomComponent, and asking for its type then gives uiCustomComponent, not the unknown
    // name.
    if (dynamic_cast<const VorelCustomComponent*> (component) != nullptr)
        return Ids::uiCustomComponent;

    if (dynamic_cast<const VorelButton*> (component) != nullptr)
        return Ids::uiButton;

    if (dynamic_cast<const VorelToggleButton*> (component) != nullptr)
        return Ids::uiToggleButton;

    if (dynamic_cast<const VorelImageButton*> (component) != nullptr)
        return Ids::uiImageButton;

    if (dynamic_cast<const VorelLabel*> (component) != nullptr)
        return Ids::uiLabel;

    if (dynamic_cast<const VorelLCDLabel*> (component) != nullptr)
        return Ids::uiLCDLabel;

    if (dynamic_cast<const VorelCombo*> (component) != nullptr)
        return Ids::uiCombo;

    if (dynamic_cast<const VorelFixedSlider*> (component) != nullptr)
        return Ids::uiFixedSlider;

    if (dynamic_cast<const VorelFixedImageSlider*> (component) != nullptr)
        return Ids::uiFixedImageSlider;

    if (dynamic_cast<const VorelImageSlider*> (component) != nullptr)
        return Ids::uiImageSlider;

    if (dynamic_cast<const VorelGroup*> (component) != nullptr)
        return Ids::uiGroup;

    if (dynamic_cast<const VorelTabsComponent*> (component) != nullptr)
        return Ids::uiTabs;

    if (dynamic_cast<const VorelImage*> (component) != nullptr)
        return Ids::uiImage;

    if (dynamic_cast<const VorelArrow*> (component) != nullptr)
        return Ids::uiArrow;

    if (dynamic_cast<const VorelHyperlink*> (component) != nullptr)
        return Ids::uiHyperlink;

    if (dynamic_cast<const VorelListBox*> (component) != nullptr)
        return Ids::uiListBox;

    if (dynamic_cast<const VorelFileListBox*> (component) != nullptr)
        return Ids::uiFileListBox;

    if (dynamic_cast<const VorelProgressBar*> (component) != nullptr)
        return Ids::uiProgressBar;

    if (dynamic_cast<const VorelMidiKeyboard*> (component) != nullptr)
        return Ids::uiMidiKeyboard;

    if (dynamic_cast<const VorelWaveform*> (component) != nullptr)
        return Ids::uiWaveform;

    if (dynamic_cast<const VorelXYSurface*> (component) != nullptr)
        return Ids::uiXYSurface;

    return Ids::uiNone;
}

bool VorelComponentTypeManager::isGroupingComponent (const VorelComponent* component)
{
    // A null component comes back as uiNone and so counts as not grouping; callers need no null
    // test of their own.
    const auto type = getComponentType (component);
    return type == Ids::uiTabs || type == Ids::uiGroup;
}

// Judges the identifier alone, without looking at a widget. uiNone therefore counts as static,
// although the factory builds a custom component for it, while uiCustomComponent itself does not.
bool VorelComponentTypeManager::isStatic (const juce::Identifier& type)
{
    // The list holds addresses because a std::initializer_list of identifiers would copy each one
    // on every call.
    for (const auto* candidate : { &Ids::uiArrow, &Ids::uiGroup, &Ids::uiTabs, &Ids::uiImage, &Ids::uiLCDLabel,
                                   &Ids::uiLabel, &Ids::uiNone, &Ids::uiProgressBar })
        if (*candidate == type)
            return true;

    return false;
}

// Builds a fresh menu on each call, so the enabled state is fixed at the time of the call and a
// menu already made does not follow later changes.
juce::PopupMenu VorelComponentTypeManager::getComponentMenu (bool enabled)
{
    // The id is what the popup reports when the item is picked. JUCE reports 0 for a menu closed
    // without a choice, so ids must not be 0, and they must be unique across all the sub-menus.
    struct Item { int id; const juce::Identifier* type; };
    // An initializer_list does not own its elements. They live as long as the subMenus table
    // below, so an Item must not be kept beyond this function.
    struct SubMenu { const char* name; std::initializer_list<Item> items; };

    // Ids follow no display order: 24 is the fourth entry under "Sliders", after 11, 12 and 13.
    // Entries can be moved between sub-menus as long as each keeps its id, since code handling the
    // choice sees only the number.
    const SubMenu subMenus[] =
    {
        { "Sliders", { { 11, &Ids::uiSlider }, { 12, &Ids::uiImageSlider }, { 13, &Ids::uiFixedSlider },
                       { 24, &Ids::uiFixedImageSlider } } },
        { "Buttons", { { 15, &Ids::uiToggleButton }, { 16, &Ids::uiButton }, { 17, &Ids::uiImageButton },
                       { 14, &Ids::uiCombo }, { 31, &Ids::uiHyperlink } } },
        { "Statics", { { 18, &Ids::uiLabel }, { 26, &Ids::uiLCDLabel }, { 20, &Ids::uiImage }, { 28, &Ids::uiArrow } } },
        { "Groups and views", { { 19, &Ids::uiGroup }, { 27, &Ids::uiTabs } } },
        { "Misc", { { 21, &Ids::uiMidiKeyboard }, { 29, &Ids::uiCustomComponent }, { 30, &Ids::uiWaveform },
                    { 32, &Ids::uiXYSurface }, { 33, &Ids::uiListBox }, { 34, &Ids::uiFileListBox },
                    { 35, &Ids::uiProgressBar } } }
    };

    juce::PopupMenu menu;
    menu.addSectionHeader ("Add component");

    for (const auto& subMenu : subMenus)
    {
        juce::PopupMenu items;

        // The item text is the type identifier itself; the last argument leaves the item unticked.
        for (const auto& item : subMenu.items)
            items.addItem (item.id, item.type->toString(), enabled, false);

        // The sub-menu is active whatever the enabled argument says, so with false the user can
        // still open it and see the greyed items.
        menu.addSubMenu (subMenu.name, items, true);
    }

    return menu;
}

// Matching is exact and case-sensitive. Styles that JUCE has but this table lacks are treated like
// misspelt text: "LinearBarVertical" gives RotaryVerticalDrag, just as an empty string does.
juce::Slider::SliderStyle VorelComponentTypeManager::sliderStyleFromString (const juce::String& text)
{
    static const std::pair<const char*, juce::Slider::SliderStyle> styles[] =
    {
        { "LinearHorizontal", juce::Slider::LinearHorizontal }, { "LinearVertical", juce::Slider::LinearVertical },
        { "LinearBar", juce::Slider::LinearBar }, { "Rotary", juce::Slider::Rotary },
        { "RotaryHorizontalDrag", juce::Slider::RotaryHorizontalDrag },
        { "RotaryVerticalDrag", juce::Slider::RotaryVerticalDrag }, { "IncDecButtons", juce::Slider::IncDecButtons }
    };

    for (const auto& entry : styles)
        if (text == entry.first)
            return entry.second;

    return juce::Slider::RotaryVerticalDrag;
}

// Only the two vertical forms are tested; other text, including an empty string, means a
// horizontal keyboard.
juce::MidiKeyboardComponent::Orientation VorelComponentTypeManager::keyboardOrientationFromString (const juce::String& text)
{
    if (text == "verticalKeyboardFacingLeft")
        return juce::MidiKeyboardComponent::verticalKeyboardFacingLeft;

    if (text == "verticalKeyboardFacingRight")
        return juce::MidiKeyboardComponent::verticalKeyboardFacingRight;

    return juce::MidiKeyboardComponent::horizontalKeyboard;
}

juce::Point<int> VorelComponentTypeManager::getDefaultSize (const juce::Identifier& type)
{
    struct Size { const juce::Identifier* type; int width, height; };
    // Built once, on the first call, and holding addresses of the identifiers, which must
    // therefore outlive it.
    static const Size sizes[] = {
        { &Ids::uiImageSlider, 64, 64 },      { &Ids::uiSlider, 64, 64 },         { &Ids::uiFixedSlider, 64, 64 },
        { &Ids::uiFixedImageSlider, 64, 64 }, { &Ids::uiCombo, 88, 32 },          { &Ids::uiToggleButton, 88, 32 },
        { &Ids::uiButton, 88, 32 },           { &Ids::uiImageButton, 96, 32 },    { &Ids::uiLabel, 88, 24 },
        { &Ids::uiLCDLabel, 96, 32 },         { &Ids::uiGroup, 128, 128 },        { &Ids::uiImage, 128, 128 },
        { &Ids::uiMidiKeyboard, 256, 64 },    { &Ids::uiCustomComponent, 64, 64 }, { &Ids::uiTabs, 256, 256 },
        { &Ids::uiArrow, 32, 96 },            { &Ids::uiWaveform, 256, 128 },     { &Ids::uiHyperlink, 128, 48 },
        { &Ids::uiXYSurface, 256, 256 },      { &Ids::uiListBox, 128, 256 },      { &Ids::uiFileListBox, 128, 256 },
        { &Ids::uiProgressBar, 128, 32 },
    };

    // The first matching row wins, so a second row for the same type would have no effect. For
    // example, uiLabel gives 88 by 24.
    for (const auto& size : sizes)
        if (*size.type == type)
            return { size.width, size.height };

    // Reached for uiNone and for unknown types. It equals the uiCustomComponent row, which fits
    // the widget the factory builds for them, so the two should be changed together.
    return { 64, 64 };
}
