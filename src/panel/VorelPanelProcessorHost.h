#pragma once

class VorelPanelProcessor;

// The host's audio processor as a panel's host-MIDI processor sees it: the list of per-panel
// processors that each host block visits. The audio processor implements it. Message thread.
class VorelPanelProcessorHost
{
public:
    virtual ~VorelPanelProcessorHost() = default;

    virtual void addPanelProcessor (VorelPanelProcessor* panelProcessor) = 0;
    virtual void removePanelProcessor (VorelPanelProcessor* panelProcessor) = 0;

    // The processor is going: its entry reads as gone from now on.
    virtual void panelProcessorDeleted (VorelPanelProcessor* panelProcessor) = 0;
};
