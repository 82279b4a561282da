// The typed component getters of the script class "VorelPanel": each pair (long name, short name)
// gives the named modulator's component when it is of that widget class, else nil. Widget classes
// that the program does not have yet answer nil for every name.
#include "panel/VorelPanelScriptMembers.h"
#include "panel/VorelPanel.h"
#include "components/VorelComponent.h"
#include "components/VorelSlider.h"

namespace
{
    VorelComponent* noWidgetOfThisClass (const VorelPanel&, const juce::String&)    { return nullptr; }
}

void addPanelComponentGetters (VorelPanelScriptClass& panelClass)
{
    panelClass
        .def ("getWaveformComponent", &noWidgetOfThisClass)
        .def ("getWaveform", &noWidgetOfThisClass)
        .def ("getLabelComponent", &noWidgetOfThisClass)
        .def ("getLabel", &noWidgetOfThisClass)
        .def ("getLCDLabelComponent", &noWidgetOfThisClass)
        .def ("getLCDLabel", &noWidgetOfThisClass)
        .def ("getToggleButtonComponent", &noWidgetOfThisClass)
        .def ("getToggleButton", &noWidgetOfThisClass)
        .def ("getImageButtonComponent", &noWidgetOfThisClass)
        .def ("getImageButton", &noWidgetOfThisClass)
        .def ("getButtonComponent", &noWidgetOfThisClass)
        .def ("getButton", &noWidgetOfThisClass)
        .def ("getComboComponent", &noWidgetOfThisClass)
        .def ("getCombo", &noWidgetOfThisClass)
        .def ("getListBoxComponent", &noWidgetOfThisClass)
        .def ("getListBox", &noWidgetOfThisClass)
        .def ("getFileListBoxComponent", &noWidgetOfThisClass)
        .def ("getFileListBox", &noWidgetOfThisClass)
        .def ("getSliderComponent", &VorelPanel::getSliderComponent)
        .def ("getSlider", &VorelPanel::getSliderComponent)
        .def ("getFixedImageSliderComponent", &noWidgetOfThisClass)
        .def ("getFixedImageSlider", &noWidgetOfThisClass)
        .def ("getFixedSliderComponent", &noWidgetOfThisClass)
        .def ("getFixedSlider", &noWidgetOfThisClass)
        .def ("getImageSliderComponent", &noWidgetOfThisClass)
        .def ("getImageSlider", &noWidgetOfThisClass);
}
