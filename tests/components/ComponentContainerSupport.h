#pragma once

#include "components/ComponentTestSupport.h"
#include "components/VorelGroup.h"
#include "components/VorelTabsComponent.h"
#include "components/VorelTabsContentComponent.h"
#include "components/VorelComponentSelection.h"

namespace ContainerTest
{
    // A canvas for groups and tabs: containers and their members made by type and named.
    struct Containers : public CanvasTest::PanelCanvas
    {
        template <typename Widget = VorelComponent>
        Widget& make (const juce::Identifier& type, const juce::String& name, juce::Rectangle<int> bounds)
        {
            auto& component = add (type, bounds.getX(), bounds.getY());
            component.getOwner().setProperty (Ids::name, name, false);
            component.setBounds (bounds);
            return dynamic_cast<Widget&> (component);
        }

        VorelComponent* find (const juce::String& name, VorelPanel& inPanel)
        {
            auto* modulator = inPanel.getModulatorByName (name);
            return modulator != nullptr ? modulator->getComponent() : nullptr;
        }

        VorelComponent* find (const juce::String& name)     { return find (name, panel); }

        // Where the component lies on the canvas of its panel.
        static juce::Point<int> onCanvas (const juce::Component& component)
        {
            auto position = component.getPosition();

            for (auto* c = component.getParentComponent(); c != nullptr && dynamic_cast<const VorelPanelCanvas*> (c) == nullptr;
                 c = c->getParentComponent())
                position += c->getPosition();

            return position;
        }

        // A picture of the component alone.
        static juce::Image snapshot (juce::Component& component)
        {
            return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
        }

        // How many pixels of the area are dark (text).
        static int darkPixels (const juce::Image& image, juce::Rectangle<int> area)
        {
            int n = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (image.getPixelAt (x, y).getAlpha() > 128 && image.getPixelAt (x, y).getBrightness() < 0.3f)
                        ++n;

            return n;
        }

        // The panel saved as a file and opened again, as a new panel of the same manager.
        VorelPanel& saveAndReload()
        {
            const auto file = folder.folder.getChildFile ("containers.panel");
            const auto result = VorelPanel::savePanelXml (file, &panel, false);
            jassert (result.wasOk());
            juce::ignoreUnused (result);
            return *fixture.manager->addPanel (VorelPanel::openPanel (file));
        }

        VorelTest::TemporaryFolder folder;
    };
}
