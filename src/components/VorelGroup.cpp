/*
 * Draws a box with a background and a text, and keeps other panel components as children of an
 * inner content area. Settings live in componentTree: a change reaches valueTreePropertyChanged,
 * which updates the label, the margin or the cached image, while paint reads colours, gradients
 * and outline values from the tree itself. Members come in through setOwned, called after a drop
 * or by restoreOwnedChildren, and the list of members is read off the content's children whenever
 * it is wanted. While restoring is set, property changes are taken in without a repaint or a new
 * layout.
 */
#include "components/VorelGroup.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelPanelCanvas.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelGroup::VorelGroup (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    // The label has to exist before the properties below are set, because valueTreePropertyChanged
    // and resized() use textLabel without a null check.
    textLabel = std::make_unique<juce::Label> ("new label", "Group Text");
    addAndMakeVisibleChild (textLabel.get());
    textLabel->setFont (juce::Font (14.0f, juce::Font::bold));
    textLabel->setJustificationType (juce::Justification::centred);
    // Neither a single nor a double click opens an editor on the label; its text changes through
    // uiGroupText.
    textLabel->setEditable (false, false, false);
    textLabel->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    textLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colour());

    // The content lies above the text; it takes no clicks itself, its members do.
    addAndMakeVisibleChild (&content);
    content.setInterceptsMouseClicks (false, true);

    // A group carries no value: nothing of it goes to MIDI or the host.
    owner.setProperty (Ids::modulatorIsStatic, true, false);
    owner.setProperty (Ids::modulatorVstExported, false, false);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        // No undo manager is passed, so the defaults do not become steps that can be undone.
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiGroupText, "Group Text");
    set (Ids::uiGroupTextColour, "0xff000000");
    set (Ids::uiGroupOutlineColour1, "0xffa3a3a3");
    set (Ids::uiGroupOutlineColour2, "0xffffffff");
    set (Ids::uiGroupBackgroundColour1, "0xffa3a3a3");
    set (Ids::uiGroupBackgroundColour2, "0xffffffff");
    set (Ids::uiGroupOutlineGradientType, "Vertical");
    set (Ids::uiGroupBackgroundGradientType, 1);
    set (Ids::uiGroupBackgroundImage, "");
    // Read by paint as juce::RectanglePlacement flags: 36 is xMid (4) plus yMid (32), so the image
    // is centred and scaled to fit with its proportions kept.
    set (Ids::uiGroupBackgroundImageLayout, 36);
    set (Ids::uiGroupBackgroundImageAlpha, 255);
    set (Ids::uiGroupTextPlacement, "top");
    set (Ids::uiGroupTextFont, canvasOwner.getCanvasFontText (juce::Font (14.0f)));
    set (Ids::uiGroupOutlineThickness, 2.0);
    set (Ids::uiGroupOutlineRoundAngle, 8.0);
    set (Ids::uiGroupTextMargin, 0);
    set (Ids::componentLabelVisible, false);

    // Comes last because it triggers resized(), which lays out the label and the content.
    setSize (128, 128);
}

VorelGroup::~VorelGroup()
{
    // The listener goes first, so that no later write to the tree calls into a group that is being
    // torn down.
    componentTree.removeListener (this);

    // The members belong to their modulators: a group that goes without them leaves them on the
    // canvas where they were shown, as components of their own.
    const auto members = getOwnedChildren();

    // This has to run while content is alive, since its children are the only list of members.
    // Without a canvas the release is skipped.
    if (! members.isEmpty())
        if (auto* canvas = canvasOwner.getCanvasForMembers (false))
            canvas->releaseMembers (members, owner.getName(), content, {});

    textLabel.reset();
}

//==============================================================================
juce::String VorelGroup::getComponentText()
{
    return textLabel->getText();
}

void VorelGroup::setComponentText (const juce::String& text)
{
    // The text takes the way through the property, and valueTreePropertyChanged puts it on the
    // label, so the tree and the label stay in step.
    setProperty (Ids::uiGroupText, text, true);
}

void VorelGroup::setOwnedChildrenGroupName (const juce::String& newName)
{
    // Members refer to their group by name, so a new name must be written into each of them;
    // otherwise restoreOwnedChildren would not find them under it.
    for (auto* member : getOwnedChildren())
        member->setProperty (Ids::componentGroupName, newName, true);
}

