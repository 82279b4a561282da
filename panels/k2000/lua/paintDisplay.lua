-- Draws the synthesizer's display, 240 by 64 pixels in 8 rows of 40 characters of 6 by 8 pixels,
-- scaled to the component: the last good screen text, with the graphics over it. Graphics pixels
-- over a character invert it: a character cell whose pixels are all set shows light on dark, and
-- the single pixels of other cells are drawn in the ink colour.
-- A graphics reply comes every second and redraws the whole display, so the drawing takes few
-- calls: set pixels go as runs, rows that repeat as one taller rectangle, and the text is drawn
-- into pictures once for each text reply.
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

-- Calls draw(first, past) for each run of full cells (all 8 pixel bytes 63, "?") of a text row.
local function forFullRuns(pixels, row, draw)
    local base = row * 320
    local top = pixels:sub(base + 1, base + 40)
    if not top:find("?", 1, true) then
        return
    end
    local same = true
    for py = 1, 7 do
        if pixels:sub(base + py * 40 + 1, base + py * 40 + 40) ~= top then
            same = false
            break
        end
    end
    if same then
        for first, past in top:gmatch("()%?+()") do
            draw(first - 1, past - 1)
        end
        return
    end
    local runStart = nil
    for column = 0, 40 do
        local full = column < 40 and top:byte(column + 1) == 63
        for py = 1, 7 do
            if not full then
                break
            end
            full = pixels:byte(base + py * 40 + column + 1) == 63
        end
        if full then
            runStart = runStart or column
        elseif runStart ~= nil then
            draw(runStart, column)
            runStart = nil
        end
    end
end

-- The screen text drawn in one colour into a picture the size of the component.
local function drawTextInto(picture, rows, colour, sx, sy)
    local pg = Graphics(picture)
    pg:setFont(7.5 * sy)
    pg:setColour(colour)
    local centred = Justification(Justification.centred)
    local cw, ch = math.floor(6 * sx), math.floor(8 * sy)
    for row = 0, 7 do
        local text = rows[row + 1] or ""
        for column = 0, 39 do
            local c = text:sub(column + 1, column + 1)
            if c ~= "" and c ~= " " then
                pg:drawText(c, math.floor(column * 6 * sx), math.floor(row * 8 * sy), cw, ch, centred, false)
            end
        end
    end
end

-- Two pictures of the screen text, made again after a text reply or a resize: the display's ground,
-- ink text on paper, and the paper-coloured text for inverted cells. Pixels go over the ground in
-- ink, the colour of its text, so they need not go under it. Nil for a component larger than a
-- script's image may be.
local function textPictures(w, h, sx, sy)
    local K = K2000
    local pictures = K.textPictures
    if pictures ~= nil and pictures.ground:getWidth() == w and pictures.ground:getHeight() == h then
        return pictures
    end
    if w > 8192 or h > 8192 then
        return nil
    end

    pictures = { ground = Image(Image.RGB, w, h, false), paper = Image(Image.ARGB, w, h, true) }
    Graphics(pictures.ground):fillAll(Colour(K.PAPER))
    -- While nothing answers, the display says so in place of the last screen.
    local rows = K.noReply and K.noticeRows() or K.rows
    drawTextInto(pictures.ground, rows, Colour(K.INK), sx, sy)
    drawTextInto(pictures.paper, rows, Colour(K.PAPER), sx, sy)
    K.textPictures = pictures
    return pictures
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
    local ink = Colour(K.INK)
    local pixels = (not K.noReply and K.graphicsBytes) or ZERO_ROW:rep(64)
    local pictures = textPictures(w, h, sx, sy)
    if pictures == nil then
        return
    end

    g:drawImageAt(pictures.ground, 0, 0, false)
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

    -- The text again in the paper colour, over the runs of full cells of each row.
    for row = 0, 7 do
        local y0, y1 = math.floor(row * 8 * sy), math.floor((row + 1) * 8 * sy)
        forFullRuns(pixels, row, function(first, past)
            local x0, x1 = math.floor(first * 6 * sx), math.floor(past * 6 * sx)
            g:drawImage(pictures.paper, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0, false)
        end)
    end
end
