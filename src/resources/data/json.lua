-- JSON for panel scripts (Lua 5.1): json.encode(value) gives the JSON text of a value,
-- json.decode(text) the value of a JSON text. Objects become tables with string keys, arrays
-- sequences from 1; json.null stands for a JSON null inside arrays and objects. Both raise an
-- error with a clear message on what they cannot handle.
local json = { null = setmetatable({}, { __tostring = function() return "null" end }) }

local escapes = { ['"'] = '\\"', ['\\'] = '\\\\', ['\b'] = '\\b', ['\f'] = '\\f',
                  ['\n'] = '\\n', ['\r'] = '\\r', ['\t'] = '\\t' }

local function encodeString(s)
	return '"' .. s:gsub('[%c"\\]', function(c)
		return escapes[c] or string.format("\\u%04x", c:byte())
	end) .. '"'
end

local function isArray(t)
	local count = 0
	for key in pairs(t) do
		if type(key) ~= "number" or key < 1 or key ~= math.floor(key) then
			return false
		end
		count = count + 1
	end
	for i = 1, count do
		if t[i] == nil then
			return false
		end
	end
	return true, count
end

local encodeValue

local function encodeTable(t, seen)
	if seen[t] then
		error("json.encode: a table refers to itself")
	end
	seen[t] = true
	local parts = {}
	local array, count = isArray(t)
	if array and (count > 0 or next(t) == nil) then
		for i = 1, count do
			parts[i] = encodeValue(t[i], seen)
		end
		seen[t] = nil
		return "[" .. table.concat(parts, ",") .. "]"
	end
	local keys = {}
	for key in pairs(t) do
		local keyType = type(key)
		if keyType ~= "string" and keyType ~= "number" then
			error("json.encode: a key of type " .. keyType .. " has no JSON form")
		end
		keys[#keys + 1] = key
	end
	table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
	for i, key in ipairs(keys) do
		parts[i] = encodeString(tostring(key)) .. ":" .. encodeValue(t[key], seen)
	end
	seen[t] = nil
	return "{" .. table.concat(parts, ",") .. "}"
end

encodeValue = function(value, seen)
	local valueType = type(value)
	if value == nil or value == json.null then
		return "null"
	elseif valueType == "boolean" then
		return value and "true" or "false"
	elseif valueType == "number" then
		if value ~= value or value == math.huge or value == -math.huge then
			error("json.encode: " .. tostring(value) .. " has no JSON form")
		end
		if value == math.floor(value) and math.abs(value) < 1e15 then
			return string.format("%d", value)
		end
		return string.format("%.17g", value)
	elseif valueType == "string" then
		return encodeString(value)
	elseif valueType == "table" then
		return encodeTable(value, seen)
	end
	error("json.encode: a value of type " .. valueType .. " has no JSON form")
end

function json.encode(value)
	return encodeValue(value, {})
end

-- Decoding ------------------------------------------------------------------

local function decodeError(text, position, what)
	error(string.format("json.decode: %s at position %d", what, position), 0)
end

local function skipSpace(text, position)
	return text:find("[^ \t\r\n]", position) or #text + 1
end

local function utf8Of(code)
	if code < 0x80 then
		return string.char(code)
	elseif code < 0x800 then
		return string.char(0xC0 + math.floor(code / 0x40), 0x80 + code % 0x40)
	elseif code < 0x10000 then
		return string.char(0xE0 + math.floor(code / 0x1000), 0x80 + math.floor(code / 0x40) % 0x40, 0x80 + code % 0x40)
	end
	return string.char(0xF0 + math.floor(code / 0x40000), 0x80 + math.floor(code / 0x1000) % 0x40,
	                   0x80 + math.floor(code / 0x40) % 0x40, 0x80 + code % 0x40)
end

local decodeValue

local function decodeString(text, position)
	local parts = {}
	local i = position + 1
	while true do
		local c = text:sub(i, i)
		if c == "" then
			decodeError(text, position, "unterminated string")
		elseif c == '"' then
			return table.concat(parts), i + 1
		elseif c == "\\" then
			local e = text:sub(i + 1, i + 1)
			local simple = { ['"'] = '"', ['\\'] = '\\', ['/'] = '/', b = '\b', f = '\f', n = '\n', r = '\r', t = '\t' }
			if simple[e] then
				parts[#parts + 1] = simple[e]
				i = i + 2
			elseif e == "u" then
				local hex = text:match("^%x%x%x%x", i + 2)
				if not hex then
					decodeError(text, i, "bad unicode escape")
				end
				local code = tonumber(hex, 16)
				i = i + 6
				if code >= 0xD800 and code <= 0xDBFF then
					local low = text:match("^\\u(%x%x%x%x)", i)
					local lowCode = low and tonumber(low, 16)
					if lowCode and lowCode >= 0xDC00 and lowCode <= 0xDFFF then
						code = 0x10000 + (code - 0xD800) * 0x400 + (lowCode - 0xDC00)
						i = i + 6
					end
				end
				parts[#parts + 1] = utf8Of(code)
			else
				decodeError(text, i, "bad escape")
			end
		elseif c:byte() < 32 then
			decodeError(text, i, "control character in string")
		else
			local j = text:find('[\\"%c]', i) or #text + 1
			parts[#parts + 1] = text:sub(i, j - 1)
			i = j
		end
	end
end

local function decodeArray(text, position)
	local result, n = {}, 0
	local i = skipSpace(text, position + 1)
	if text:sub(i, i) == "]" then
		return result, i + 1
	end
	while true do
		local value
		value, i = decodeValue(text, i)
		n = n + 1
		result[n] = value
		i = skipSpace(text, i)
		local c = text:sub(i, i)
		if c == "]" then
			return result, i + 1
		elseif c ~= "," then
			decodeError(text, i, "expected ',' or ']'")
		end
		i = skipSpace(text, i + 1)
	end
end

local function decodeObject(text, position)
	local result = {}
	local i = skipSpace(text, position + 1)
	if text:sub(i, i) == "}" then
		return result, i + 1
	end
	while true do
		if text:sub(i, i) ~= '"' then
			decodeError(text, i, "expected a string key")
		end
		local key
		key, i = decodeString(text, i)
		i = skipSpace(text, i)
		if text:sub(i, i) ~= ":" then
			decodeError(text, i, "expected ':'")
		end
		local value
		value, i = decodeValue(text, skipSpace(text, i + 1))
		result[key] = value
		i = skipSpace(text, i)
		local c = text:sub(i, i)
		if c == "}" then
			return result, i + 1
		elseif c ~= "," then
			decodeError(text, i, "expected ',' or '}'")
		end
		i = skipSpace(text, i + 1)
	end
end

local literals = { ["true"] = true, ["false"] = false }

decodeValue = function(text, position)
	local i = skipSpace(text, position)
	local c = text:sub(i, i)
	if c == "{" then
		return decodeObject(text, i)
	elseif c == "[" then
		return decodeArray(text, i)
	elseif c == '"' then
		return decodeString(text, i)
	elseif c == "-" or c:match("%d") then
		local number = text:match("^-?%d+%.?%d*[eE]?[-+]?%d*", i)
		local value = tonumber(number)
		if not value then
			decodeError(text, i, "bad number")
		end
		return value, i + #number
	end
	for word, value in pairs(literals) do
		if text:sub(i, i + #word - 1) == word then
			return value, i + #word
		end
	end
	if text:sub(i, i + 3) == "null" then
		return json.null, i + 4
	end
	if c == "" then
		decodeError(text, i, "unexpected end of text")
	end
	decodeError(text, i, "unexpected character '" .. c .. "'")
end

function json.decode(text)
	if type(text) ~= "string" then
		error("json.decode: expected a string, got " .. type(text), 0)
	end
	local value, i = decodeValue(text, 1)
	i = skipSpace(text, i)
	if i <= #text then
		decodeError(text, i, "trailing characters")
	end
	if value == json.null then
		return nil
	end
	return value
end

_G.json = json
return json
