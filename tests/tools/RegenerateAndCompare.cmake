# Runs the level generator with the shipped settings and compares its files with the shipped ones:
# the question tables (the daily one from its own seed) and the meaning table of their idioms with
# their readings.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${GENERATOR} --idioms ${IDIOMS} --readings ${READINGS} --out ${OUT} --seed ${SEED} --main ${MAIN} --alt ${ALT}
          --daily ${DAILY} --daily-seed ${DAILY_SEED}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the level generator failed (${rc})")
endif()
foreach(name TableQuestionMain TableQuestionAlt TableQuestionDaily TableIdiomMeaning)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name}.json ${SHIPPED}/${name}.json
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${SHIPPED}/${name}.json is not what seed ${SEED} generates; "
                        "rebuild it with the regenerate-tables target")
  endif()
endforeach()
message(STATUS "the shipped question and meaning tables match seed ${SEED}")