// Builds a new array on each call, in the content's order from back to front. Callers can
// therefore loop over it while members are added or released, but the pointers are not owned.
juce::Array<VorelComponent*> VorelGroup::getOwnedChildren()
{
    juce::Array<VorelComponent*> members;

    for (auto* child : content.getChildren())
        if (auto* member = dynamic_cast<VorelComponent*> (child))
            members.add (member);

    return members;
}

void VorelGroup::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    // The image is looked up by name again: a resource replaced under the same name shows at once.
    if (! changed.isEmpty())
        reloadBackgroundImage();
}

void VorelGroup::customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel)
{
    setCustomLookAndFeelForChildren (&content, lookAndFeel);
}

//==============================================================================
void VorelGroup::setOwned (VorelComponent* component, int, bool shouldBeOwned)
{
    // Null is ignored, and so is the group itself, as a component cannot be its own child.
    if (component == nullptr || component == this)
        return;

    if (shouldBeOwned)
    {
        // A component cannot hold the group that holds it.
        if (component->isParentOf (this))
            return;

        // Shown as its own visibility has it: a member hidden outside edit mode stays hidden.
        showAsItsVisibilitySays (*component);
        // Adding also takes the component out of its former parent. Its bounds keep their numbers
        // but count from the content's corner from now on, which is why a drop sets them again
        // afterwards.
        content.addChildComponent (component);
        // Both the name and the mark are written, because findMembersToAdopt may ask for both when
        // the group is restored.
        component->setProperty (Ids::componentGroupName, owner.getName(), true);
        component->setProperty (Ids::componentGroupped, true, true);
        return;
    }

    releaseToLayer (*this, *component, Ids::componentGroupName);
}

void VorelGroup::restoreOwnedChildren()
{
    // The list is complete before the first setOwned, so moving components to a new parent does
    // not disturb the search.
    for (auto* component : findMembersToAdopt (*this, Ids::componentGroupName))
    {
        setOwned (component, 0, true);

        // A new child lands in front of its siblings, so one marked as sent back is moved behind
        // those already taken in. If two are marked, the one adopted later lies behind the other.
        if ((bool) component->getProperty (Ids::componentSentBack))
            component->toBack();
    }
}

//==============================================================================
juce::Rectangle<float> VorelGroup::getOutlineArea() const
{
    const auto usable = getUsableRect().toFloat();
    // paint reads the thickness in the same way and with the same fallback. The two must stay
    // alike, or the stroke no longer fits this rectangle.
    const float thickness = (float) finiteOr (componentTree.getProperty (Ids::uiGroupOutlineThickness), 2.0);

    // A stroke is centred on its path. With a usable area of 128 by 128 at 0, 0 and a thickness of
    // 2 this gives 1, 1, 126, 126, so the left edge is drawn from 0 to 2 and stays inside the
    // area.
    return { usable.getX() + thickness * 0.5f, usable.getY() + thickness * 0.5f,
             juce::jmax (0.0f, usable.getWidth() - thickness), juce::jmax (0.0f, usable.getHeight() - thickness) };
}

