-- MIDI from the synthesizer: screen replies are drawn, anything else is left alone.
function onMidiIn(message)
    K2000.safely(K2000.receive, message:getData())
end
