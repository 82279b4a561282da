#include "application/VorelSettings.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"

VorelSettings::VorelSettings (VorelManager& manager)
    : owner (manager)
{
    setName ("Global Properties");
    propertyPanel = std::make_unique<juce::PropertyPanel> ("propertyPanel");
    addAndMakeVisible (*propertyPanel);

    auto& tree = owner.getManagerTree();
    juce::Array<juce::PropertyComponent*> rows;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        // Secrets stay in the tree and are not shown.
        if (VorelManager::isPrivateSetting (name))
            continue;

        auto value = tree.getPropertyAsValue (name, nullptr);

        if (tree.getProperty (name).isBool())
            rows.add (new juce::BooleanPropertyComponent (value, name.toString(), {}));
        else
            rows.add (new juce::TextPropertyComponent (value, name.toString(), 8192, false));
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