void VorelGroup::paint (juce::Graphics& g)
{
    const auto usable = getUsableRect();
    const auto area = getOutlineArea();
    const float thickness = (float) finiteOr (componentTree.getProperty (Ids::uiGroupOutlineThickness), 2.0);
    const float corner = (float) finiteOr (componentTree.getProperty (Ids::uiGroupOutlineRoundAngle), 8.0);

    // Sets up the graphics context for the shape drawn next, so each of these calls must stay
    // directly before its shape.
    drawComponentBackground (g, getLocalBounds(), componentTree, Ids::uiGroupOutlineGradientType,
                             Ids::uiGroupOutlineColour1, Ids::uiGroupOutlineColour2);
    g.drawRoundedRectangle (area, corner, thickness);

    drawComponentBackground (g, getLocalBounds(), componentTree, Ids::uiGroupBackgroundGradientType,
                             Ids::uiGroupBackgroundColour1, Ids::uiGroupBackgroundColour2);
    // The fill ends where the middle of the stroke runs, so it covers the stroke's inner half:
    // with a thickness of 2 and an opaque background, one pixel of outline remains visible.
    g.fillRoundedRectangle (area, corner);

    if (! backgroundImage.isValid())
        return;

    const int layout = (int) componentTree.getProperty (Ids::uiGroupBackgroundImageLayout);
    // Kept within 0 to 255 so that the division below yields an opacity from 0.0 to 1.0: 128 gives
    // about 0.5, and 300 counts as 255.
    const int alpha = juce::jlimit (0, 255, (int) componentTree.getProperty (Ids::uiGroupBackgroundImageAlpha));

    // This value is not treated as placement flags but selects tiling. The tiles start at the
    // component's top-left corner, and only the usable area is filled with them.
    if (layout == 8192)
    {
        g.setTiledImageFill (backgroundImage, 0, 0, (float) alpha / 255.0f);
        g.fillRect (usable);
    }
    else
    {
        // Only the alpha of this colour counts: drawImageWithin draws the image's own colours at
        // the current opacity.
        g.setColour (juce::Colours::black.withAlpha ((float) alpha / 255.0f));
        g.drawImageWithin (backgroundImage, usable.getX(), usable.getY(), usable.getWidth(), usable.getHeight(),
                           juce::RectanglePlacement (layout), false);
    }
}

void VorelGroup::resized()
{
    VorelComponent::resized();

    const int m = textMargin;
    // A margin larger than half a side gives an empty label instead of a negative size: at a width
    // of 128 and a margin of 70, 128 - 140 = -12 becomes 0.
    textLabel->setBounds (m, m, juce::jmax (0, getWidth() - 2 * m), juce::jmax (0, getHeight() - 2 * m));
    content.setBounds (getUsableRect());
}

void VorelGroup::reloadBackgroundImage()
{
    // The image is kept so that paint needs no lookup; if it is not valid, paint stops after the
    // colours.
    backgroundImage = canvasOwner.getCanvasResourceImage (componentTree.getProperty (Ids::uiGroupBackgroundImage).toString());

    if (! restoring)
    {
        repaint();
        resized();
    }
}

void VorelGroup::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears of changes in subtrees. The comparison is by node, not by
    // content, so only the group's own properties get through.
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::uiGroupOutlineColour1 || property == Ids::uiGroupOutlineColour2
        || property == Ids::uiGroupBackgroundColour1 || property == Ids::uiGroupBackgroundColour2
        || property == Ids::uiGroupBackgroundGradientType || property == Ids::uiGroupOutlineGradientType
        || property == Ids::uiGroupOutlineRoundAngle || property == Ids::uiGroupOutlineThickness)
    {
        // Nothing is cached for these properties; paint reads them afresh.
        if (! restoring)
            repaint();
    }
    else if (property == Ids::uiGroupTextColour)
    {
        textLabel->setColour (juce::Label::textColourId, colourFromText (value.toString()));
    }
    else if (property == Ids::uiGroupText)
    {
        textLabel->setText (value.toString(), juce::dontSendNotification);
    }
    else if (property == Ids::uiGroupTextFont)
    {
        textLabel->setFont (canvasOwner.getCanvasFont (value.toString()));
    }
    else if (property == Ids::uiGroupTextPlacement)
    {
        textLabel->setJustificationType (justificationFromString (value));
    }
    else if (property == Ids::uiGroupTextMargin)
    {
        // A margin from a file is kept within what a component can be.
        textMargin = juce::jlimit (0, maxCanvasSide, (int) value);
    }
    else if (property == Ids::uiGroupBackgroundImage || property == Ids::uiGroupBackgroundImageAlpha
             || property == Ids::uiGroupBackgroundImageLayout)
    {
        reloadBackgroundImage();
    }
    else
    {
        // The base class deals with what is not special to a group, and the return leaves out the
        // layout below.
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    // A changed text margin takes effect here, as resized() is what reads textMargin.
    if (! restoring)
        resized();
}

//==============================================================================
bool VorelGroup::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == selectionDragDescription;
}

void VorelGroup::itemDropped (const SourceDetails& details)
{
    // The present members are handed over so that one dropped on its own group is not taken again.
    // The callback does the adopting, and the shared code then sets the position.
    takeDroppedSelection (*this, details.description, details.localPosition, getOwnedChildren(),
                          [this] (VorelComponent* component) { setOwned (component, 0, true); });
}
