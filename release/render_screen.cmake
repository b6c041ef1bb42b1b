# Renders a game's screen picture at build time: runs GAME headless with the key script KEYS in
# a fresh score folder (so no score file of an earlier run shows) and writes the final screen to
# PNG. The run ends on its used-up key script (status 3) or by itself (status 0).
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${GAME} --headless --keys ${KEYS} --png ${PNG} --dir ${FOLDER}
                RESULT_VARIABLE status ERROR_VARIABLE said)
file(REMOVE_RECURSE ${FOLDER})
if(NOT (status EQUAL 0 OR status EQUAL 3) OR NOT EXISTS ${PNG})
  message(FATAL_ERROR "${GAME} could not render its screen (status ${status}): ${said}")
endif()
