-- The K2000 / K2500 front panel: the synthesizer's SysEx (F0 07 <device id> 78 <type> ... F7), the
-- questions for its screen and their pacing, the last good screen it sent, and the display's notice
-- when nothing answers. Shared by the panel's other methods; runs on the message thread like every
-- script.
K2000 = K2000 or {}
local K = K2000

K.MAKER, K.PRODUCT = 0x07, 0x78
K.PANEL, K.ALLTEXT, K.GETGRAPHICS, K.SCREENREPLY = 0x14, 0x15, 0x18, 0x19
K.UP, K.DOWN, K.WHEEL = 0x08, 0x09, 0x0D
K.ROWS, K.COLUMNS = 8, 40
K.TEXT_BYTES, K.GRAPHICS_BYTES = 320, 2560
-- A screen reply: F0 07 <device id> 78 19, the screen's bytes, the 00 that ends them, F7. A text
-- reply holds the characters up to the 00: 320 are a whole screen, fewer a screen caught while it
-- was redrawn. A graphics reply holds 2,560 bytes.
K.DATA_OFFSET = 5
K.TEXT_MESSAGE, K.GRAPHICS_MESSAGE = 327, 2567
K.ANY_DEVICE = 127

-- The MIDI cable carries 3,125 bytes a second: a text reply takes 105 ms, a graphics reply 821 ms,
-- and the synthesizer sends one reply at a time, in the order it was asked. So the panel keeps at
-- most one question of each kind outstanding, asks for the text first and for the graphics only
-- when the keys have rested for a moment, and leaves the cable mostly free when idle.
K.BYTES_PER_MS = 3.125
K.MARGIN_MS = 300          -- on top of a reply's wire time before its question counts as lost
K.IDLE_TEXT_MS = 1000      -- the text is asked for a second after the last time when idle
K.IDLE_GRAPHICS_ROUNDS = 4 -- and the graphics every fourth idle round (or when the text changed)
K.QUIET_MS = 150           -- keys resting this long let the graphics be asked for
K.MAX_RETRIES = 4          -- unusable replies asked for again at once, then at the next round
K.LOST_FOR_NOTICE = 3      -- questions lost in a row before the display says nothing answers

-- The panel's timers.
K.IDLE_TIMER, K.QUIET_TIMER, K.WHEEL_TIMER, K.TEXT_LOST_TIMER, K.GRAPHICS_LOST_TIMER = 1, 2, 3, 4, 5

K.deviceId = K.deviceId or K.ANY_DEVICE
K.rows = K.rows or {}                -- the last good screen text, 8 strings of 40 characters
-- The last good graphics, 2560 characters of 6 pixels each (codes 0 to 63).
K.graphicsBytes = K.graphicsBytes or string.rep("\0", K.GRAPHICS_BYTES)
K.replyBytes = K.replyBytes or {}    -- the bytes of the last reply
K.goodReplies = K.goodReplies or 0   -- replies drawn
K.graphicsDrawn = K.graphicsDrawn or 0
K.ignoredReplies = K.ignoredReplies or 0
K.lostQuestions = K.lostQuestions or 0
K.outstanding = {}                   -- the questions asked and not answered, oldest first
K.wanted = { text = false, graphics = false }
K.retries = { text = 0, graphics = 0 }
K.quiet = true
K.idleRounds = 0
K.lostInARow = 0
K.noReply = false
K.waitingText, K.waitingGraphics = false, false

for r = 1, K.ROWS do
    K.rows[r] = K.rows[r] or string.rep(" ", K.COLUMNS)
end

-- Runs f(...) and keeps an error inside: it is written to the log, and the timer or method that
-- ran it stays in service for the next event.
function K.safely(f, ...)
    local ok, err = pcall(f, ...)
    if not ok then
        console("K2000 front panel: " .. tostring(err))
    end
    return ok
end

