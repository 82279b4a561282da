/*
 * Sets up a panel without a visible window and a modulator list over it, and turns their state
 * into string arrays that tests can compare. Sliders are normally added first, then makeList
 * builds the list; rowNames, columnTitles and selectRows dereference list, so they need makeList
 * to have run. Changes pass between table and canvas through the message loop, which is why
 * makeList and selectRows run it until idle before they return.
 */
#pragma once

#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"
#include "editors/VorelPanelModulatorList.h"
#include "panel/VorelPanelUndoManager.h"
#include "support/AnsweringDialogs.h"
#include "support/RecordingLauncher.h"

namespace ModulatorListTest
{
    // A headless panel with sliders named as given (each at x = 10 * its position), and a modulator
    // list over it.
    struct ListFixture : public CanvasTest::PanelCanvas
    {
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
        RecordingLauncher& launcher = VorelTest::installRecordingLauncher();
        // Declared in the derived struct, so it is destroyed before the panel in the base that it
        // refers to.
        std::unique_ptr<VorelPanelModulatorList> list;

        void addSliders (const juce::StringArray& names)
        {
            for (const auto& name : names)
            {
                auto& component = add (Ids::uiSlider, 10 * panel.getNumModulators(), 0);
                component.getOwner().setProperty (Ids::name, name, false);
            }
        }

        // The new list is built before an earlier one is destroyed; a test that needs the old one
        // gone first resets list itself.
        VorelPanelModulatorList& makeList()
        {
            list = std::make_unique<VorelPanelModulatorList> (panel, fixture.manager->getPropertyDefinitions());
            VorelTest::runMessageLoopUntilIdle();
            return *list;
        }

        // The names of the rows, in row order.
        juce::StringArray rowNames() const
        {
            juce::StringArray names;

            for (int i = 0; i < list->getNumRows(); ++i)
                names.add (VorelPanelModulatorList::getModulatorPropertyText (list->getRowModulator (i), Ids::name));

            return names;
        }

        juce::StringArray canvasNames() const
        {
            juce::StringArray names;

            for (auto* component : *editor.getSelection())
                names.add (component->getOwner().getProperty (Ids::name).toString());

            return names;
        }

        juce::StringArray panelNames() const
        {
            juce::StringArray names;

            for (int i = 0; i < panel.getNumModulators(); ++i)
                names.add (panel.getModulatorByIndex (i)->getProperty (Ids::name).toString());

            return names;
        }

        juce::StringArray columnTitles() const
        {
            juce::StringArray titles;
            auto& header = list->getTable().getHeader();

            // Both calls pass true, so the index counts visible columns only; mixing the flags
            // would shift titles after a hidden column.
            for (int i = 0; i < header.getNumColumns (true); ++i)
                titles.add (header.getColumnName (header.getColumnIdOfIndex (i, true)));

            return titles;
        }

        void selectRows (std::initializer_list<int> rowsToSelect)
        {
            juce::SparseSet<int> set;

            // The end of a range is exclusive: row 3 becomes { 3, 4 }.
            for (int r : rowsToSelect)
                set.addRange ({ r, r + 1 });

            list->getTable().setSelectedRows (set);
            VorelTest::runMessageLoopUntilIdle();
        }
    };
}
