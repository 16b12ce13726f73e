# Runs a script in the window under a virtual X server and headless, then checks the window's
# screenshot with shot_check.
# -D XVFB_RUN=... -D VELLUTO=... -D CHECK=... -D SCENE=... -D SCRIPT=... -D SHOTS=... -D STORAGE=... -D SHOT=...
file(REMOVE_RECURSE ${SHOTS})
file(MAKE_DIRECTORY ${SHOTS}/window ${SHOTS}/headless)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                        ${VELLUTO} --seed 1 --scene ${SCENE} --script ${SCRIPT} --shots ${SHOTS}/window --storage ${STORAGE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script in the window ended with status ${status}")
endif()
execute_process(COMMAND ${VELLUTO} --headless --seed 1 --scene ${SCENE} --script ${SCRIPT} --shots ${SHOTS}/headless
                        --storage ${STORAGE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script headless ended with status ${status}")
endif()
execute_process(COMMAND ${CHECK} ${SHOTS}/window/${SHOT} ${SHOTS}/headless/${SHOT} 720 1280
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the window's screenshot does not show the scene")
endif()