-- One SysEx message to the synthesizer: its header, the type, the body bytes, the end.
function K.message(messageType, body)
    local bytes = { 0xF0, K.MAKER, K.deviceId, K.PRODUCT, messageType }
    for _, b in ipairs(body) do
        bytes[#bytes + 1] = b
    end
    bytes[#bytes + 1] = 0xF7
    return VorelMidiMessage(VorelLuaObjectWrapper(bytes))
end

function K.send(messageType, body)
    panel:sendMidiMessageNow(K.message(messageType, body))
end

local function wireMs(bytes)
    return bytes / K.BYTES_PER_MS
end

local replyBytesOf = { text = K.TEXT_MESSAGE, graphics = K.GRAPHICS_MESSAGE }

local function isOutstanding(kind)
    for _, asked in ipairs(K.outstanding) do
        if asked == kind then
            return true
        end
    end
    return false
end

local function noteWaiting()
    K.waitingText, K.waitingGraphics = isOutstanding("text"), isOutstanding("graphics")
end

local function lostTimer(kind)
    return kind == "text" and K.TEXT_LOST_TIMER or K.GRAPHICS_LOST_TIMER
end

local function ask(kind)
    -- The reply comes after those of the questions still outstanding.
    local ahead = 0
    for _, asked in ipairs(K.outstanding) do
        ahead = ahead + wireMs(replyBytesOf[asked])
    end
    K.outstanding[#K.outstanding + 1] = kind
    K.wanted[kind] = false
    timer:startTimer(lostTimer(kind), math.ceil(ahead + wireMs(replyBytesOf[kind]) + K.MARGIN_MS))
    if kind == "text" then
        K.send(K.ALLTEXT, {})
        timer:startTimer(K.IDLE_TIMER, K.IDLE_TEXT_MS)
    else
        K.send(K.GETGRAPHICS, {})
        K.idleRounds = 0
    end
    noteWaiting()
end

local function repaintDisplay()
    local display = panel:getComponent("display")
    if display ~= nil then
        display:repaint()
    end
end

function K.setNoReply(noReply)
    if K.noReply ~= noReply then
        K.noReply = noReply
        K.textPictures = nil
        repaintDisplay()
    end
end

local function portChosen(property)
    local name = panel:getPropertyString(property)
    return name ~= "" and name ~= "-- None"
end

-- Whether both MIDI ports are chosen: without them there is no one to ask.
function K.portsChosen()
    return portChosen("panelMidiOutputDevice") and portChosen("panelMidiInputDevice")
end

-- Asks what is wanted and may be asked now: the text first, the graphics once the text has come
-- and the keys are at rest.
function K.pump()
    if not K.portsChosen() then
        K.setNoReply(true)
        return
    end
    if K.wanted.text and not isOutstanding("text") then
        ask("text")
    end
    if K.wanted.graphics and K.quiet and #K.outstanding == 0 then
        ask("graphics")
    end
end

-- The whole screen, text then graphics, as soon as the cable allows.
function K.askScreen()
    K.wanted.text, K.wanted.graphics = true, true
    K.retries.text, K.retries.graphics = 0, 0
    K.pump()
end

-- Other ports or another device ID: the questions asked before will not be answered, and the
-- screen is asked for through the new ones.
function K.reconnect()
    for _, asked in ipairs(K.outstanding) do
        timer:stopTimer(lostTimer(asked))
    end
    K.outstanding = {}
    K.lostInARow = 0
    noteWaiting()
    K.setNoReply(false)
    K.askScreen()
end

-- A question whose reply has not come in its time: asked again at the next round.
function K.lost(kind)
    timer:stopTimer(lostTimer(kind))
    for i, asked in ipairs(K.outstanding) do
        if asked == kind then
            table.remove(K.outstanding, i)
            break
        end
    end
    noteWaiting()
    K.wanted[kind] = true
    K.lostQuestions = K.lostQuestions + 1
    K.lostInARow = K.lostInARow + 1
    if K.lostInARow >= K.LOST_FOR_NOTICE then
        K.setNoReply(true)
    end
end

-- The idle round: the text every second, the graphics every few seconds.
function K.idle()
    K.idleRounds = K.idleRounds + 1
    if not isOutstanding("text") then
        K.wanted.text = true
    end
    if K.idleRounds >= K.IDLE_GRAPHICS_ROUNDS then
        K.wanted.graphics = true
    end
    K.pump()
end

-- A key or the wheel: the screen changes, the text is asked for at once, the graphics when the keys
-- have rested.
function K.keyActivity()
    K.quiet = false
    timer:startTimer(K.QUIET_TIMER, K.QUIET_MS)
    K.wanted.text, K.wanted.graphics = true, true
    K.retries.text, K.retries.graphics = 0, 0
    K.pump()
end

function K.keysAtRest()
    timer:stopTimer(K.QUIET_TIMER)
    K.quiet = true
    K.pump()
end

-- A front-panel key: pressed and let go, sent at once.
function K.pressButton(number)
    K.send(K.PANEL, { K.DOWN, number, 0 })
    K.send(K.PANEL, { K.UP, number, 0 })
    K.keyActivity()
end

-- Clicks of the alpha wheel, right positive, as one event (64 + clicks).
function K.turnWheel(clicks)
    clicks = math.max(-63, math.min(63, clicks))
    if clicks == 0 then
        return
    end
    K.send(K.PANEL, { K.WHEEL, 0, 64 + clicks })
    K.keyActivity()
end

-- The panel's timers, each kept in service should one round fail.
function K.startTimers()
    timer:setCallback(K.IDLE_TIMER, function(id) K.safely(K.idle) end)
    timer:setCallback(K.QUIET_TIMER, function(id) K.safely(K.keysAtRest) end)
    timer:setCallback(K.WHEEL_TIMER, function(id) timer:stopTimer(id) K.safely(K.sendWheel) end)
    timer:setCallback(K.TEXT_LOST_TIMER, function(id) K.safely(K.lost, "text") end)
    timer:setCallback(K.GRAPHICS_LOST_TIMER, function(id) K.safely(K.lost, "graphics") end)
    timer:startTimer(K.IDLE_TIMER, K.IDLE_TEXT_MS)
end

local function isOurs(data, size)
    if size < 7 or data:getByte(0) ~= 0xF0 or data:getByte(1) ~= K.MAKER or data:getByte(3) ~= K.PRODUCT
        or data:getByte(4) ~= K.SCREENREPLY then
        return false
    end
    local id = data:getByte(2)
    return K.deviceId == K.ANY_DEVICE or id == K.deviceId or id == K.ANY_DEVICE
end

-- The screen text of a reply: 8 rows of 40 characters, any that cannot be printed shown as a
-- blank; nil for a screen that is not whole.
local function readText(bytes, size)
    if size > K.TEXT_MESSAGE then
        return nil
    end
    local text = string.char(unpack(bytes, K.DATA_OFFSET + 1, size - 1))
    local ends = text:find("\0", 1, true)
    if ends ~= K.TEXT_BYTES + 1 or ends ~= #text then
        return nil
    end
    text = text:sub(1, K.TEXT_BYTES):gsub("[^\32-\126]", " ")
    local rows = {}
    for r = 1, K.ROWS do
        rows[r] = text:sub((r - 1) * K.COLUMNS + 1, r * K.COLUMNS)
    end
    return rows
end

-- A byte with bits above its 6 pixels, to the character of its pixels alone.
local pixelsOf = {}
for b = 64, 255 do
    pixelsOf[string.char(b)] = string.char(b % 64)
end

-- The graphics: one byte for each 6 pixels of a row, left pixel in bit 5, 40 bytes a row, then the
-- 00. They go into one string that only bytes with higher bits set change (a script step for each
-- byte would cost more than the drawing); nil for a reply that is not whole.
local function readGraphics(bytes, size)
    if size ~= K.GRAPHICS_MESSAGE or bytes[size - 1] ~= 0 then
        return nil
    end
    local pixels = string.char(unpack(bytes, K.DATA_OFFSET + 1, K.DATA_OFFSET + K.GRAPHICS_BYTES))
    if pixels:find("[@-\255]") then
        pixels = pixels:gsub("[@-\255]", pixelsOf)
    end
    return pixels
end

-- The 6 pixels of graphics byte 1 to 2560, as a number.
function K.graphicsByte(index)
    return K.graphicsBytes:byte(index) or 0
end

-- The question a reply answers: the oldest of its kind (the synthesizer answers in order, so those
-- asked before it had their replies lost).
local function answered(kind)
    if not isOutstanding(kind) then
        return
    end
    while #K.outstanding > 0 do
        local asked = table.remove(K.outstanding, 1)
        timer:stopTimer(lostTimer(asked))
        if asked == kind then
            break
        end
        K.wanted[asked] = true
    end
    noteWaiting()
end

-- A message from the synthesizer. A whole screen reply is drawn at once; one caught mid-redraw or
-- cut is asked for again and the display keeps its last good screen.
function K.receive(data)
    local size = data:getSize()
    if not isOurs(data, size) then
        if size > 0 and data:getByte(0) == 0xF0 then
            K.ignoredReplies = K.ignoredReplies + 1
        end
        return false
    end

    -- Something answers: the display no longer says otherwise.
    K.lostInARow = 0
    local kind = size > K.TEXT_MESSAGE and "graphics" or "text"
    answered(kind)

    local bytes = K.replyBytes
    data:toLuaTable(bytes)
    local rows, pixels = nil, nil
    if bytes[size] == 0xF7 then
        if kind == "text" then
            rows = readText(bytes, size)
        else
            pixels = readGraphics(bytes, size)
        end
    end

    if rows == nil and pixels == nil then
        K.ignoredReplies = K.ignoredReplies + 1
        K.wanted[kind] = true
        if K.retries[kind] < K.MAX_RETRIES then
            K.retries[kind] = K.retries[kind] + 1
            K.pump()
        end
        return false
    end

    K.retries[kind] = 0
    if rows ~= nil then
        -- A screen that changed by itself (a key pressed on the synthesizer) has new graphics too.
        if table.concat(rows) ~= table.concat(K.rows) then
            K.wanted.graphics = true
        end
        K.rows = rows
        K.textPictures = nil
    else
        K.graphicsBytes = pixels
        K.graphicsDrawn = K.graphicsDrawn + 1
    end
    K.goodReplies = K.goodReplies + 1
    K.setNoReply(false)
    repaintDisplay()
    K.pump()
    return true
end

-- The screen as text, one line a row, for those who read it rather than look at it.
function K.screenText()
    return table.concat(K.rows, "\n")
end

-- What the display shows while nothing answers, 8 rows of 40 characters.
function K.noticeRows()
    local lines = { "", "", "  No reply from the synthesizer", "", "  Check the MIDI out and MIDI in ports",
                    "  and the device ID below.", "", "" }
    if not K.portsChosen() then
        lines[3] = "  No MIDI ports chosen"
        lines[5] = "  Choose the MIDI out and MIDI in ports"
        lines[6] = "  the synthesizer is connected to."
    end
    local rows = {}
    for r = 1, K.ROWS do
        rows[r] = (lines[r] .. string.rep(" ", K.COLUMNS)):sub(1, K.COLUMNS)
    end
    return rows
end
