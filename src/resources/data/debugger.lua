-- Command-line debugger for panel scripts (Lua 5.1). Call pause() (or pause("why")) in a script to
-- stop there, or set a breakpoint (setb, or the host's debugger.takeCommands); from then on the
-- debugger stops at breakpoints and after steps. It writes its output through vorelDebugger:write(text)
-- and takes its commands from vorelDebugger:read() (standard output and input when there is no
-- vorelDebugger). A stop is announced with a line
--   Paused at file <file> line <line> (<stack depth>)[ (breakpoint)]
-- and the commands are:
--   run               continue to the next breakpoint
--   step              stop at the next line, entering called functions
--   over              stop at the next line of this function or its caller
--   out               stop at the next line of the caller
--   exit              stop debugging: every breakpoint goes, nothing stops any more
--   setb <line> [file] / delb <line> [file]   set or remove a breakpoint (file: this file)
--   setw <expression> stop where the expression, evaluated at every line with the locals of the
--                     running function, becomes true (a watch expression, numbered from 1)
--   delw <n>          remove watch expression n
--   listw             list the watch expressions
--   trace             the call stack: the chunk "\n::start trace\n", one chunk per frame
--                     "[<level>]<*** for the paused one>\t<function> in <short source>:<line>\n",
--                     then the chunk "::end\n"
--   vars              the local variables as JSON text between the chunks "\n::start dumpvar\n" and
--                     "::end\n", one chunk per line: "variables": { "table": <count>, "<name>":
--                     {"<type>": "<value>"}, ... } where a table holds "table": <count> and its
--                     elements (numeric and other keys written as "[<key>]"), userdata its class name
--   anything else     runs as a Lua statement (or shows the value of an expression)
-- While the debugger talks to its user, its hook stops nothing (code it runs itself does not stop).
local debugger = { breakpoints = {}, watches = {} }

local ownSource = debug.getinfo(1, "S").source
local mode = nil            -- nil (run), "step", "over", "out"
local modeDepth = 0
local active = false        -- the hook is set
local busy = false          -- inside the command loop

-- How much of a table a variable dump shows.
local maxDumpDepth = 3
local maxDumpElements = 200
local maxDumpText = 1000

local function output(text)
	if vorelDebugger ~= nil then
		vorelDebugger:write(text)
	else
		io.write(text)
	end
end

local function input()
	if vorelDebugger ~= nil then
		return vorelDebugger:read()
	end
	return io.read("*l")
end

-- A read of the user's next command, after the prompt.
local function prompt()
	output("[DEBUG]> ")
	return input()
end

-- The names of the coroutines the debugger stopped in, given in order of the first stop.
local coroutineNames = setmetatable({}, { __mode = "k" })
local coroutineCount = 0

local function threadPrefix()
	local co = coroutine.running()
	if co == nil then
		return ""
	end
	if coroutineNames[co] == nil then
		coroutineCount = coroutineCount + 1
		coroutineNames[co] = "coroutine " .. coroutineCount
	end
	return "[" .. coroutineNames[co] .. "] "
end

-- The file name of a chunk as breakpoints name it: the chunk name without a leading "@" or "=".
local function fileOf(source)
	source = source or "?"
	local first = source:sub(1, 1)
	if first == "@" or first == "=" then
		return source:sub(2)
	end
	return source
end

-- The number of active functions, counted from the given level.
local function depthFrom(level)
	local depth = 0
	while debug.getinfo(level + depth, "l") do
		depth = depth + 1
	end
	return depth
end

local function hasBreakpoints()
	return next(debugger.breakpoints) ~= nil or #debugger.watches > 0
end

local function describe(value)
	if type(value) == "string" then
		return string.format("%q", value)
	end
	return tostring(value)
end

--==============================================================================
-- JSON text of the variable dump.
local escapes = { ['"'] = '\\"', ['\\'] = '\\\\', ['\n'] = '\\n', ['\r'] = '\\r', ['\t'] = '\\t' }

local function jsonString(text)
	local escaped = text:gsub('[%c"\\]', function(c)
		return escapes[c] or string.format("\\u%04x", c:byte())
	end)
	return '"' .. escaped .. '"'
end

local function clip(text)
	if #text > maxDumpText then
		return text:sub(1, maxDumpText) .. "..."
	end
	return text
end

local function keyName(key)
	local kind = type(key)
	if kind == "string" then
		return key
	elseif kind == "number" or kind == "boolean" then
		return "[" .. tostring(key) .. "]"
	end
	return "[" .. kind .. "]"
end

local function className(value)
	if class_info ~= nil then
		local ok, info = pcall(class_info, value)
		if ok and (type(info) == "userdata" or type(info) == "table") then
			local named, name = pcall(function() return info.name end)
			if named and type(name) == "string" and name ~= "" then
				return name
			end
		end
	end
	return "userdata"
end

-- Keys in a stable order: numbers ascending, then strings, then the rest.
local typeRank = { number = 1, string = 2 }
local function keyBefore(a, b)
	local ra, rb = typeRank[type(a)] or 3, typeRank[type(b)] or 3
	if ra ~= rb then
		return ra < rb
	end
	if ra == 3 then
		return false
	end
	return a < b
end

local function dumpValue(lines, indent, name, value, depth, seen, last)
	local prefix = string.rep("  ", indent) .. jsonString(name) .. ": "
	local comma = last and "" or ","
	local kind = type(value)

	if kind == "table" then
		local keys, count = {}, 0
		for key in next, value do
			count = count + 1
			if #keys < maxDumpElements then
				keys[#keys + 1] = key
			end
		end
		if depth >= maxDumpDepth or seen[value] then
			lines[#lines + 1] = prefix .. '{"table": ' .. count .. '}' .. comma
			return
		end
		table.sort(keys, keyBefore)
		seen[value] = true
		lines[#lines + 1] = prefix .. "{"
		lines[#lines + 1] = string.rep("  ", indent + 1) .. '"table": ' .. count .. (#keys > 0 and "," or "")
		for i, key in ipairs(keys) do
			dumpValue(lines, indent + 1, keyName(key), rawget(value, key), depth + 1, seen, i == #keys)
		end
		seen[value] = nil
		lines[#lines + 1] = string.rep("  ", indent) .. "}" .. comma
		return
	end

	local text
	if kind == "string" then
		text = clip(value)
	elseif kind == "number" or kind == "boolean" or kind == "nil" then
		text = tostring(value)
	elseif kind == "userdata" then
		text = className(value)
	else
		text = kind
	end
	lines[#lines + 1] = prefix .. "{" .. jsonString(kind) .. ": " .. jsonString(text) .. "}" .. comma
end

--==============================================================================
-- The global name of a function (a method called by the host has no other).
local function globalName(func)
	for key, value in next, _G do
		if value == func and type(key) == "string" then
			return key
		end
	end
	return nil
end

local function trace(level)
	output("\n::start trace\n")
	local number = 0
	local i = level
	while true do
		local info = debug.getinfo(i, "Slnf")
		if not info then
			break
		end
		if info.source ~= ownSource then
			local name = info.name or (info.what == "main" and "main") or globalName(info.func) or "?"
			output(string.format("[%d]%s\t%s in %s:%d\n", number, number == 0 and "***" or "", name,
			                     info.short_src or "?", info.currentline or 0))
			number = number + 1
		end
		i = i + 1
	end
	output("::end\n")
end

local function locals(level)
	local result, order = {}, {}
	local i = 1
	while true do
		local name, value = debug.getlocal(level, i)
		if not name then
			break
		end
		if name:sub(1, 1) ~= "(" then
			if result[name] == nil then
				order[#order + 1] = name
			end
			result[name] = { value = value }
		end
		i = i + 1
	end
	return result, order
end

local function dumpVariables(level)
	local values, order = locals(level + 1)
	local lines = { '"variables": {', '  "table": ' .. #order .. (#order > 0 and "," or "") }
	for i, name in ipairs(order) do
		dumpValue(lines, 1, name, values[name].value, 1, {}, i == #order)
	end
	lines[#lines + 1] = "}"
	output("\n::start dumpvar\n")
	for _, line in ipairs(lines) do
		output(line .. "\n")
	end
	output("::end\n")
end

-- What code run for the user sees: the locals of the function at the level, then its globals.
local function environmentAt(level)
	local values = locals(level + 1)
	local info = debug.getinfo(level, "f")
	local globals = (info and info.func and getfenv(info.func)) or _G
	return setmetatable({}, {
		__index = function(_, key)
			if values[key] then return values[key].value end
			return globals[key]
		end,
		__newindex = function(_, key, value) globals[key] = value end,
	})
end

-- Runs a statement (or an expression) with the paused function's locals and globals visible. It
-- runs as a coroutine of its own, so that what stops a script running too long can stop it too.
local function evaluate(text, level)
	local environment = environmentAt(level + 1)
	local chunk = loadstring("return " .. text, "=debugger") or loadstring(text, "=debugger")
	if not chunk then
		local _, message = loadstring(text, "=debugger")
		output("Error: " .. tostring(message) .. "\n")
		return
	end
	setfenv(chunk, environment)
	local results = { coroutine.resume(coroutine.create(chunk)) }
	if not results[1] then
		output("Error: " .. tostring(results[2]) .. "\n")
		return
	end
	for i = 2, #results do
		output(describe(results[i]) .. "\n")
	end
end

local hook

-- Sets the hook while there is something to stop at, removes it when there is nothing.
local function updateHook()
	local wanted = mode ~= nil or hasBreakpoints()
	if wanted and not active then
		active = true
		debug.sethook(hook, "l")
	elseif not wanted and active then
		active = false
		debug.sethook()
	end
end

local function setBreakpoint(arguments, currentFile, on)
	local line, file = arguments:match("^(%d+)%s*(.*)$")
	if not line then
		output("Error: expected a line number\n")
		return
	end
	file = (file ~= "" and file) or currentFile
	line = tonumber(line)
	local lines = debugger.breakpoints[file] or {}
	lines[line] = on or nil
	debugger.breakpoints[file] = next(lines) ~= nil and lines or nil
	output((on and "Breakpoint set at " or "Breakpoint removed at ") .. file .. " line " .. line .. "\n")
end

local function setWatch(expression)
	if expression == "" then
		output("Error: expected an expression\n")
		return
	end
	local chunk, message = loadstring("return " .. expression, "=watch")
	if not chunk then
		output("Error: " .. tostring(message) .. "\n")
		return
	end
	local watches = debugger.watches
	watches[#watches + 1] = { expression = expression, chunk = chunk, wasTrue = false }
	output("Watch expression " .. #watches .. " set: [" .. expression .. "]\n")
end

local function deleteWatch(arguments)
	local index = tonumber(arguments)
	if index == nil or debugger.watches[index] == nil then
		output("Error: no watch expression " .. arguments .. "\n")
		return
	end
	local removed = table.remove(debugger.watches, index)
	output("Watch expression " .. index .. " removed: [" .. removed.expression .. "]\n")
end

local function listWatches()
	for i, watch in ipairs(debugger.watches) do
		output("Watch expression " .. i .. ": [" .. watch.expression .. "]\n")
	end
end

-- The note of the first watch expression that has just become true at this line (evaluated with
-- the locals of the function at the level), or nil. An expression that fails counts as false.
local function watchNote(level)
	local note = nil
	for i, watch in ipairs(debugger.watches) do
		setfenv(watch.chunk, environmentAt(level + 1))
		local ok, value = pcall(watch.chunk)
		local isTrue = ok and value and true or false
		if isTrue and not watch.wasTrue and note == nil then
			note = " (watch expression " .. i .. ": [" .. watch.expression .. "])"
		end
		watch.wasTrue = isTrue
	end
	return note
end

-- Talks to the user until a command continues the script. level: the paused function.
local function commandLoop(level, file, line, why)
	output(threadPrefix() .. "Paused at file " .. file .. " line " .. line .. " (" .. depthFrom(level + 1) .. ")" .. why .. "\n")
	while true do
		local command = prompt()
		if command == nil then
			command = "run"
		end
		local word, arguments = command:match("^%s*(%S*)%s*(.-)%s*$")
		if word == "run" then
			mode = nil
			return
		elseif word == "step" then
			mode = "step"
			return
		elseif word == "over" then
			mode, modeDepth = "over", depthFrom(level + 1)
			return
		elseif word == "out" then
			mode, modeDepth = "out", depthFrom(level + 1)
			return
		elseif word == "exit" then
			mode = nil
			debugger.breakpoints = {}
			debugger.watches = {}
			return
		elseif word == "setb" then
			setBreakpoint(arguments, file, true)
		elseif word == "delb" then
			setBreakpoint(arguments, file, false)
		elseif word == "setw" then
			setWatch(arguments)
		elseif word == "delw" then
			deleteWatch(arguments)
		elseif word == "listw" then
			listWatches()
		elseif word == "trace" then
			trace(level + 1)
		elseif word == "vars" then
			dumpVariables(level + 1)
		elseif word ~= "" then
			evaluate(command, level + 1)
		end
	end
end

hook = function(event, line)
	if busy or event ~= "line" then
		return
	end
	local info = debug.getinfo(2, "S")
	if not info or info.source == ownSource then
		return
	end
	local file = fileOf(info.source)
	local marks = debugger.breakpoints[file]
	local atBreakpoint = marks ~= nil and marks[line] == true
	local stop = atBreakpoint or mode == "step"
	if not stop and (mode == "over" or mode == "out") then
		local depth = depthFrom(3)
		stop = (mode == "over" and depth <= modeDepth) or (mode == "out" and depth < modeDepth)
	end
	local why = atBreakpoint and " (breakpoint)" or ""
	if #debugger.watches > 0 then
		busy = true
		local ok, note = pcall(watchNote, 4)
		busy = false
		if ok and note ~= nil then
			stop, why = true, note
		end
	end
	if not stop then
		return
	end
	busy = true
	local ok, message = pcall(commandLoop, 4, file, line, why)
	busy = false
	updateHook()
	if not ok then
		output("Error: " .. tostring(message) .. "\n")
	end
end

-- Stops at the next line of the calling script.
function pause(message)
	if message then
		output(tostring(message) .. "\n")
	end
	mode = "step"
	active = true
	debug.sethook(hook, "l")
end

-- Takes the commands the host has queued outside a pause (breakpoint changes, ended by "run") and
-- sets or removes the hook to match. Does nothing while paused: the pause reads them itself.
function debugger.takeCommands()
	if busy then
		return
	end
	busy = true
	while true do
		local command = input()
		local word, arguments = (command or ""):match("^%s*(%S*)%s*(.-)%s*$")
		if word == "setb" then
			setBreakpoint(arguments, "?", true)
		elseif word == "delb" then
			setBreakpoint(arguments, "?", false)
		else
			break
		end
	end
	busy = false
	updateHook()
end

debugger.pause = pause
_G.debugger = debugger
return debugger
