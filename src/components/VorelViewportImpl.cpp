#include "components/VorelViewportImpl.h"
#include "components/VorelPanelViewport.h"

VorelViewportImpl::VorelViewportImpl (VorelPanelViewport& ownerToUse)
    : juce::Viewport (juce::String()), owner (ownerToUse)
{
    setSingleStepSizes (16, 16);
    addKeyListener (this);
}

VorelViewportImpl::~VorelViewportImpl()
{
    removeKeyListener (this);
}

void VorelViewportImpl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.mods.isCtrlDown() || e.mods.isAltDown())
    {
        owner.setZoom (owner.getZoom() * (wheel.deltaY > 0.0f ? 1.1 : 0.9), e.getEventRelativeTo (this).getPosition());
        return;
    }

    // The framework's viewport scrolls by the wheel times 14 single steps (at least one pixel) and
    // hands an unused movement on to its parent.
    juce::Viewport::mouseWheelMove (e, wheel);
}
