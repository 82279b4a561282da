/*
 * Tests the rows built for a panel's properties: which editor a row holds, its limits, the row's
 * height, its label text and label font, and the choices on offer. describeEditor boils an editor
 * down to a short string, so the expected editors can stand as text in tables of cases. The
 * table-driven tests build a row for a case, then compare it with that case's entry. One test
 * builds its own definitions from short XML strings, and another covers icon buttons made from SVG
 * text.
 */
#include "editors/PropertyEditorsSupport.h"
#include "editors/VorelTextPropertyComponent.h"
#include "editors/VorelBooleanPropertyComponent.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "editors/VorelButtonPropertyComponent.h"
#include "editors/VorelTimestampProperty.h"
#include "editors/VorelUnknownPropertyComponent.h"
#include "editors/VorelLuaMethodProperty.h"
#include "editors/VorelDrawableButtonFromSvg.h"
#include "editors/VorelSliderPropertyComponent.h"
#include "editors/VorelColourPropertyComponent.h"
#include "editors/VorelFontPropertyComponent.h"
#include "editors/VorelMultiMidiPropertyComponent.h"
#include "editors/VorelSysExPropertyComponent.h"
#include "editors/VorelExpressionProperty.h"
#include "editors/VorelFileProperty.h"
#include "editors/VorelModulatorListProperty.h"
#include "core/VorelIds.h"
#include <iostream>

// Which editor a row's factory puts in for each property type, with what limits and how high.

namespace
{
    // Tries one class after another with dynamic_cast and returns at the first match. A cast also
    // succeeds for a derived class, so a type deriving from another one listed here has to be
    // tested before its base. The tables compare the result exactly, so changing the wording here
    // means changing the expected strings too.
    juce::String describeEditor (juce::Component* editor)
    {
        if (auto* text = dynamic_cast<VorelTextPropertyComponent*> (editor))
        {
            auto& label = text->getLabel();
            return "VorelTextPropertyComponent(" + juce::String (label.getMaximumCharacters())
                   + (label.isMultiLine() ? ", multi-line" : ", single-line")
                   + (label.isEditableOnSingleClick() ? ", editable)" : ", read-only)");
        }
        if (dynamic_cast<VorelBooleanPropertyComponent*> (editor) != nullptr)  return "VorelBooleanPropertyComponent";
        if (auto* choice = dynamic_cast<VorelChoicePropertyComponent*> (editor))
            return juce::String ("VorelChoicePropertyComponent(") + (choice->isMapped() ? "mapped)" : "text)");
        if (dynamic_cast<VorelButtonPropertyComponent*> (editor) != nullptr)   return "VorelButtonPropertyComponent";
        if (dynamic_cast<VorelTimestampProperty*> (editor) != nullptr)         return "VorelTimestampProperty";
        if (dynamic_cast<VorelUnknownPropertyComponent*> (editor) != nullptr)  return "VorelUnknownPropertyComponent";
        if (dynamic_cast<VorelLuaMethodProperty*> (editor) != nullptr)         return "VorelLuaMethodProperty";
        // The limits go through int64 so that they print as plain whole numbers, which also drops
        // any fraction. The interval stays a double and can print in exponent form, as in
        // "-2147483648 to 2147483647 by 1e-09".
        if (auto* slider = dynamic_cast<VorelSliderPropertyComponent*> (editor))
            return "VorelSliderPropertyComponent(" + juce::String ((juce::int64) slider->getSlider().getMinimum()) + " to "
                   + juce::String ((juce::int64) slider->getSlider().getMaximum()) + " by "
                   + juce::String (slider->getSlider().getInterval()) + ")";
        if (dynamic_cast<VorelColourPropertyComponent*> (editor) != nullptr)   return "VorelColourPropertyComponent";
        if (dynamic_cast<VorelFontPropertyComponent*> (editor) != nullptr)     return "VorelFontPropertyComponent";
        if (dynamic_cast<VorelMultiMidiPropertyComponent*> (editor) != nullptr) return "VorelMultiMidiPropertyComponent";
        if (dynamic_cast<VorelSysExPropertyComponent*> (editor) != nullptr)    return "VorelSysExPropertyComponent";
        if (dynamic_cast<VorelExpressionProperty*> (editor) != nullptr)        return "VorelExpressionProperty";
        if (dynamic_cast<VorelFileProperty*> (editor) != nullptr)              return "VorelFileProperty";
        if (dynamic_cast<VorelModulatorListProperty*> (editor) != nullptr)     return "VorelModulatorListProperty";
        // A null editor fails every cast above and ends up here as "none". "other" means that a
        // row has an editor of a class this function does not list.
        return editor == nullptr ? "none" : "other";
    }

