# bigcity opens its window on a virtual display, runs frames in it and closes cleanly.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("no xvfb-run here: the window is not checked")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 640x480x24" ${BIGCITY} --frames 30 --size 320x240
                --data-dir ${OUT}/data RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bigcity in a window failed (${rc}): ${out} ${err}")
endif()
