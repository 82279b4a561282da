-- The synthesizer's device ID: "Any" (127) or 0 to 126.
function onDeviceIdChosen(mod, value, source)
    local K = K2000
    K.deviceId = (value <= 0 or value > 127) and K.ANY_DEVICE or value - 1
    K.reconnect()
end
