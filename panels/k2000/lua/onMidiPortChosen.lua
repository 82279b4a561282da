-- A MIDI port chosen in one of the panel's two lists: the output the synthesizer listens on or the
-- input it answers on. The screen is asked for again through the new port. Only a choice in the
-- list counts: the lists set their own value when they are filled, and a program brings back the
-- ports themselves (the panel's MIDI properties), not positions in lists that may have changed.
function onMidiPortChosen(mod, value, source)
    local K = K2000
    local list = K.portLists ~= nil and K.portLists[mod:getName()] or nil
    if K.filling or list == nil or source ~= 4 then
        return
    end
    panel:setPropertyString(list.property, list.names[value + 1] or "-- None")
    K.reconnect()
end
