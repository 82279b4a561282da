-- Command-line debugger for panel scripts (Lua 5.1). Call pause() (or pause("why")) in a script to
-- stop there; from then on the debugger stops at breakpoints and after steps. It writes its output
-- through vorelDebugger:write(text) and takes its commands from vorelDebugger:read() (standard
-- output and input when there is no vorelDebugger). A stop is announced with a line
--   Paused at file <file> line <line>
-- and the commands are:
--   run               continue to the next breakpoint
--   step              stop at the next line, entering called functions
--   over              stop at the next line of this function or its caller
--   out               stop at the next line of the caller
--   exit              stop debugging (breakpoints stay set, nothing stops any more)
--   setb <line> [file] / delb <line> [file]   set or remove a breakpoint (file: this file)
--   trace             the call stack, between "::start trace" and "::end"
--   vars              the local variables, between "::start dumpvar" and "::end"
--   anything else     runs as a Lua statement (or shows the value of an expression)
local debugger = { breakpoints = {} }

local ownSource = debug.getinfo(1, "S").source
local mode = nil            -- nil (run), "step", "over", "out"
local modeDepth = 0
local active = false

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

local function describe(value)
	if type(value) == "string" then
		return string.format("%q", value)
	end
	return tostring(value)
end

local function trace(level)
	local lines = { "::start trace" }
	local i = level
	while true do
		local info = debug.getinfo(i, "Sln")
		if not info then
			break
		end
		if info.source ~= ownSource then
			lines[#lines + 1] = string.format("[%d] %s:%d in %s %s", #lines, fileOf(info.source),
			                                  info.currentline or -1, info.namewhat ~= "" and info.namewhat or "function",
			                                  info.name or "?")
		end
		i = i + 1
	end
	lines[#lines + 1] = "::end"
	output(table.concat(lines, "\n") .. "\n")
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
	local lines = { "::start dumpvar" }
	for _, name in ipairs(order) do
		lines[#lines + 1] = name .. " = " .. describe(values[name].value)
	end
	lines[#lines + 1] = "::end"
	output(table.concat(lines, "\n") .. "\n")
end

-- Runs a statement (or an expression) with the paused function's locals and globals visible.
local function evaluate(text, level)
	local values = locals(level + 1)
	local info = debug.getinfo(level, "f")
	local globals = (info and info.func and getfenv(info.func)) or _G
	local environment = setmetatable({}, {
		__index = function(_, key)
			if values[key] then return values[key].value end
			return globals[key]
		end,
		__newindex = function(_, key, value) globals[key] = value end,
	})
	local chunk = loadstring("return " .. text, "=debugger") or loadstring(text, "=debugger")
	if not chunk then
		local _, message = loadstring(text, "=debugger")
		output("Error: " .. tostring(message) .. "\n")
		return
	end
	setfenv(chunk, environment)
	local results = { pcall(chunk) }
	if not results[1] then
		output("Error: " .. tostring(results[2]) .. "\n")
		return
	end
	for i = 2, #results do
		output(describe(results[i]) .. "\n")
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
	debugger.breakpoints[file] = debugger.breakpoints[file] or {}
	debugger.breakpoints[file][line] = on or nil
	output((on and "Breakpoint set at " or "Breakpoint removed at ") .. file .. " line " .. line .. "\n")
end

local hook

-- Talks to the user until a command continues the script. level: the paused function.
local function commandLoop(level, file, line)
	output("Paused at file " .. file .. " line " .. line .. "\n")
	while true do
		local command = input()
		if command == nil then
			command = "run"
		end
		local word, arguments = command:match("^%s*(%S*)%s*(.-)%s*$")
		local depth = depthFrom(level + 1)
		if word == "run" then
			mode = nil
			return
		elseif word == "step" then
			mode = "step"
			return
		elseif word == "over" then
			mode, modeDepth = "over", depth
			return
		elseif word == "out" then
			mode, modeDepth = "out", depth
			return
		elseif word == "exit" then
			mode, active = nil, false
			debug.sethook()
			return
		elseif word == "setb" then
			setBreakpoint(arguments, file, true)
		elseif word == "delb" then
			setBreakpoint(arguments, file, false)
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
	if event ~= "line" or not active then
		return
	end
	local info = debug.getinfo(2, "S")
	if not info or info.source == ownSource then
		return
	end
	local file = fileOf(info.source)
	local depth = depthFrom(3)
	local stop = (debugger.breakpoints[file] and debugger.breakpoints[file][line])
	          or mode == "step"
	          or (mode == "over" and depth <= modeDepth)
	          or (mode == "out" and depth < modeDepth)
	if stop then
		commandLoop(3, file, line)
	end
end

-- Stops at the next line of the calling script.
function pause(message)
	if message then
		output(tostring(message) .. "\n")
	end
	mode, active = "step", true
	debug.sethook(hook, "l")
end

debugger.pause = pause
_G.debugger = debugger
return debugger
