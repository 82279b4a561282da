-- The alpha wheel turned: its steps are gathered for a moment and sent as one wheel event. Near
-- either end of its travel the wheel is set back to its middle, so it turns on for ever.
K2000 = K2000 or {}

function onWheel(mod, value, source)
    local K = K2000
    if K.recentring then
        return
    end
    local step = value - (K.wheelLast or 64)
    K.wheelLast = value
    -- A jump this large is the wheel being set back, not a turn.
    if math.abs(step) > 24 then
        return
    end
    K.wheelClicks = (K.wheelClicks or 0) + step
    timer:startTimer(K.WHEEL_TIMER, 40)
end

function K2000.sendWheel()
    local K = K2000
    local clicks = K.wheelClicks or 0
    K.wheelClicks = 0
    K.turnWheel(clicks)

    local wheel = panel:getModulatorByName("wheel")
    local last = K.wheelLast or 64
    if wheel ~= nil and (last < 16 or last > 111) then
        K.recentring = true
        wheel:setValue(64, false, true)
        K.wheelLast = 64
        K.recentring = false
    end
end
