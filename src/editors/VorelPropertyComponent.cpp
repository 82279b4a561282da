/*
 * Picks an editor widget from the type text of a property's definition and places it beside a
 * drawn label. The constructor chooses once, through createPropertyChild, which also settles the
 * label text, the type number and the row height; the other methods refresh, paint or place what
 * was made then. The editor is not kept in a member but found again as child 0, so refresh and
 * resized depend on it being the first child. A property without a valid definition still gets a
 * row, with the editor for unknown properties.
 */
#include "editors/VorelPropertyComponent.h"
#include "editors/VorelPropertyChild.h"
#include "editors/VorelPropertyDefinitions.h"
#include "editors/VorelPropertyValueSource.h"
#include "editors/VorelTextPropertyComponent.h"
#include "editors/VorelBooleanPropertyComponent.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "editors/VorelButtonPropertyComponent.h"
#include "editors/VorelTimestampProperty.h"
#include "editors/VorelUnknownPropertyComponent.h"
#include "editors/VorelLuaMethodProperty.h"
#include "editors/VorelColourPropertyComponent.h"
#include "editors/VorelSysExPropertyComponent.h"
#include "editors/VorelSliderPropertyComponent.h"
#include "editors/VorelFileProperty.h"
#include "editors/VorelExpressionProperty.h"
#include "editors/VorelFontPropertyComponent.h"
#include "editors/VorelModulatorListProperty.h"
#include "editors/VorelMultiMidiPropertyComponent.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"

namespace
{
    using Attributes = VorelPropertyDefinitions::Attributes;

    // The default of 25 has to agree with the height the constructor gives the base class, because
    // createPropertyChild leaves the height alone when it gets 25 back.
    int rowHeightFor (int type)
    {
        using T = VorelPropertyDefinitions::PropertyType;
        switch (type)
        {
            case T::MultiLine:      return 96;
            case T::MultiLineSmall: return 64;
            case T::Expression:     return 64;
            case T::MultiMidi:      return 128;
            case T::SysEx:          return 28;
            default:                return 25;
        }
    }

    // A numeric attribute of a definition, or the given number where it is absent.
    double number (const juce::ValueTree& definition, const juce::Identifier& attribute, double absent)
    {
        // Asking hasProperty first keeps a written "0" apart from a missing attribute: "0" gives
        // 0.0, a missing one gives the fallback.
        return definition.hasProperty (attribute) ? definition.getProperty (attribute).toString().getDoubleValue() : absent;
    }
}

VorelPropertyComponent::VorelPropertyComponent (const juce::Identifier& name, const juce::ValueTree& element,
                                                const juce::ValueTree& definition, VorelPanel* owningPanel,
                                                const juce::StringArray& choices,
                                                const juce::Array<juce::var>& values,
                                                const VorelPropertyDefinitions* definitionsToUse)
    : juce::PropertyComponent (name.toString(), 25),
      propertyElement (element),
      propertyName (name),
      identifierDefinition (definition),
      panel (owningPanel),
      definitions (definitionsToUse)
{
    // Repaints the row when the mouse enters or leaves, which the underlined label in paint needs
    // to stay current.
    setRepaintsOnMouseActivity (true);

    if (identifierDefinition.isValid())
    {
        // After release the row owns the editor through its list of children, and the destructor
        // frees it.
        if (auto editor = createPropertyChild (choices, values))
            addAndMakeVisible (editor.release());
    }
    else
    {
        // createPropertyChild does not run on this path, so label and type are set here. Left
        // alone, propertyType would stay 0, which means Numeric.
        addAndMakeVisible (new VorelUnknownPropertyComponent (propertyName, propertyElement));
        visibleText = propertyName.toString();
        propertyType = VorelPropertyDefinitions::UnknownProperty;
    }
}

VorelPropertyComponent::~VorelPropertyComponent()
{
    // The base component only detaches its children, so the editor added as a raw pointer would
    // leak without this.
    deleteAllChildren();
}

