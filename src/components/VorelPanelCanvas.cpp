#include "components/VorelPanelCanvas.h"

VorelPanelCanvas::VorelPanelCanvas (VorelPanelEditor& ownerToUse)
    : owner (ownerToUse)
{
    setSize (600, 400);
}

VorelPanelCanvas::~VorelPanelCanvas() = default;
