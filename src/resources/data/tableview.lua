-- Human-readable text of any Lua value, for looking into tables from panel scripts (Lua 5.1):
-- inspect(value [, options]) with options.depth (how deep to go into tables, unlimited by default),
-- options.newline ("\n") and options.indent ("  "). Tables seen twice are shown as <table n>,
-- tables beyond the depth as {...}, functions and user data as <function n> and <userdata n>.
local inspect = {}

local function quoteString(s)
	return '"' .. s:gsub('[%c"\\]', function(c)
		local named = { ['"'] = '\\"', ['\\'] = '\\\\', ['\n'] = '\\n', ['\r'] = '\\r', ['\t'] = '\\t' }
		return named[c] or string.format("\\%03d", c:byte())
	end) .. '"'
end

local function isIdentifier(key)
	return type(key) == "string" and key:match("^[%a_][%w_]*$") ~= nil
end

local typeOrder = { number = 1, boolean = 2, string = 3, table = 4, ["function"] = 5, userdata = 6, thread = 7 }

local function sortKeys(a, b)
	local ta, tb = type(a), type(b)
	if ta == tb and (ta == "number" or ta == "string") then
		return a < b
	end
	if ta ~= tb then
		return (typeOrder[ta] or 9) < (typeOrder[tb] or 9)
	end
	return tostring(a) < tostring(b)
end

local function inspectValue(value, options)
	local ids, counters = {}, {}
	local parts = {}
	local function emit(s) parts[#parts + 1] = s end

	local function idOf(v)
		local kind = type(v)
		if not ids[v] then
			counters[kind] = (counters[kind] or 0) + 1
			ids[v] = counters[kind]
		end
		return ids[v]
	end

	local seen = {}

	local function walk(v, level)
		local kind = type(v)
		if kind == "string" then
			emit(quoteString(v))
		elseif kind == "number" or kind == "boolean" or kind == "nil" then
			emit(tostring(v))
		elseif kind == "table" then
			if seen[v] then
				emit("<table " .. idOf(v) .. ">")
				return
			end
			if level >= options.depth then
				emit("{...}")
				return
			end
			seen[v] = true
			local length = #v
			local keys = {}
			for key in pairs(v) do
				if type(key) ~= "number" or key < 1 or key > length or key ~= math.floor(key) then
					keys[#keys + 1] = key
				end
			end
			table.sort(keys, sortKeys)
			local mt = getmetatable(v)
			if length == 0 and #keys == 0 and type(mt) ~= "table" then
				emit("{}")
				return
			end
			local inner = options.newline .. string.rep(options.indent, level + 1)
			emit("{")
			local first = true
			local function separator()
				if not first then emit(",") end
				first = false
			end
			for i = 1, length do
				separator()
				emit(" ")
				walk(v[i], level + 1)
			end
			for _, key in ipairs(keys) do
				separator()
				emit(inner)
				if isIdentifier(key) then
					emit(key)
				else
					emit("[")
					walk(key, level + 1)
					emit("]")
				end
				emit(" = ")
				walk(v[key], level + 1)
			end
			if type(mt) == "table" then
				separator()
				emit(inner .. "<metatable> = ")
				walk(mt, level + 1)
			end
			if #keys > 0 or type(mt) == "table" then
				emit(options.newline .. string.rep(options.indent, level))
			else
				emit(" ")
			end
			emit("}")
		else
			emit("<" .. kind .. " " .. idOf(v) .. ">")
		end
	end

	walk(value, 0)
	return table.concat(parts)
end

function inspect.inspect(value, options)
	options = options or {}
	return inspectValue(value, {
		depth = options.depth or math.huge,
		newline = options.newline or "\n",
		indent = options.indent or "  ",
	})
end

setmetatable(inspect, { __call = function(_, value, options) return inspect.inspect(value, options) end })

_G.inspect = inspect
return inspect
