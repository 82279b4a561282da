-- A saved program was applied (the program's start brings back the last ports and device ID): the
-- lists show them, and the screen is asked for through them.
function onProgramApplied()
    K2000.safely(K2000.takeSettings)
end
