-- The MIDI port the synthesizer listens on.
function onMidiOutputChosen(mod, value, source)
    local K = K2000
    if K.filling or K.outputNames == nil then
        return
    end
    panel:setPropertyString("panelMidiOutputDevice", K.outputNames[value + 1] or "-- None")
    K.askScreen()
end
