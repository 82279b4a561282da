-- The K2000 / K2500 front panel: the synthesizer's SysEx (F0 07 <device id> 78 <type> ... F7), the
-- last good screen it sent, and the display's drawing. Shared by the panel's other methods; runs on
-- the message thread like every script.
K2000 = K2000 or {}
local K = K2000

K.MAKER, K.PRODUCT = 0x07, 0x78
K.PANEL, K.ALLTEXT, K.GETGRAPHICS, K.SCREENREPLY = 0x14, 0x15, 0x18, 0x19
K.UP, K.DOWN, K.WHEEL = 0x08, 0x09, 0x0D
K.ROWS, K.COLUMNS = 8, 40
K.TEXT_BYTES, K.GRAPHICS_BYTES = 320, 2560
K.TEXT_MESSAGE, K.GRAPHICS_MESSAGE = 327, 2567
-- A screen reply: F0 07 <device id> 78 19, one byte ahead of the screen, the screen's bytes, F7 (327
-- bytes with the text, 2,567 with the graphics). That byte's value is not needed: the length tells
-- the two replies apart, and any other length is a screen caught mid-redraw or a cut message.
K.DATA_OFFSET = 6
K.ANY_DEVICE = 127
K.MAX_RETRIES = 4

K.deviceId = K.deviceId or K.ANY_DEVICE
K.rows = K.rows or {}                -- the last good screen text, 8 strings of 40 characters
-- The last good graphics, 2560 characters of 6 pixels each (codes 0 to 63).
K.graphicsBytes = K.graphicsBytes or string.rep("\0", K.GRAPHICS_BYTES)
K.replyBytes = K.replyBytes or {}    -- the bytes of the last graphics reply
K.goodReplies = K.goodReplies or 0   -- replies drawn
K.ignoredReplies = K.ignoredReplies or 0
K.waitingText, K.waitingGraphics = false, false
K.retries = 0

for r = 1, K.ROWS do
    K.rows[r] = K.rows[r] or string.rep(" ", K.COLUMNS)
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

-- Asks for the screen's text and graphics; their replies are drawn when they come.
function K.askScreen()
    K.waitingText, K.waitingGraphics = true, true
    K.retries = 0
    K.send(K.ALLTEXT, {})
    K.send(K.GETGRAPHICS, {})
end

-- A reply that could not be used is asked for again, a few times for each question.
function K.askAgain()
    K.ignoredReplies = K.ignoredReplies + 1
    if K.retries >= K.MAX_RETRIES then
        return
    end
    K.retries = K.retries + 1
    if K.waitingText then
        K.send(K.ALLTEXT, {})
    end
    if K.waitingGraphics then
        K.send(K.GETGRAPHICS, {})
    end
end

-- A front-panel key: pressed and let go, then the screen is asked for (again a little later, for
-- a synthesizer that is slow to redraw).
function K.pressButton(number)
    K.send(K.PANEL, { K.DOWN, number, 0 })
    K.send(K.PANEL, { K.UP, number, 0 })
    K.askScreen()
    timer:startTimer(2, 150)
end

-- Clicks of the alpha wheel, right positive, as one event (64 + clicks).
function K.turnWheel(clicks)
    clicks = math.max(-63, math.min(63, clicks))
    if clicks == 0 then
        return
    end
    K.send(K.PANEL, { K.WHEEL, 0, 64 + clicks })
    K.askScreen()
    timer:startTimer(2, 150)
end

local function isOurs(data, size)
    if size < 6 or data:getByte(0) ~= 0xF0 or data:getByte(1) ~= K.MAKER or data:getByte(3) ~= K.PRODUCT then
        return false
    end
    local id = data:getByte(2)
    return K.deviceId == K.ANY_DEVICE or id == K.deviceId or id == K.ANY_DEVICE
end

-- The screen text: 8 rows of 40 printable characters; anything else shows as a blank.
local function readText(data)
    local text = data:getRange(K.DATA_OFFSET, K.TEXT_BYTES):toString()
    if #text ~= K.TEXT_BYTES or text:find("[^\32-\126]") then
        local chars = {}
        for i = 0, K.TEXT_BYTES - 1 do
            local b = data:getByte(K.DATA_OFFSET + i)
            chars[#chars + 1] = (b >= 32 and b <= 126) and string.char(b) or " "
        end
        text = table.concat(chars)
    end
    for r = 1, K.ROWS do
        K.rows[r] = text:sub((r - 1) * K.COLUMNS + 1, r * K.COLUMNS)
    end
end

-- A byte with bits above its 6 pixels, to the character of its pixels alone.
local pixelsOf = {}
for b = 64, 255 do
    pixelsOf[string.char(b)] = string.char(b % 64)
end

-- The graphics: one byte for each 6 pixels of a row, left pixel in bit 5, 40 bytes a row. A reply
-- comes every second: its bytes come over as one table, kept from reply to reply, and go into one
-- string that only bytes with higher bits set change (a script step for each byte would cost more
-- than the drawing).
local function readGraphics(data)
    local bytes = K.replyBytes
    data:toLuaTable(bytes)
    local pixels = string.char(unpack(bytes, K.DATA_OFFSET + 1, K.DATA_OFFSET + K.GRAPHICS_BYTES))
    if pixels:find("[@-\255]") then
        pixels = pixels:gsub("[@-\255]", pixelsOf)
    end
    K.graphicsBytes = pixels
end

-- The 6 pixels of graphics byte 1 to 2560, as a number.
function K.graphicsByte(index)
    return K.graphicsBytes:byte(index) or 0
end

-- A message from the synthesizer. Only a whole screen reply of one of the two lengths is drawn;
-- a cut or mid-redraw reply is asked for again and the display keeps its last good screen.
function K.receive(data)
    local size = data:getSize()
    if not isOurs(data, size) or data:getByte(4) ~= K.SCREENREPLY then
        if (K.waitingText or K.waitingGraphics) and size > 0 and data:getByte(0) == 0xF0 then
            K.askAgain()
        end
        return false
    end
    if data:getByte(size - 1) ~= 0xF7 then
        K.askAgain()
        return false
    end
    if size == K.TEXT_MESSAGE then
        readText(data)
        K.textPictures = nil
        K.waitingText = false
    elseif size == K.GRAPHICS_MESSAGE then
        readGraphics(data)
        K.waitingGraphics = false
    else
        K.askAgain()
        return false
    end
    K.goodReplies = K.goodReplies + 1
    local display = panel:getComponent("display")
    if display ~= nil then
        display:repaint()
    end
    return true
end

-- The screen as text, one line a row, for those who read it rather than look at it.
function K.screenText()
    return table.concat(K.rows, "\n")
end
