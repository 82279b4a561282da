-- The MIDI port the synthesizer answers on.
function onMidiInputChosen(mod, value, source)
    local K = K2000
    if K.filling or K.inputNames == nil then
        return
    end
    panel:setPropertyString("panelMidiInputDevice", K.inputNames[value + 1] or "-- None")
    K.askScreen()
end
