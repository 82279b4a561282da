-- The panel is up: list the MIDI ports to choose from, take the saved device ID, start asking the
-- synthesizer for its screen.
K2000 = K2000 or {}

function onPanelLoaded(mode)
    local K = K2000
    K.fillDeviceChoices()

    local id = panel:getModulatorByName("deviceId")
    if id ~= nil then
        local index = id:getValue()
        K.deviceId = (index <= 0 or index > 127) and K.ANY_DEVICE or index - 1
    end

    local wheel = panel:getModulatorByName("wheel")
    K.wheelLast = wheel ~= nil and wheel:getValue() or 64
    K.wheelClicks = 0

    timer:setCallback(1, function(timerId) K2000.askScreen() end)
    timer:setCallback(2, function(timerId) timer:stopTimer(2) K2000.askScreen() end)
    timer:setCallback(3, function(timerId) timer:stopTimer(3) K2000.sendWheel() end)
    timer:startTimer(1, 1000)
    K.askScreen()
end

-- Fills one combo with "-- None" and the ports of a kind, showing the one the panel uses; a choice
-- in it sets the panel's property (onMidiPortChosen).
local function fill(comboName, kind, property)
    local combo = panel:getModulatorByName(comboName)
    if combo == nil then
        return
    end
    local names = { "-- None" }
    for i = 0, devices:getNumDevices(kind) - 1 do
        names[#names + 1] = devices:getDeviceName(i, kind)
    end
    local current = panel:getPropertyString(property)
    local chosen = 0
    for i, name in ipairs(names) do
        if name == current then
            chosen = i - 1
        end
    end
    combo:getComponent():setPropertyString("uiComboContent", table.concat(names, "\n"))
    combo:setValue(chosen, false, true)
    K2000.portLists[comboName] = { names = names, property = property }
end

function K2000.fillDeviceChoices()
    local K = K2000
    K.filling = true
    K.portLists = {}
    fill("midiOutput", VorelMIDIDeviceManager.outputDevice, "panelMidiOutputDevice")
    fill("midiInput", VorelMIDIDeviceManager.inputDevice, "panelMidiInputDevice")
    K.filling = false
end
