-- A MIDI port chosen in one of the panel's two lists: the output the synthesizer listens on or the
-- input it answers on. The screen is asked for again through the new port.
function onMidiPortChosen(mod, value, source)
    local K = K2000
    local list = K.portLists ~= nil and K.portLists[mod:getName()] or nil
    if K.filling or list == nil then
        return
    end
    panel:setPropertyString(list.property, list.names[value + 1] or "-- None")
    K.askScreen()
end
