#pragma once

#include "application/VorelManagerFixture.h"
#include "editors/VorelPropertyComponent.h"
#include "editors/VorelPropertyDefinitions.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelUndoManager.h"

namespace EditorsTest
{
    // A headless manager with one panel whose history starts empty, and rows made for the panel.
    struct PanelRows
    {
        PanelRows()
        {
            undo().clearUndoHistory();
            VorelTest::runMessageLoopUntilIdle();
        }

        VorelPropertyDefinitions& definitions()     { return fixture.manager->getPropertyDefinitions(); }
        VorelPanelUndoManager& undo()               { return *panel.getUndoManager(); }

        // A row of the property on the tree, sized as a pane would size it, and refreshed.
        std::unique_ptr<VorelPropertyComponent> row (const juce::Identifier& name, const juce::ValueTree& tree,
                                                     bool withPanel = true,
                                                     const juce::StringArray* choices = nullptr,
                                                     const juce::StringArray* values = nullptr)
        {
            auto made = definitions().createPropertyComponent (name, tree, withPanel ? &panel : nullptr, choices, values);
            made->setBounds (0, 0, 400, made->getPreferredHeight());
            made->refresh();
            return made;
        }

        template <class Editor>
        static Editor& editorOf (VorelPropertyComponent& row)
        {
            auto* editor = dynamic_cast<Editor*> (row.getEditor());
            jassert (editor != nullptr);
            return *editor;
        }

        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        juce::ValueTree tree { "modulator" };
    };
}