    // The rows, tree and panel used below come in through PanelRows. GoogleTest constructs a new
    // fixture object for each test.
    struct EditorsPropertyRowFactory : public ::testing::Test, public EditorsTest::PanelRows {};
}

TEST_F (EditorsPropertyRowFactory, PicksTheEditorAndRowHeightByType)
{
    struct Case { const char* property; int type; const char* editor; int height; };
    // Types 0 to 18 each appear once in order, then two more properties of type 1. A new type
    // needs an entry here and, if it brings a new editor class, a cast in describeEditor. The
    // height is that of the whole row, so the multi-line texts, at 96 and 64, differ from the
    // single-line ones at 25.
    const Case cases[] = {
        { "uiSliderMin",                  0, "VorelSliderPropertyComponent(-2147483648 to 2147483647 by 1e-09)", 25 },
        { "componentGroupName",           1, "VorelTextPropertyComponent(1024, single-line, editable)", 25 },
        { "uiLabelText",                  2, "VorelTextPropertyComponent(32768, multi-line, editable)", 96 },
        { "componentVisibleName",         3, "VorelTextPropertyComponent(8192, multi-line, editable)", 64 },
        { "modulatorMute",                4, "VorelBooleanPropertyComponent", 25 },
        { "midiMessageType",              5, "VorelChoicePropertyComponent(mapped)", 25 },
        { "vorelColourScheme",            6, "VorelChoicePropertyComponent(text)", 25 },
        { "uiLabelBgColour",              7, "VorelColourPropertyComponent", 25 },
        { "uiLabelFont",                  8, "VorelFontPropertyComponent", 25 },
        { "midiMessageMultiList",         9, "VorelMultiMidiPropertyComponent", 128 },
        { "midiMessageSysExFormula",     10, "VorelSysExPropertyComponent", 28 },
        { "luaPanelMidiReceived",        11, "VorelLuaMethodProperty", 25 },
        { "uiTabsAddTab",                12, "VorelButtonPropertyComponent", 25 },
        { "modulatorValueExpression",    13, "VorelExpressionProperty", 64 },
        { "noSuchProperty",              14, "VorelUnknownPropertyComponent", 25 },
        { "modulatorValue",              15, "VorelTextPropertyComponent(1024, single-line, read-only)", 25 },
        { "vorelVstFile",                16, "VorelFileProperty", 25 },
        { "time",                        17, "VorelTimestampProperty", 25 },
        { "uiXYSurfaceDestinationX",     18, "VorelModulatorListProperty", 25 },
        { "uiComboSelectedIndex",         1, "VorelTextPropertyComponent(1024, single-line, editable)", 25 },
        { "uiComboSelectedId",            1, "VorelTextPropertyComponent(1024, single-line, editable)", 25 },
    };

    // The column widths of 19, 27 and 12 characters match the paddedRight calls in the loop, so
    // change both together.
    std::cout << "type               property                   row height  editor\n";
    for (const auto& c : cases)
    {
        auto made = row (c.property, tree);
        const auto editor = describeEditor (made->getEditor());
        // Printed ahead of the checks, so the table also shows what a failing row really holds.
        std::cout << VorelPropertyDefinitions::propertyTypeToString (made->getPropertyType()).paddedRight (' ', 19)
                  << juce::String (c.property).paddedRight (' ', 27)
                  << juce::String (made->getPreferredHeight()).paddedRight (' ', 12) << editor << "\n";

        // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the property name in
        // the message tells which case failed.
        EXPECT_EQ (c.type, made->getPropertyType()) << c.property;
        EXPECT_EQ (editor, c.editor) << c.property;
        EXPECT_EQ (c.height, made->getPreferredHeight()) << c.property;
        EXPECT_EQ (1, made->getNumChildComponents()) << c.property;
        EXPECT_EQ (made->getName(), c.property);
        // The expected bounds are asked of the row's own look and feel instead of being written as
        // numbers, so the check holds for whatever layout that look and feel returns.
        EXPECT_EQ (made->getEditor()->getBounds(),
                   made->getLookAndFeel().getPropertyComponentContentPosition (*made)) << c.property;
    }
}

TEST_F (EditorsPropertyRowFactory, LabelsRowsWithDescriptionsOrTheIdsThePanelAsksFor)
{
    struct Case { const char* property; bool displayIds; bool withPanel; const char* label; };
    // The id replaces the description only when the flag is set and the row is given the panel:
    // the third case has the flag on but no panel, and keeps the description. A property without a
    // definition shows its own name even with the flag off.
    const Case cases[] = {
        { "modulatorValue", false, true, "Current modulator value" },
        { "modulatorValue", true, true, "modulatorValue" },
        { "modulatorValue", true, false, "Current modulator value" },
        { "noSuchProperty", false, true, "noSuchProperty" },
    };

    for (const auto& c : cases)
    {
        // Set before the row is created, and for each case anew, so no case inherits the flag of
        // the one before. The null argument means that no undo manager records the change.
        panel.getPanelTree().setProperty (Ids::panelPropertyDisplayIDs, c.displayIds, nullptr);
        EXPECT_EQ (row (c.property, tree, c.withPanel)->getVisibleText(), c.label) << c.property << " " << c.displayIds;
    }
}

