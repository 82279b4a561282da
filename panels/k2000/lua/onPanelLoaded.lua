-- The panel is up: list the MIDI ports to choose from, take the saved device ID, start asking the
-- synthesizer for its screen.
K2000 = K2000 or {}

function onPanelLoaded(mode)
    K2000.startTimers()
    K2000.takeSettings()
end

-- The ports and the device ID the panel has now (after it loaded, and after a saved program brought
-- them back): shown in the lists, and the screen asked for through them.
function K2000.takeSettings()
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
    K.reconnect()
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
    -- A port the panel names that is not here now stays its choice, shown as it is named.
    if chosen == 0 and current ~= "" and current ~= "-- None" then
        names[#names + 1] = current
        chosen = #names - 1
    end
    -- The new content leaves the list with nothing selected: the choice is selected again, and the
    -- modulator holds its position.
    local component = combo:getComponent()
    component:setPropertyString("uiComboContent", table.concat(names, "\n"))
    component:setSelectedItemIndex(chosen, true)
    combo:setValue(chosen, true, true)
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