std::unique_ptr<juce::Component> VorelPropertyComponent::createPropertyChild (const juce::StringArray& choices,
                                                                              const juce::Array<juce::var>& values)
{
    using T = VorelPropertyDefinitions::PropertyType;

    auto value = VorelPropertyValueSource::makeValue (propertyElement, propertyName,
                                                      panel != nullptr ? panel->getUndoManager() : nullptr);

    // The label must be settled before the switch, since the ActionButton case passes it to its
    // editor.
    if (panel != nullptr && (bool) panel->getProperty (Ids::panelPropertyDisplayIDs))
        visibleText = propertyName.toString();
    else
        visibleText = identifierDefinition.getProperty (Attributes::text).toString();

    // A missing or unknown type text becomes Text, which has no case of its own below and is
    // served by the default branch.
    propertyType = VorelPropertyDefinitions::propertyTypeFromString (identifierDefinition.getProperty (Attributes::type).toString());

    const int height = rowHeightFor (propertyType);

    if (height != 25)
        setPreferredHeight (height);

    switch (propertyType)
    {
        case T::MultiLine:      return std::make_unique<VorelTextPropertyComponent> (value, 32768, true, false);
        case T::MultiLineSmall: return std::make_unique<VorelTextPropertyComponent> (value, 8192, true, false);
        case T::ReadOnly:       return std::make_unique<VorelTextPropertyComponent> (value, 1024, false, true);
        case T::Bool:
            return std::make_unique<VorelBooleanPropertyComponent> (value, identifierDefinition.getProperty (Attributes::defaults).toString());
        // The two Var types differ only in the last flag. The lists are passed by address, and in
        // createPropertyComponent they are locals that end with that call, so pointers kept beyond
        // the editor's constructor would dangle.
        case T::VarNumeric:     return std::make_unique<VorelChoicePropertyComponent> (value, &choices, &values, true);
        case T::VarText:        return std::make_unique<VorelChoicePropertyComponent> (value, &choices, &values, false);
        case T::ActionButton:   return std::make_unique<VorelButtonPropertyComponent> (value, visibleText);
        case T::Timestamp:      return std::make_unique<VorelTimestampProperty> (value);
        case T::UnknownProperty: return std::make_unique<VorelUnknownPropertyComponent> (propertyName, propertyElement);
        case T::LuaMethod:      return std::make_unique<VorelLuaMethodProperty> (value, propertyName, panel);
        case T::Colour:         return std::make_unique<VorelColourPropertyComponent> (value);
        case T::SysEx:
            return std::make_unique<VorelSysExPropertyComponent> (value, propertyElement, propertyName, panel,
                                                                  definitions != nullptr ? definitions->getVendorTree() : juce::ValueTree());
        case T::Numeric:
            // Each limit falls back by itself: a definition that gives only a max of 1000 yields
            // the range 0 to 1000 in steps of 1.
            return std::make_unique<VorelSliderPropertyComponent> (value, number (identifierDefinition, Attributes::min, 0.0),
                                                                   number (identifierDefinition, Attributes::max, 127.0),
                                                                   number (identifierDefinition, Attributes::interval, 1.0));
        case T::FileProperty:
            return std::make_unique<VorelFileProperty> (value, definitions != nullptr ? definitions->getApplicationSettings()
                                                                                      : juce::ValueTree());
        case T::Expression:     return std::make_unique<VorelExpressionProperty> (value);
        case T::ModulatorList:  return std::make_unique<VorelModulatorListProperty> (value, panel);
        case T::MultiMidi:      return std::make_unique<VorelMultiMidiPropertyComponent> (value);
        // The font source is looked up while the row is being made, so setting one later does not
        // change existing rows. Without a source the text editor stands in, yet getPropertyType
        // still answers Font.
        case T::Font:
            if (definitions != nullptr && definitions->getFontSource() != nullptr)
                return std::make_unique<VorelFontPropertyComponent> (value, *definitions->getFontSource());
            return std::make_unique<VorelTextPropertyComponent> (value, 1024, false, false);

        default:                return std::make_unique<VorelTextPropertyComponent> (value, 1024, false, false);
    }
}

void VorelPropertyComponent::refresh()
{
    // The editor is held as a plain component, so the cast looks sideways for the refresh
    // interface. A missing editor, or one without that interface, is skipped.
    if (auto* child = dynamic_cast<VorelPropertyChild*> (getEditor()))
        child->refresh();
}

void VorelPropertyComponent::paint (juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    lf.drawPropertyComponentBackground (g, getWidth(), getHeight(), *this);

    // The underline must be set before setFont, which hands the graphics context its own copy.
    // isMouseOver leaves children out, so the label is not underlined while the pointer is over
    // the editor.
    font.setUnderline (isMouseOver());
    g.setFont (font);
    g.setColour (findColour (juce::PropertyComponent::labelTextColourId));

    const auto content = lf.getPropertyComponentContentPosition (*this);
    // The label starts at x = 3 and ends 2 pixels before the editor: with content at x = 100 it is
    // 95 wide and ends at 98. Longer texts are fitted into at most two lines.
    g.drawFittedText (visibleText, 3, 0, content.getX() - 5, getHeight(), juce::Justification::centredLeft, 2);
}

void VorelPropertyComponent::resized()
{
    // The cap at 24 keeps labels of tall rows the same size as the usual ones: heights of 25 and
    // 96 both give 13.2, while a height of 20 gives 11.
    font.setHeight ((float) juce::jmin (getHeight(), 24) * 0.55f);

    if (auto* editor = getEditor())
        editor->setBounds (getLookAndFeel().getPropertyComponentContentPosition (*this));
}
