# cmake -P: compiles one probe file per pair of layers with the include folders the build gives
# the lower one. A layer's own header must be found; a header of a layer it does not build on
# (above it or beside it) must not, and the compiler must say so for that very header.
#   -DCOMPILER= -DLAYERS=<the table of src/CMakeLists.txt> -DINCLUDE_FOLDERS=<file> -DSOURCE= -DWORK=
#   -DIMPLICIT=<the compiler's own include folders, which it searches anyway>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# What each layer builds on, directly.
set(names "")
foreach(entry IN LISTS LAYERS)
  string(REPLACE ":" ";" parts "${entry}")
  list(POP_FRONT parts name)
  string(REPLACE "," ";" below "${parts}")
  set(below_${name} ${below})
  list(APPEND names ${name})
endforeach()

# Everything a layer may include: itself and, transitively, what it builds on.
function(reach name out)
  set(seen ${name})
  set(todo ${below_${name}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${below_${next}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A header of each layer to include: the first of its folder.
foreach(name IN LISTS names)
  file(GLOB headers RELATIVE ${SOURCE} ${SOURCE}/${name}/*.h)
  list(SORT headers)
  list(GET headers 0 header_${name})
endforeach()

function(probe layer header expect_found)
  string(REPLACE "/" "_" stem "${layer}_includes_${header}")
  set(file ${WORK}/${stem}.cpp)
  file(WRITE ${file} "#include \"${header}\"\n")
  set(flags -std=c++20)
  foreach(folder IN LISTS folders_${layer})
    # Named again with -I, the compiler's own folders would come before its C++ headers.
    if(NOT folder IN_LIST IMPLICIT)
      list(APPEND flags -I${folder})
    endif()
  endforeach()
  if(expect_found)
    # Preprocessing finds every header a real compile would, in a fraction of its time.
    execute_process(COMMAND ${COMPILER} ${flags} -E -o ${WORK}/${stem}.i ${file}
      RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${layer} cannot include its own ${header}:\n${err}")
    endif()
  else()
    execute_process(COMMAND ${COMPILER} ${flags} -fsyntax-only ${file}
      RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    if(status EQUAL 0)
      message(SEND_ERROR "${layer} includes ${header}, a layer it does not build on, and it compiles")
    elseif(NOT err MATCHES "${header}: No such file or directory")
      message(SEND_ERROR "${layer} including ${header} failed, but not for want of the header:\n${err}")
    endif()
  endif()
endfunction()

file(STRINGS ${INCLUDE_FOLDERS} lines)
set(probed "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "=.*" "" layer "${line}")
  string(REGEX REPLACE "^[^=]*=" "" folders "${line}")
  string(REPLACE "|" ";" folders_${layer} "${folders}")
  list(APPEND probed ${layer})
endforeach()

set(refused 0)
foreach(layer IN LISTS probed)
  reach(${layer} allowed)
  probe(${layer} ${header_${layer}} TRUE)
  foreach(other IN LISTS probed)
    if(NOT other IN_LIST allowed)
      probe(${layer} ${header_${other}} FALSE)
      math(EXPR refused "${refused} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH probed count)
message(STATUS "${count} layers probed; ${refused} includes across the arrows refused")
