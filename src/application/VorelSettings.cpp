#include "application/VorelSettings.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"
#include "editors/VorelPropertyComponent.h"

VorelSettings::VorelSettings (VorelManager& manager)
    : owner (manager)
{
    setName ("Global Properties");
    propertyPanel = std::make_unique<juce::PropertyPanel> ("propertyPanel");
    addAndMakeVisible (*propertyPanel);

    auto& tree = owner.getManagerTree();
    const auto& definitions = owner.getPropertyDefinitions();
    juce::Array<juce::PropertyComponent*> rows;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        // Secrets stay in the tree and are not shown.
        if (VorelManager::isPrivateSetting (name))
            continue;

        // Each setting under its catalogue description, with the editor its type selects; no panel,
        // so no undo: the manager applies the change at once.
        rows.add (definitions.createPropertyComponent (name, tree, nullptr).release());
    }

    propertyPanel->addSection ("Vorel", rows);

    const int thickness = (int) owner.getProperty (Ids::vorelScrollbarThickness);
    propertyPanel->getViewport().setScrollBarThickness (thickness > 0 ? thickness
                                                                      : getLookAndFeel().getDefaultScrollbarWidth());
    setSize (700, 600);
}

VorelSettings::~VorelSettings() = default;

void VorelSettings::resized()
{
    propertyPanel->setBounds (getLocalBounds());
}
