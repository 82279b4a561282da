// The typed component getters of the script class "VorelPanel": each pair (long name, short name)
// gives the named modulator's component when it is of that widget class (or one derived from it),
// else nil.
#include "panel/VorelPanelScriptMembers.h"
#include "panel/VorelPanel.h"
#include "components/VorelComponent.h"
#include "components/VorelSlider.h"
#include "components/VorelLabel.h"
#include "components/VorelLCDLabel.h"
#include "components/VorelToggleButton.h"
#include "components/VorelImageButton.h"
#include "components/VorelButton.h"
#include "components/VorelCombo.h"
#include "components/VorelFixedSlider.h"
#include "components/VorelFixedImageSlider.h"
#include "components/VorelImageSlider.h"
#include "components/VorelListBox.h"
#include "components/VorelFileListBox.h"
#include "components/VorelWaveform.h"

namespace
{
    // Looks the component up by modulator name and narrows it to WidgetType. As a free function
    // taking the panel first, it can be bound like a method, with the script's self as the panel.
    template <typename WidgetType>
    WidgetType* componentOfClass (const VorelPanel& panel, const juce::String& modulatorName)
    {
        // The cast passes a null component through as null and gives null for another widget
        // class, and luabind hands a null pointer to the script as nil. So getCombo on a modulator
        // that shows a VorelWaveform gives nil, not an error.
        return dynamic_cast<WidgetType*> (panel.getComponent (modulatorName));
    }
}

// Called by wrapPanel before the class is registered. The casts need complete widget types, so a
// getter for a new widget also needs that widget's header above.
void addPanelComponentGetters (VorelPanelScriptClass& panelClass)
{
    // Both names of a pair are bound to the same function and have to stay in step. The slider
    // pair goes to VorelPanel::getSliderComponent instead, so a change to the template does not
    // reach it. No adopt policy is given, so the script never owns the component it receives.
    panelClass
        .def ("getWaveformComponent", &componentOfClass<VorelWaveform>)
        .def ("getWaveform", &componentOfClass<VorelWaveform>)
        .def ("getLabelComponent", &componentOfClass<VorelLabel>)
        .def ("getLabel", &componentOfClass<VorelLabel>)
        .def ("getLCDLabelComponent", &componentOfClass<VorelLCDLabel>)
        .def ("getLCDLabel", &componentOfClass<VorelLCDLabel>)
        .def ("getToggleButtonComponent", &componentOfClass<VorelToggleButton>)
        .def ("getToggleButton", &componentOfClass<VorelToggleButton>)
        .def ("getImageButtonComponent", &componentOfClass<VorelImageButton>)
        .def ("getImageButton", &componentOfClass<VorelImageButton>)
        .def ("getButtonComponent", &componentOfClass<VorelButton>)
        .def ("getButton", &componentOfClass<VorelButton>)
        .def ("getComboComponent", &componentOfClass<VorelCombo>)
        .def ("getCombo", &componentOfClass<VorelCombo>)
        .def ("getListBoxComponent", &componentOfClass<VorelListBox>)
        .def ("getListBox", &componentOfClass<VorelListBox>)
        .def ("getFileListBoxComponent", &componentOfClass<VorelFileListBox>)
        .def ("getFileListBox", &componentOfClass<VorelFileListBox>)
        .def ("getSliderComponent", &VorelPanel::getSliderComponent)
        .def ("getSlider", &VorelPanel::getSliderComponent)
        .def ("getFixedImageSliderComponent", &componentOfClass<VorelFixedImageSlider>)
        .def ("getFixedImageSlider", &componentOfClass<VorelFixedImageSlider>)
        .def ("getFixedSliderComponent", &componentOfClass<VorelFixedSlider>)
        .def ("getFixedSlider", &componentOfClass<VorelFixedSlider>)
        .def ("getImageSliderComponent", &componentOfClass<VorelImageSlider>)
        .def ("getImageSlider", &componentOfClass<VorelImageSlider>);
}
