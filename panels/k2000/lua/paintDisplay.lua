-- Draws the synthesizer's display, 240 by 64 pixels in 8 rows of 40 characters of 6 by 8 pixels,
-- scaled to the component: the last good screen text, with the graphics over it. Graphics pixels
-- over a character invert it: a character cell whose pixels are all set shows light on dark, and
-- the single pixels of other cells are drawn in the ink colour.
K2000 = K2000 or {}

K2000.PAPER = 0xffb4c8a0
K2000.INK = 0xff1f2d24
K2000.GLOW = 0xffc2d4ae

-- Whether every pixel of a character cell is set.
local function cellIsFull(g, column, row)
    for py = 0, 7 do
        if g[(row * 8 + py) * 40 + column + 1] ~= 63 then
            return false
        end
    end
    return true
end

function paintDisplay(component, g)
    local K = K2000
    -- A host without the drawing classes for scripts shows the display's dark glass only.
    if Colour == nil or Justification == nil then
        return
    end
    local w, h = component:getWidth(), component:getHeight()
    local sx, sy = w / 240, h / 64
    local paper, ink = Colour(K.PAPER), Colour(K.INK)
    local centred = Justification(Justification.centred)
    local graphics = K.graphics

    g:fillAll(paper)
    g:setFont(7.5 * sy)

    -- Which cells are inverted.
    local full = {}
    g:setColour(ink)
    for row = 0, 7 do
        for column = 0, 39 do
            if cellIsFull(graphics, column, row) then
                full[row * 40 + column] = true
                g:fillRect(math.floor(column * 6 * sx), math.floor(row * 8 * sy),
                           math.ceil(6 * sx), math.ceil(8 * sy))
            end
        end
    end

    -- The single pixels, as runs along each pixel row, a byte (6 pixels) at a time.
    local pixelHeight = math.max(1, math.floor(sy))
    for y = 0, 63 do
        local runStart = nil
        local rowBase = y * 40
        local cellRow = math.floor(y / 8) * 40
        local py = math.floor(y * sy)
        for column = 0, 40 do
            local byte = 0
            if column < 40 and not full[cellRow + column] then
                byte = graphics[rowBase + column + 1]
            end
            local x0 = column * 6
            if byte == 63 then
                runStart = runStart or x0
            elseif byte == 0 then
                if runStart ~= nil then
                    g:fillRect(math.floor(runStart * sx), py, math.max(1, math.floor((x0 - runStart) * sx)), pixelHeight)
                    runStart = nil
                end
            else
                for bit = 0, 5 do
                    local x = x0 + bit
                    if math.floor(byte / 2 ^ (5 - bit)) % 2 == 1 then
                        runStart = runStart or x
                    elseif runStart ~= nil then
                        g:fillRect(math.floor(runStart * sx), py, math.max(1, math.floor((x - runStart) * sx)), pixelHeight)
                        runStart = nil
                    end
                end
            end
        end
    end

    -- The text, one character to a cell.
    local cw, ch = math.floor(6 * sx), math.floor(8 * sy)
    for row = 0, 7 do
        local text = K.rows[row + 1] or ""
        for column = 0, 39 do
            local c = text:sub(column + 1, column + 1)
            if c ~= "" and c ~= " " then
                g:setColour(full[row * 40 + column] and paper or ink)
                g:drawText(c, math.floor(column * 6 * sx), math.floor(row * 8 * sy), cw, ch, centred, false)
            end
        end
    end
end
