#pragma once

class VorelModulator;

// Told by the panel of every modulator whose value reached its tree (labels that show every value).
// Message thread.
class VorelCanvasModulatorListener
{
public:
    virtual ~VorelCanvasModulatorListener() = default;
    virtual void canvasModulatorChanged (VorelModulator* modulator) = 0;
};
