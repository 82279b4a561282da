-- Loads the script debugger library.
local dbg = require("debugger")
return dbg
