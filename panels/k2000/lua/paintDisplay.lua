-- Draws the synthesizer's display, 240 by 64 pixels in 8 rows of 40 characters of 6 by 8 pixels,
-- scaled to the component: the last good screen text, with the graphics over it. Graphics pixels
-- over a character invert it: a character cell whose pixels are all set shows light on dark, and
-- the single pixels of other cells are drawn in the ink colour.
-- A graphics reply comes every second and redraws the whole display, so the drawing takes few
-- calls: set pixels go as runs, rows that repeat as one taller rectangle, and the text is drawn
-- into a picture once for each text reply and laid over the pixels as a mask.
K2000 = K2000 or {}

K2000.PAPER = 0xffb4c8a0
K2000.INK = 0xff1f2d24
K2000.GLOW = 0xffc2d4ae

local ZERO_ROW = string.rep("\0", 40)

-- Each 6-pixel character as six "0" or "1", the left pixel first.
local bitsOf = {}
for v = 0, 63 do
    local bits = {}
    for bit = 5, 0, -1 do
        bits[#bits + 1] = math.floor(v / 2 ^ bit) % 2 == 1 and "1" or "0"
    end
    bitsOf[string.char(v)] = table.concat(bits)
end

-- The set pixels of one row of 40 characters, drawn as runs over pixel rows from to (exclusive).
local function fillRuns(g, row, from, to, sx, sy)
    local y0, y1 = math.floor(from * sy), math.floor(to * sy)
    local height = math.max(1, y1 - y0)
    for first, past in row:gsub(".", bitsOf):gmatch("()1+()") do
        local x0, x1 = math.floor((first - 1) * sx), math.floor((past - 1) * sx)
        g:fillRect(x0, y0, math.max(1, x1 - x0), height)
    end
end

-- Whether every pixel of a character cell is set.
local function cellIsFull(graphics, column, row)
    for py = 0, 7 do
        if graphics[(row * 8 + py) * 40 + column + 1] ~= 63 then
            return false
        end
    end
    return true
end

-- The screen text as a mask the size of the component, made again after a text reply or a resize;
-- nil for a component larger than a script's image may be.
local function textPicture(w, h, sx, sy)
    local K = K2000
    local picture = K.textPicture
    if picture ~= nil and picture:getWidth() == w and picture:getHeight() == h then
        return picture
    end
    if w > 8192 or h > 8192 then
        return nil
    end

    picture = Image(Image.ARGB, w, h, true)
    local pg = Graphics(picture)
    pg:setFont(7.5 * sy)
    pg:setColour(Colour(K.INK))
    local centred = Justification(Justification.centred)
    local cw, ch = math.floor(6 * sx), math.floor(8 * sy)
    for row = 0, 7 do
        local text = K.rows[row + 1] or ""
        for column = 0, 39 do
            local c = text:sub(column + 1, column + 1)
            if c ~= "" and c ~= " " then
                pg:drawText(c, math.floor(column * 6 * sx), math.floor(row * 8 * sy), cw, ch, centred, false)
            end
        end
    end
    K.textPicture = picture
    return picture
end

function paintDisplay(component, g)
    local K = K2000
    -- A host without the drawing classes for scripts shows the display's dark glass only.
    if Colour == nil or Justification == nil or Image == nil or Graphics == nil then
        return
    end
    local w, h = component:getWidth(), component:getHeight()
    if w < 1 or h < 1 then
        return
    end
    local sx, sy = w / 240, h / 64
    local paper, ink = Colour(K.PAPER), Colour(K.INK)
    local pixels = K.graphicsBytes or ZERO_ROW:rep(64)

    g:fillAll(paper)
    g:setColour(ink)

    -- The pixels, a row of 40 characters at a time; a row like the one above makes its runs taller.
    local pending, from = ZERO_ROW, 0
    for y = 0, 64 do
        local row = y < 64 and pixels:sub(y * 40 + 1, y * 40 + 40) or ZERO_ROW
        if row ~= pending then
            if pending ~= ZERO_ROW then
                fillRuns(g, pending, from, y, sx, sy)
            end
            pending, from = row, y
        end
    end

    -- The text in ink, then again in the paper colour over the runs of full cells of each row.
    local picture = textPicture(w, h, sx, sy)
    if picture == nil then
        return
    end
    g:drawImageAt(picture, 0, 0, true)
    g:setColour(paper)
    local graphics = K.graphics
    for row = 0, 7 do
        local y0, y1 = math.floor(row * 8 * sy), math.floor((row + 1) * 8 * sy)
        local runStart = nil
        for column = 0, 40 do
            local full = column < 40 and cellIsFull(graphics, column, row)
            if full then
                runStart = runStart or column
            elseif runStart ~= nil then
                local x0, x1 = math.floor(runStart * 6 * sx), math.floor(column * 6 * sx)
                g:drawImage(picture, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0, true)
                runStart = nil
            end
        end
    end
end