TEST_F (EditorsPropertyRowFactory, SizesTheLabelFontByTheRowHeight)
{
    auto made = row (Ids::uiLabelText, tree);
    struct Case { int height; float font; };
    // The expected sizes fit 0.55 of the row height, with the height capped at 24: 20 gives 11.0,
    // while 25 and 60 both give 13.2. The same row shrinks and then grows again, so a size kept
    // from an earlier height would show up.
    for (const auto& c : { Case { 60, 13.2f }, Case { 20, 11.0f }, Case { 25, 13.2f } })
    {
        made->setSize (400, c.height);
        EXPECT_NEAR (c.font, made->getLabelFont().getHeight(), 0.001f) << c.height;
    }
}

TEST_F (EditorsPropertyRowFactory, CallerChoicesReplaceTheMetadataOnlyWhenThereAreAny)
{
    const juce::StringArray none, devices { "Loop A", "Loop B", "-- None" };

    // Both lists are passed but empty, which must count as no choice by the caller: the ten
    // choices from the property's metadata stay.
    auto own = row (Ids::midiMessageType, tree, true, &none, &none);
    EXPECT_EQ (editorOf<VorelChoicePropertyComponent> (*own).getChoices().size(), 10);

    auto given = row (Ids::panelMidiInputDevice, tree, true, &devices, &devices);
    // A reference into the editor that the row holds, so the row has to stay alive while the combo
    // box is used.
    auto& combo = editorOf<VorelChoicePropertyComponent> (*given).getComboBox();
    EXPECT_EQ (3, combo.getNumItems());
    // Item indexes start at 0, so this is the third entry. Separators are not part of getNumItems,
    // so the count of 3 shows that the text with leading dashes came in as an ordinary item.
    EXPECT_EQ (combo.getItemText (2), "-- None");
}

TEST_F (EditorsPropertyRowFactory, MakesIconButtonsFromSvg)
{
    const juce::String svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                             "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";
    auto both = createDrawableButtonFromSvg ("edit", svg, svg, juce::MouseCursor::PointingHandCursor);
    EXPECT_EQ (both->getName(), "edit");
    EXPECT_NE (nullptr, both->getNormalImage());
    EXPECT_NE (nullptr, both->getDownImage());
    EXPECT_EQ (juce::DrawableButton::ImageFitted, both->getStyle());

    // Text that is not SVG in place of the second image must not cost the button its normal image.
    auto normalOnly = createDrawableButtonFromSvg ("x", svg, "not svg", juce::MouseCursor::NormalCursor);
    EXPECT_NE (nullptr, normalOnly->getNormalImage());
}

TEST_F (EditorsPropertyRowFactory, EntriesWithoutATextOrATypeStillMakeWorkingRows)
{
    // "bare" has neither text nor type, "untyped" lacks only the type, and "missing", used below,
    // is not defined at all.
    const VorelPropertyDefinitions sparse ("<vorelIds><id name=\"bare\"/><id name=\"untyped\" text=\"No type\"/>"
                                           "<constants/></vorelIds>", "<vendors/>");
    tree.setProperty ("bare", "b", nullptr);

    struct Case { const char* property; const char* label; int type; const char* editor; };
    // A defined id without text gets an empty label, whereas an undefined id falls back to its own
    // name. Without a type the row becomes type 1, a single-line text; only the undefined id gets
    // type 14.
    const Case cases[] = {
        { "bare", "", 1, "VorelTextPropertyComponent(1024, single-line, editable)" },
        { "untyped", "No type", 1, "VorelTextPropertyComponent(1024, single-line, editable)" },
        { "missing", "missing", 14, "VorelUnknownPropertyComponent" },
    };

    for (const auto& c : cases)
    {
        // Asks the sparse definitions directly, so that labels and types come from the XML above.
        auto made = sparse.createPropertyComponent (c.property, tree, &panel);
        EXPECT_EQ (made->getVisibleText(), c.label) << c.property;
        EXPECT_EQ (made->getPropertyType(), c.type) << c.property;
        EXPECT_EQ (describeEditor (made->getEditor()), c.editor) << c.property;
    }

    // A vendors element without children is accepted and gives an empty tree.
    EXPECT_EQ (0, sparse.getVendorTree().getNumChildren());
}
