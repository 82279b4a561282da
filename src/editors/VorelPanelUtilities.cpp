/*
 * Turns a value tree into XML text and puts it into a read-only code editor. Showing the tab and a
 * change of selection both lead to refreshPreview, which picks the tree from the number of
 * selected components and from whether the owning editor is visible. The chosen text replaces the
 * whole content of the document that the code editor displays. The object listens to the owner's
 * selection from construction to destruction.
 */
#include "editors/VorelPanelUtilities.h"
#include "editors/VorelPanelEditor.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelOwner.h"
#include "core/VorelIds.h"

VorelPanelUtilities::VorelPanelUtilities (VorelPanelEditor& ownerEditor)
    : owner (ownerEditor)
{
    xmlPreview = std::make_unique<juce::CodeEditorComponent> (document, &tokeniser);
    addAndMakeVisible (*xmlPreview);
    xmlPreview->setName ("xmlPreview");
    xmlPreview->setReadOnly (true);

    const auto& thickness = owner.getManager().getProperty (Ids::vorelScrollbarThickness);
    const int wanted = thickness.isVoid() ? 18 : (int) thickness;

    if (wanted != xmlPreview->getScrollbarThickness())
        xmlPreview->setScrollbarThickness (wanted);

    xmlPreview->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colour (0xffffffff));
    xmlPreview->setColour (juce::CodeEditorComponent::highlightColourId, juce::Colour (0xffd3d3d3));
    xmlPreview->setColour (juce::CodeEditorComponent::lineNumberBackgroundId, juce::Colour (0xffd3d3d3));

    if (auto* selection = owner.getSelection())
        selection->addChangeListener (this);

    // Comes last because setSize calls resized at once, and resized uses xmlPreview.
    setSize (216, 340);
}

VorelPanelUtilities::~VorelPanelUtilities()
{
    if (auto* selection = owner.getSelection())
        selection->removeChangeListener (this);
}

juce::String VorelPanelUtilities::toXmlText (const juce::ValueTree& tree)
{
    const auto xml = tree.createXml();

    // An invalid tree gives no XML, and the preview then becomes empty.
    if (xml == nullptr)
        return {};

    juce::XmlElement::TextFormat format;
    format.lineWrapLength = 60;
    return xml->toString (format);
}

void VorelPanelUtilities::refreshPreview()
{
    auto* selection = owner.getSelection();
    auto* panel = owner.getOwner();

    if (selection == nullptr || panel == nullptr)
        return;

    const int n = selection->getNumSelected();
    const bool editorVisible = owner.isVisible();

    // Several selected components show the whole panel even while the editor is hidden. With the
    // editor hidden, none or one selected leaves the old text standing.
    if ((editorVisible && n == 0) || n > 1)
    {
        document.replaceAllContent (toXmlText (panel->getPanelTree()));
        return;
    }

    if (! editorVisible || n != 1)
        return;

    auto* component = selection->getSelectedItem (0);

    if (component == nullptr)
        return;

    // The length in the note is read before text is reassigned: 10000 characters give the first
    // 8192 and a note that says 10000.
    auto text = toXmlText (component->getOwner().getObjectTree());

    // A node too long to show in full shows its start: the previous node's text would say it is this one.
    if (text.length() > maximumNodeLength)
        text = text.substring (0, maximumNodeLength)
             + "\n\n<!-- The XML of this modulator has " + juce::String (text.length())
             + " characters; only the first " + juce::String (maximumNodeLength) + " are shown. -->\n";

    document.replaceAllContent (text);
}

void VorelPanelUtilities::visibilityChanged()
{
    if (isVisible())
        refreshPreview();
}

void VorelPanelUtilities::resized()
{
    xmlPreview->setBounds (getLocalBounds());
}

void VorelPanelUtilities::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto* selection = owner.getSelection();

    // Clearing the selection keeps the last text here, since a count of 0 does not pass.
    if (selection != nullptr && isVisible() && selection->getNumSelected() > 0)
        refreshPreview();
}
