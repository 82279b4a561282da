-- A front-panel key was clicked: the synthesizer gets its press and release; the key's number is the
-- modulator's custom index.
function onKey(mod, value, source)
    K2000.safely(K2000.pressButton, mod:getPropertyInt("modulatorCustomIndex"))
end
