/*
 * Pairs a text field with a magnifier button and passes what is typed to the filter of one target
 * tab. Filtering starts from the two key callbacks: Return sends the text and shows what the tab's
 * setFilter hands back, Escape sends an empty filter and clears the field. The target is a plain
 * pointer that may be null, and both callbacks test it.
 */
#include "editors/VorelPanelFindProperty.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelDrawableButtonFromSvg.h"

namespace
{
    const char* const magnifierSvg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
        "<path fill=\"#404040\" d=\"M9.5 2a7.5 7.5 0 0 1 6.1 11.86l5.77 5.77a1.25 1.25 0 0 1-1.77 1.77l-5.77-5.77"
        "A7.5 7.5 0 1 1 9.5 2zm0 2.5a5 5 0 1 0 0 10 5 5 0 0 0 0-10z\"/></svg>";
}

VorelPanelFindProperty::VorelPanelFindProperty (VorelPanelEditor& ownerEditor, VorelPanelComponentProperties* targetTab)
    : owner (ownerEditor), target (targetTab)
{
    filterInput = std::make_unique<juce::TextEditor> ("Filter Input");
    auto font = filterInput->getFont();

    if (font.getHeight() != 24.0f)
        font.setHeight (24.0f);

    filterInput->setFont (font);
    filterInput->addListener (this);

    filterButton = createDrawableButtonFromSvg ("Filter", magnifierSvg, {}, juce::MouseCursor::PointingHandCursor);

    addAndMakeVisible (*filterInput);
    addAndMakeVisible (*filterButton);
}

VorelPanelFindProperty::~VorelPanelFindProperty()
{
    filterInput->removeListener (this);
}

void VorelPanelFindProperty::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
}

void VorelPanelFindProperty::resized()
{
    filterButton->setBounds (0, 0, 32, 32);
    // The button keeps a fixed 32 pixel square and the field takes the rest: a width of 200 leaves
    // it 168.
    filterInput->setBounds (32, 0, getWidth() - 32, 32);
}

void VorelPanelFindProperty::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Without a target tab, the typed text stays as it is.
    if (target != nullptr)
        filterInput->setText (target->setFilter (filterInput->getText()), true);
}

void VorelPanelFindProperty::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (target != nullptr)
    {
        target->setFilter ({});
        filterInput->clear();
    }
}
